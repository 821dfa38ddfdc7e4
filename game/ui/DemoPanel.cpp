/*
 * Serves the four sample types with one panel class. RegisterPanels hands a builder for each
 * sample to the layout table; Show then asks the GUI manager for the panel, which runs the builder
 * only when it holds no live panel of that type. Registration therefore has to come before the
 * first Show. Since a panel is reused, its text is set on each Show and not in the layout.
 */
#include "game/ui/DemoPanel.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/PanelLayouts.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Show, Layout and RegisterPanels all go by this list. A type added here without a case of its own
// in Layout gets the popup frame with that frame's default animation.
constexpr UiPanelType kSamples[] = {UiPanelType::DemoPopup, UiPanelType::DemoBottomPopup, UiPanelType::DemoSidePopup,
                                    UiPanelType::ScreenDemoShop};

bool IsSample(UiPanelType id) {
    for (UiPanelType sample : kSamples)
        if (sample == id) return true;
    return false;
}

}  // namespace

DemoPanel* DemoPanel::Show(UiPanelType demo, const std::string& text) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui || !IsSample(demo)) return nullptr;
    // The cast gives null when another panel class is registered for this type, so Show returns
    // null instead of a wrong pointer.
    auto* panel = dynamic_cast<DemoPanel*>(gui->NewPanel(demo));
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(text);
    return panel;
}

void DemoPanel::Init(const std::string& text) {
    if (engine::Text* label = message.get()) label->set_text(text);
}

Prefab DemoPanel::Layout(UiPanelType demo) {
    if (!IsSample(demo)) return {};
    const std::string name(engine::EnumName(demo));
    // The builder runs later, after Layout has returned, so it captures the type and the name by
    // value.
    return Prefab(name, [demo, name](engine::Engine& e) -> engine::GameObject& {
        const bool screen = demo == UiPanelType::ScreenDemoShop;
        PanelFrame frame =
            screen ? PanelFrame::Screen(e, name, "SHOP") : PanelFrame::Popup(e, name, "NOTICE", {900.0f, 760.0f});
        if (demo == UiPanelType::DemoBottomPopup) {
            frame.anim->animIn = PanelAnim::AnimInType::FromBot;
            frame.anim->animInEasingType = EasingType::OutCubic;
            frame.anim->animOut = PanelAnim::AnimOutType::ToBot;
            frame.anim->animOutEasingType = EasingType::InCubic;
        } else if (demo == UiPanelType::DemoSidePopup) {
            frame.anim->animIn = PanelAnim::AnimInType::FromRight;
            frame.anim->animInEasingType = EasingType::OutCubic;
            frame.anim->animOut = PanelAnim::AnimOutType::ToLeft;
            frame.anim->animOutEasingType = EasingType::InCubic;
        }

        engine::Text& text = UiLook::Label(frame.content->transform(), "Message", "", UiLook::kBodySize,
                                           screen ? UiLook::kTextLight : UiLook::kTextDark);
        engine::RectTransform& textRect = *text.rectTransform();
        textRect.SetAnchors({0.0f, 0.35f}, {1.0f, 1.0f});
        textRect.set_sizeDelta({0.0f, 0.0f});

        QoButton& ok = QoButton::Create(frame.content->transform(), "OkButton", "OK");
        engine::RectTransform& okRect = *ok.gameObject().GetComponent<engine::RectTransform>();
        okRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        okRect.set_anchoredPosition({0.0f, 110.0f});

        DemoPanel& panel = frame.root->AddComponent<DemoPanel>();
        // GetId returns this field. Left at its default, each sample would report DemoPopup, and
        // the manager's comparison of screens by id would go wrong.
        panel.id = demo;
        panel.message = &text;
        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

void DemoPanel::RegisterPanels(PanelLayouts& layouts) {
    for (UiPanelType sample : kSamples) layouts.Register(sample, Layout(sample));
}

}  // namespace game
