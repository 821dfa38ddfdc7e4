/*
 * Builds the object trees of the two panel frames and hands back plain pointers into them, valid
 * only as long as those objects live. Both builders start from Root, then add the backdrop, title,
 * close button and content area, and set up a PanelAnim last. The caller adds its own panel
 * component to the root and then calls Attach, which joins that panel to the animator and the
 * close button.
 */
#include "game/ui/PanelFrame.h"

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/QoButton.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kHeaderHeight = 150.0f;
constexpr float kCloseSize = 130.0f;
constexpr float kScreenBarHeight = 200.0f;
constexpr float kMargin = 40.0f;

PanelFrame Root(engine::Engine& engine, const std::string& name) {
    PanelFrame frame;
    engine::GameObject& go = engine.CreateGameObject(name);
    // Switched off before any component is added, so nothing wakes while the tree is half built.
    go.SetActive(false);
    engine::UIBuilder::Stretch(go.AddComponent<engine::RectTransform>());
    frame.root = &go;
    frame.group = &go.AddComponent<engine::CanvasGroup>();
    return frame;
}

}  // namespace

PanelFrame PanelFrame::Popup(engine::Engine& engine, const std::string& name, const std::string& title,
                             engine::Vector2 size) {
    PanelFrame frame = Root(engine, name);
    engine::Transform& root = frame.root->transform();
    engine::SpriteFactory& sprites = engine.Subsystem<engine::UISystem>().sprites();

    // Catches presses, so nothing below the popup reacts.
    frame.backdrop = &engine::UIBuilder::CreateImage(root, "Backdrop", nullptr, UiLook::kBackdrop);
    engine::UIBuilder::Stretch(*frame.backdrop->rectTransform());

    // Everything below hangs under the window, not the root, so it scales along with it; the
    // backdrop stays outside and keeps its full size.
    engine::Image& window = UiLook::RoundedBox(root, "Window", size, UiLook::kPanel);
    frame.window = window.rectTransform();
    engine::Image& rim = engine::UIBuilder::CreateImage(
        window.transform(), "Rim", sprites.RoundedRectOutline(UiLook::kCornerRadius, 10), UiLook::kPanelRim);
    rim.set_type(engine::Image::Type::Sliced);
    // The rim and the header are decoration and must not take presses meant for the controls.
    rim.set_raycastTarget(false);
    engine::UIBuilder::Stretch(*rim.rectTransform());

    // The ribbon is 60 narrower than the window on each side: 800 wide for the default 920.
    engine::Image& header =
        UiLook::RoundedBox(window.transform(), "Header", {size.x - 120.0f, kHeaderHeight}, UiLook::kHeader, 40);
    header.set_raycastTarget(false);
    engine::RectTransform& headerRect = *header.rectTransform();
    headerRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // The centre sits 37.5 below the window's top edge, so with a centred pivot the 150 high
    // ribbon rises 37.5 above the edge and reaches 112.5 below it.
    headerRect.set_anchoredPosition({0.0f, -kHeaderHeight * 0.25f});
    frame.title = &UiLook::Label(header.transform(), "Title", title, UiLook::kTitleSize, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*frame.title->rectTransform());

    frame.closeButton = &QoButton::CreateIcon(window.transform(), "CloseButton", engine::SpriteFactory::Icon::Cross,
                                              kCloseSize, UiLook::kClose, TypeSound::Button);
    engine::RectTransform& closeRect = *frame.closeButton->gameObject().GetComponent<engine::RectTransform>();
    closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // The centre lies 26 in and 26 down from the corner, so the 130 wide button sticks out 39 past
    // both edges.
    closeRect.set_anchoredPosition({-kCloseSize * 0.2f, -kCloseSize * 0.2f});

    frame.content = &engine::UIBuilder::CreateRect(window.transform(), "Content");
    frame.content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    frame.content->set_offsetMin({kMargin, kMargin});
    // The top inset is 190, which clears the ribbon. In the default 920 x 1180 window the content
    // area is 840 x 950.
    frame.content->set_offsetMax({-kMargin, -(kHeaderHeight + kMargin)});

    PanelAnim& anim = frame.root->AddComponent<PanelAnim>();
    anim.popup = frame.window;
    anim.rootGraphic = frame.group;
    anim.unscaleTime = true;
    anim.animIn = PanelAnim::AnimInType::FromScale;
    // Starts at 60% size; OutBack overshoots full size a little before it settles. The exit goes
    // back to the same 60%, faster and without the overshoot.
    anim.initScale = {0.6f, 0.6f};
    anim.animInTime = 0.3f;
    anim.animInEasingType = EasingType::OutBack;
    anim.animOut = PanelAnim::AnimOutType::ToScale;
    anim.targetScale = {0.6f, 0.6f};
    anim.animOutTime = 0.2f;
    anim.animOutEasingType = EasingType::InQuad;
    frame.anim = &anim;
    return frame;
}

PanelFrame PanelFrame::Screen(engine::Engine& engine, const std::string& name, const std::string& title) {
    PanelFrame frame = Root(engine, name);
    engine::Transform& root = frame.root->transform();

    // Screens lie over the game's view: the page is clear and lets presses through.
    frame.backdrop = &engine::UIBuilder::CreateImage(root, "Page", nullptr, engine::Color::clear());
    frame.backdrop->set_raycastTarget(false);
    // Page and window are the same object here, so a change to one shows on the other.
    frame.window = frame.backdrop->rectTransform();
    engine::UIBuilder::Stretch(*frame.window);

    engine::Image& bar =
        engine::UIBuilder::CreateImage(frame.window->transform(), "TitleBar", nullptr, UiLook::kScreenBar);
    engine::RectTransform& barRect = *bar.rectTransform();
    barRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot on the top edge the bar hangs down its full 200 from the top of the page; a
    // centred pivot would leave half of it above. The zero width delta means as wide as the page.
    barRect.set_pivot({0.5f, 1.0f});
    barRect.set_sizeDelta({0.0f, kScreenBarHeight});
    barRect.set_anchoredPosition({0.0f, 0.0f});
    frame.title = &UiLook::Label(bar.transform(), "Title", title, UiLook::kTitleSize, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*frame.title->rectTransform());

    frame.closeButton = &QoButton::CreateIcon(bar.transform(), "BackButton", engine::SpriteFactory::Icon::Cross,
                                              kCloseSize, UiLook::kClose, TypeSound::Button);
    engine::RectTransform& closeRect = *frame.closeButton->gameObject().GetComponent<engine::RectTransform>();
    closeRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // 40 + 65 = 105 from the left to the button's centre, which leaves a 40 margin beside it.
    closeRect.set_anchoredPosition({kMargin + kCloseSize * 0.5f, 0.0f});

    frame.content = &engine::UIBuilder::CreateRect(frame.window->transform(), "Content");
    frame.content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    frame.content->set_offsetMin({0.0f, 0.0f});
    // Only the title bar's height is taken off, with no side margins: a page 1920 high leaves 1720
    // for the content.
    frame.content->set_offsetMax({0.0f, -kScreenBarHeight});

    PanelAnim& anim = frame.root->AddComponent<PanelAnim>();
    // `popup` stays unset: a fade needs only the group, and nothing moves or scales.
    anim.rootGraphic = frame.group;
    anim.unscaleTime = true;
    anim.animIn = PanelAnim::AnimInType::FadeAlpha;
    anim.animInTime = 0.25f;
    anim.animOut = PanelAnim::AnimOutType::FadeAlpha;
    anim.animOutTime = 0.2f;
    frame.anim = &anim;
    return frame;
}

// Either pointer may be null, as in a default-made frame; that link is then skipped.
void PanelFrame::Attach(UIPanel& panel) const {
    if (anim) panel.panelAnimator = anim;
    if (closeButton) closeButton->onClick.AddListener(&panel, &UIPanel::Close);
}

}  // namespace game
