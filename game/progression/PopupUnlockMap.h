#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/MapConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ConfettiFx;

// Celebrates a newly opened map: a picture of it from the perch, and confetti.
class PopupUnlockMap : public UIPanel {
public:
    static inline engine::Ref<PopupUnlockMap> Instance;

    // The tile in the map's theme colour, and the painted view of the map on it.
    engine::Ref<engine::Image> mapIcon;
    engine::Ref<engine::Image> mapPicture;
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
    // Painted once per map for the run: the popup is reused.
    std::map<std::string, std::shared_ptr<const engine::Sprite>> _pictures;
};

}  // namespace game
