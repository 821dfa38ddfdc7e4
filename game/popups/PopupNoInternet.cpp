/*
 * Shows a no-internet message that closes itself after kSeconds. Awake registers Close under a
 * name, and Show schedules that name once the panel has appeared.
 */
#include "game/popups/PopupNoInternet.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {
constexpr const char* kClose = "Close";

// --- the popup's layout, portrait 1080 x 1920 ---

// The message fills the window's content.
struct NoInternetLayout {
    engine::Vector2 window{900.0f, 600.0f};
    UiLabel message{{"Message"}, PopupNoInternet::kMessage, UiLook::kBodySize, UiLook::kTextDark};
};
constexpr NoInternetLayout kLayout{};

}  // namespace

PopupNoInternet* PopupNoInternet::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupNoInternet*>(gui->NewPanel(UiPanelType::PopupNoInternet));
    if (!panel) return nullptr;
    panel->OnAppear();
    // A panel shown again may still have a close pending from its last showing; dropping it gives
    // the message its full time instead of an early end.
    panel->CancelInvoke(kClose);
    panel->Invoke(kClose, kSeconds);
    return panel;
}

void PopupNoInternet::Awake() {
    UIPanel::Awake();
    // Invoke finds its method by name, so this must use the same kClose that Show passes, and be
    // defined before the delay runs out.
    DefineMethod(kClose, [this] { Close(); });
}

Prefab PopupNoInternet::Layout() {
    return Prefab("PopupNoInternet", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupNoInternet", "NO INTERNET", kLayout.window);
        kLayout.message.BuildFilling(frame.content->transform());
        PopupNoInternet& panel = frame.root->AddComponent<PopupNoInternet>();
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
