/*
 * Shows a notice with a draining bar while a countdown runs towards an interstitial. Show creates
 * the panel and passes the action and the delay to Init, which starts the bar's tween and the
 * InterAdsCountdown side by side. The bar is only a picture of the time; the countdown decides
 * when it is over. Awake connects the countdown's text and finish callbacks to this panel, so it
 * has to run before Init for the notice to show the seconds and close itself.
 */
#include "game/services/PopupInterAdsNotif.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/services/InterAdsCountdown.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

// Every element of the notice where it sits, in drawing order.
struct InterAdsNotifLayout {
    engine::Vector2 window{860.0f, 460.0f};
    // Above the middle of the screen, clear of the aim and fire controls.
    float windowRise = 560.0f;
    UiSpot icon{"Icon", UiSpot::kLeft, {90.0f, 40.0f}, {120.0f, 120.0f}};
    UiSpot timer{"Timer", UiSpot::kCentre, {70.0f, 40.0f}, {540.0f, 110.0f}};
    int timerSize = UiLook::kBodySize + 12;
    UiSpot track{"Track", UiSpot::kBottom, {0.0f, 60.0f}, {660.0f, 44.0f}};
};
constexpr InterAdsNotifLayout kLayout{};

}  // namespace

PopupInterAdsNotif* PopupInterAdsNotif::Show(Action onClose, int delay) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupInterAdsNotif*>(gui->NewPanel(UiPanelType::PopupInterAdsNotif));
    // Written even when the cast gives null, so Instance does not keep an older notice after a
    // failed showing. The null result tells the caller that no countdown was started here.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(std::move(onClose), delay);
    return panel;
}

void PopupInterAdsNotif::Awake() {
    UIPanel::Awake();
    InterAdsCountdown& c = Countdown();
    // The callbacks live in another component, so they hold a Ref and test it before touching the
    // notice.
    const engine::Ref<PopupInterAdsNotif> self(this);
    c.onTimerText = [self](const std::string& text) {
        if (self && self->timer) self->timer->set_text(text);
    };
    // After the ad has been asked for (the countdown's end) or after a cancel.
    c.onFinished = [self] {
        // The Instance test stops a notice that has already disappeared, or has been replaced by a
        // newer one, from being closed again.
        if (self && Instance.get() == self.get()) self->Close();
    };
}

// Takes the assigned countdown, else one found on the same object, else adds one, and keeps the
// result. Callers can therefore use the reference without a test.
InterAdsCountdown& PopupInterAdsNotif::Countdown() {
    if (!countdown) {
        countdown = GetComponent<InterAdsCountdown>();
        if (!countdown) countdown = &gameObject().AddComponent<InterAdsCountdown>();
    }
    return *countdown;
}

void PopupInterAdsNotif::OnDisappear() {
    UIPanel::OnDisappear();
    // A newer notice may already be recorded here, so only this one's own entry is cleared.
    if (Instance.get() == this) Instance = nullptr;
}

void PopupInterAdsNotif::Init(Action onClose, int delay) {
    if (engine::Image* bar = fill.get()) {
        // A tween left from an earlier Init would go on writing the same fill amount, so it is
        // removed before the bar is refilled.
        engine().tweens().Kill(*bar);
        bar->set_fillAmount(1.0f);
        // Linear easing makes the bar match the time: with a delay of 3 it is two thirds full
        // after one second, one third after two and empty after three.
        engine::DOFillAmount(*bar, 0.0f, static_cast<float>(delay)).SetEase(engine::Ease::Linear);
    }
    // The action is handed over and not kept here, so dropping it on a cancel is the countdown's
    // job.
    Countdown().Init(std::move(onClose), delay);
}

void PopupInterAdsNotif::CancelInter() {
    // The tween is run by the engine's tween manager and not by this panel's coroutines, so
    // StopAllCoroutines below would not stop it.
    if (engine::Image* bar = fill.get()) engine().tweens().Kill(*bar);
    Countdown().CancelInter();
    StopAllCoroutines();
    // The countdown closes the notice when it was running; a notice without one closes here.
    if (Instance.get() == this) Close();
}

Prefab PopupInterAdsNotif::Layout() {
    return Prefab("PopupInterAdsNotif", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupInterAdsNotif", "AD BREAK", kLayout.window);
        // Nothing here takes a press: the game below stays playable.
        frame.backdrop->set_color(engine::Color::clear());
        frame.backdrop->set_raycastTarget(false);
        // The window may have no image of its own, hence the test. It stays visible and merely
        // lets presses through.
        if (auto* window = frame.window->gameObject().GetComponent<engine::Image>()) window->set_raycastTarget(false);
        frame.window->set_anchoredPosition({0.0f, kLayout.windowRise});
        // Only the countdown or a cancel ends the notice.
        frame.closeButton->gameObject().SetActive(false);

        engine::Transform& content = frame.content->transform();
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();

        UiLook::Picture(content, kLayout.icon, sprites.IconSprite(engine::SpriteFactory::Icon::Video),
                        UiLook::kTextDark);
        // The text for 0 is a placeholder until the countdown sends its first one.
        engine::Text& timer = UiLook::Label(content, kLayout.timer.name, InterAdsCountdown::TimerText(0),
                                            kLayout.timerSize, UiLook::kTextDark);
        kLayout.timer.Apply(*timer.rectTransform());
        engine::Image& track = UiLook::Picture(content, kLayout.track, nullptr, UiLook::kTrack);
        engine::Image& fill = engine::UIBuilder::CreateImage(track.transform(), "Fill", nullptr, UiLook::kAccent);
        fill.set_raycastTarget(false);
        // The fill amount has an effect only on an image of the Filled type. With a horizontal
        // fill from the left, the bar shrinks from its right end towards the left.
        fill.set_type(engine::Image::Type::Filled);
        fill.set_fillMethod(engine::Image::FillMethod::Horizontal);
        fill.set_fillOrigin(engine::Image::Left);
        // Stretched over its parent, the fill has the track's own 660 by 44 when full, so resizing
        // the track in the layout resizes both.
        engine::UIBuilder::Stretch(*fill.rectTransform());

        PopupInterAdsNotif& panel = frame.root->AddComponent<PopupInterAdsNotif>();
        // Init tests the bar and the text callback tests the label, so a notice lacking either
        // would still count down.
        panel.fill = &fill;
        panel.timer = &timer;
        panel.countdown = &frame.root->AddComponent<InterAdsCountdown>();
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
