#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace game {

// A short message that closes itself; a new message replaces the shown one
// and restarts its timer.
class PopupNotification : public UIPanel {
public:
    engine::Ref<engine::Text> txtMessage;

    static PopupNotification* Show(const std::string& message, float duration);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupNotification; }

protected:
    void Awake() override;
};

}  // namespace game
