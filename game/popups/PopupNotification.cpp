/*
 * Puts a short message on screen and closes it after a given time. Show gets the panel from the
 * GUI manager, writes the text and starts a timer on the method name kClose; Awake binds that name
 * to Close(). Layout builds the window and gives the panel the text object that Show later fills.
 */
#include "game/popups/PopupNotification.h"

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
struct NotificationLayout {
    engine::Vector2 window{900.0f, 600.0f};
    UiLabel message{{"Message"}, "", UiLook::kBodySize, UiLook::kTextDark};
};
constexpr NotificationLayout kLayout{};

}  // namespace

PopupNotification* PopupNotification::Show(const std::string& message, float duration) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupNotification*>(gui->NewPanel(UiPanelType::PopupNotification));
    if (!panel) return nullptr;
    panel->OnAppear();
    if (engine::Text* text = panel->txtMessage.get()) text->set_text(message);
    // A newer message gets its full time.
    panel->CancelInvoke(kClose);
    // The timer runs a method by name, so the name used here must be the one Awake defines.
    // Cancelling first leaves one pending close: a second message 2 seconds into a 3-second one
    // stays for its own 3 seconds, not 1.
    panel->Invoke(kClose, duration);
    return panel;
}

void PopupNotification::Awake() {
    UIPanel::Awake();
    DefineMethod(kClose, [this] { Close(); });
}

Prefab PopupNotification::Layout() {
    return Prefab("PopupNotification", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupNotification", "NOTICE", kLayout.window);
        engine::Text& text = kLayout.message.BuildFilling(frame.content->transform());
        PopupNotification& panel = frame.root->AddComponent<PopupNotification>();
        panel.txtMessage = &text;
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
