#pragma once

#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace game {

// "No internet" notice; closes itself after a few seconds.
class PopupNoInternet : public UIPanel {
public:
    static constexpr float kSeconds = 3.0f;
    static constexpr const char* kMessage = "No internet connection!\nPlease check your network and try again.";

    static PopupNoInternet* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupNoInternet; }

protected:
    void Awake() override;
};

}  // namespace game
