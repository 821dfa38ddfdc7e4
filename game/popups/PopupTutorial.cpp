/*
 * Shows a fixed page of instructions with an OK button. Layout builds the window, the text and the
 * button; Show gets the panel from the GUI manager, records it in Instance and makes it appear.
 * The text never changes, so there is nothing to fill in or reset between showings. Instance is
 * cleared again when the panel disappears.
 */
#include "game/popups/PopupTutorial.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920 ---

// Every element of the popup where it sits, in drawing order.
struct TutorialLayout {
    // The text spans this band of the content.
    UiLabel message{{"Message"},
                    "Seekers: find the hiders and shoot them before time runs out.\n\n"
                    "Hiders: pick a pose, blend in and stay hidden until the end.",
                    UiLook::kBodySize,
                    UiLook::kTextDark};
    // The text takes the upper 70% of the content; the lower 30% is left for the OK button.
    engine::Vector2 messageMin{0.0f, 0.3f};
    engine::Vector2 messageMax{1.0f, 1.0f};
    // No size is given here, and Layout passes none to QoButton::Create, so the button keeps the
    // default one.
    UiSpot ok{"OkButton", UiSpot::kBottom, {0.0f, 110.0f}};
};
constexpr TutorialLayout kLayout{};

}  // namespace

PopupTutorial* PopupTutorial::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupTutorial*>(gui->NewPanel(UiPanelType::PopupTutorial));
    // Set on failure as well, so Instance is then null and not an earlier panel.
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
        engine::Transform& content = frame.content->transform();
        engine::Text& text = UiLook::Label(content, kLayout.message.spot.name, kLayout.message.text,
                                           kLayout.message.size, kLayout.message.color);
        engine::RectTransform& rect = *text.rectTransform();
        rect.SetAnchors(kLayout.messageMin, kLayout.messageMax);
        rect.set_sizeDelta({0.0f, 0.0f});
        QoButton& ok = QoButton::Create(content, kLayout.ok.name, "OK");
        kLayout.ok.Apply(ok.gameObject());
        PopupTutorial& panel = frame.root->AddComponent<PopupTutorial>();
        frame.Attach(panel);
        // OK has no action of its own: it calls the base class's Close, and clearing Instance is
        // left to OnDisappear.
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
