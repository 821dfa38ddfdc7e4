/*
 * Shows the player's role on a banner for a fixed time, then closes and runs the caller's action.
 * Show fetches the panel from the GUI manager and Init fills it and starts the timer, which calls
 * Close. The action waits for the exit animation: Awake subscribes OnCloseAnimComplete to its end,
 * and Close calls that directly when there is no such animation. Instance marks the screen now
 * showing, and the timer checks it before closing.
 */
#include "game/progression/RoleScreen.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kPopTime = 0.35f;
constexpr float kPopFrom = 0.6f;
constexpr const char* kBannerName = "Banner";

}  // namespace

// When this returns null, onClose has been dropped and will not run, so the caller must carry on
// by itself.
RoleScreen* RoleScreen::Show(const std::string& roleName, engine::Color bgGlowColor, std::function<void()> onClose) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    // The cast gives null for a missing panel as well as for one of another type, and Instance is
    // then null too.
    auto* panel = dynamic_cast<RoleScreen*>(gui->NewPanel(UiPanelType::RoleScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(roleName, bgGlowColor, std::move(onClose));
    return panel;
}

void RoleScreen::Awake() {
    UIPanel::Awake();
    // The animator has to be set before Awake runs, or the caller's action would not follow the
    // exit animation.
    if (PanelAnim* anim = panelAnimator.get())
        anim->animOutCompletedEvent.AddListener(this, &RoleScreen::OnCloseAnimComplete);
}

void RoleScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // Clearing this also disarms a pending timer, which closes the screen only while it is still
    // the Instance.
    Instance = nullptr;
}

void RoleScreen::Close() {
    UIPanel::Close();
    // Without an exit animation the screen is closed already.
    const PanelAnim* anim = panelAnimator.get();
    if (!anim || anim->animOut == PanelAnim::AnimOutType::None) OnCloseAnimComplete();
}

void RoleScreen::Init(const std::string& roleName, engine::Color bgGlowColor, std::function<void()> onClose) {
    // Stops a timer left from an earlier showing, which is targeted at this panel and would
    // otherwise cut the new one short.
    engine::DOKill(*this);
    _onClose = std::move(onClose);
    if (engine::Image* glow = bgGlow.get()) glow->set_color(bgGlowColor);
    if (engine::Text* text = roleText.get()) text->set_text("You are " + roleName + "!");
    AudioAssistant::Shot(TypeSound::RoleSelect);

    if (engine::Transform* pop = banner.get()) {
        // The pop runs on the banner, not on the panel, so it has to be stopped separately before
        // the scale is reset to 0.6.
        engine::DOKill(*pop);
        pop->set_localScale(engine::Vector3::one() * kPopFrom);
        engine::DOScale(*pop, 1.0f, kPopTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }

    // The timer holds a Ref instead of a bare pointer, so it can tell when the screen no longer
    // exists.
    const engine::Ref<RoleScreen> self(this);
    engine()
        .tweens()
        .DelayedCall(
            kShowSeconds,
            [self] {
                RoleScreen* screen = self.get();
                // Already replaced by another screen: that closed it.
                if (screen && Instance.get() == screen) screen->Close();
            },
            true)
        .SetTarget(*this);
}

void RoleScreen::OnCloseAnimComplete() {
    // Taken out of the member before the call: a second completion finds nothing to run, and an
    // action that shows this screen again can store a new one without it being wiped here.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

Prefab RoleScreen::Layout() {
    return Prefab("RoleScreen", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        // The dim is light but not clear, so Screen lets the page catch presses and they don't
        // reach the game's view behind it.
        PanelFrame frame = ProgressionLayout::Screen(e, "RoleScreen", {0.0f, 0.0f, 0.0f, 0.25f});
        engine::Transform& page = frame.content->transform();
        RoleScreen& panel = frame.root->AddComponent<RoleScreen>();
        // The panel's own sounds are off because Init plays the role sound.
        panel.openSound = TypeSound::None;
        panel.closeSound = TypeSound::None;

        // A thick frame around the screen's edges, tinted by the role.
        engine::Image& glow = engine::UIBuilder::CreateImage(page, "BgGlow", sprites.RoundedRectOutline(96, 80),
                                                             {1.0f, 0.0f, 0.0f, 0.4f});
        glow.set_type(engine::Image::Type::Sliced);
        glow.set_pixelsPerUnitMultiplier(1.2f);
        glow.set_raycastTarget(false);
        engine::UIBuilder::Stretch(*glow.rectTransform());
        panel.bgGlow = &glow;

        engine::Image& banner =
            UiLook::RoundedBox(page, kBannerName, {940.0f, 300.0f}, {0.06f, 0.08f, 0.16f, 0.85f}, 60);
        banner.set_raycastTarget(false);
        ProgressionLayout::Place(*banner.rectTransform(), {0.0f, 120.0f});
        engine::Image& rim = engine::UIBuilder::CreateImage(banner.transform(), "Rim",
                                                            sprites.RoundedRectOutline(60, 8), UiLook::kAccent);
        rim.set_type(engine::Image::Type::Sliced);
        rim.set_raycastTarget(false);
        engine::UIBuilder::Stretch(*rim.rectTransform());
        engine::Text& text = UiLook::Label(banner.transform(), "RoleText", "", 88, UiLook::kTextLight);
        engine::UIBuilder::Stretch(*text.rectTransform());
        panel.roleText = &text;
        // Scaling this transform carries the rim and the text along, as both are its children.
        panel.banner = &banner.transform();

        panel.panelAnimator = frame.anim;
        return *frame.root;
    });
}

}  // namespace game
