#include "game/popups/PopupTutorial.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

PopupTutorial* PopupTutorial::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupTutorial*>(gui->NewPanel(UiPanelType::PopupTutorial));
    Instance = panel;
    if (panel) panel->OnAppear();
    return panel;
}

void PopupTutorial::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

Prefab PopupTutorial::Layout() {
    return Prefab("PopupTutorial", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupTutorial", "HOW TO PLAY");
        engine::Text& text = UiLook::Label(frame.content->transform(), "Message",
                                           "Seekers: find the hiders and shoot them before time runs out.\n\n"
                                           "Hiders: pick a pose, blend in and stay hidden until the end.",
                                           UiLook::kBodySize, UiLook::kTextDark);
        engine::RectTransform& rect = *text.rectTransform();
        rect.SetAnchors({0.0f, 0.3f}, {1.0f, 1.0f});
        rect.set_sizeDelta({0.0f, 0.0f});
        QoButton& ok = QoButton::Create(frame.content->transform(), "OkButton", "OK");
        engine::RectTransform& okRect = *ok.gameObject().GetComponent<engine::RectTransform>();
        okRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        okRect.set_anchoredPosition({0.0f, 110.0f});
        PopupTutorial& panel = frame.root->AddComponent<PopupTutorial>();
        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
