#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace game {

// How to play, as a plain page; the game does not open it on its own.
class PopupTutorial : public UIPanel {
public:
    static inline engine::Ref<PopupTutorial> Instance;

    static PopupTutorial* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupTutorial; }
    void OnDisappear() override;
};

}  // namespace game
