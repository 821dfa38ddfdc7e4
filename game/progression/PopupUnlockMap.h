#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/MapConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ConfettiFx;

// Celebrates a newly opened map: its picture and confetti.
class PopupUnlockMap : public UIPanel {
public:
    static inline engine::Ref<PopupUnlockMap> Instance;

    engine::Ref<engine::Image> mapIcon;
    engine::Ref<engine::Text> mapName;
    engine::Ref<ConfettiFx> confetti;

    static PopupUnlockMap* Show(const MapConfig& map);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupUnlockMap; }
    void OnDisappear() override;

    const std::string& shownMap() const { return _map; }

private:
    void Init(const MapConfig& map);

    std::string _map;
};

}  // namespace game
