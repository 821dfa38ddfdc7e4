#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace game {

class PanelLayouts;

// The panel framework's samples (DemoPopup, DemoBottomPopup, DemoSidePopup,
// ScreenDemoShop): a message and an OK button on the generic frames, each
// with a different entry and exit animation. The game never shows them; they
// show how a panel is built, registered and shown.
class DemoPanel : public UIPanel {
public:
    // Which sample this is.
    UiPanelType id = UiPanelType::DemoPopup;
    engine::Ref<engine::Text> message;

    UiPanelType GetId() const override { return id; }

    // Shows the sample `demo` with `text`; null when it cannot be shown.
    static DemoPanel* Show(UiPanelType demo, const std::string& text);
    // The layout of one sample type (empty for a type that is not a sample).
    static Prefab Layout(UiPanelType demo);
    // Registers the layouts of every sample.
    static void RegisterPanels(PanelLayouts& layouts);

private:
    void Init(const std::string& text);
};

}  // namespace game
