#include "game/popups/PopupNoInternet.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {
constexpr const char* kClose = "Close";
}

PopupNoInternet* PopupNoInternet::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupNoInternet*>(gui->NewPanel(UiPanelType::PopupNoInternet));
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->CancelInvoke(kClose);
    panel->Invoke(kClose, kSeconds);
    return panel;
}

void PopupNoInternet::Awake() {
    UIPanel::Awake();
    DefineMethod(kClose, [this] { Close(); });
}

Prefab PopupNoInternet::Layout() {
    return Prefab("PopupNoInternet", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupNoInternet", "NO INTERNET", {900.0f, 600.0f});
        engine::Text& text = UiLook::Label(frame.content->transform(), "Message", kMessage, UiLook::kBodySize,
                                           UiLook::kTextDark);
        engine::RectTransform& rect = *text.rectTransform();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.set_sizeDelta({0.0f, 0.0f});
        PopupNoInternet& panel = frame.root->AddComponent<PopupNoInternet>();
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
