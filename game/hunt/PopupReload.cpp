/*
 * Runs a timed offer to refill an empty magazine. Show has the GUI manager make the panel, and
 * OnAppear starts a tween that drains _timer; each tween update repaints the ring and the number
 * from that one value. The countdown's end leads to Refuse, which closes the popup and shows the
 * lose screen, while an earned reward leads to PlayScreen::Reload and a plain Close. The tween is
 * killed, paused and resumed by kTweenId, so no handle to it is kept.
 */
#include "game/hunt/PopupReload.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/LoseScreen.h"
#include "game/services/AdManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

constexpr float kRingSize = 360.0f;
constexpr engine::Color kRingTrack{0.86f, 0.8f, 0.7f};
constexpr engine::Color kRingFill{0.95f, 0.35f, 0.2f};

// Every element of the popup where it sits, in drawing order.
struct ReloadLayout {
    engine::Vector2 window{860.0f, 1000.0f};
    // The question spans this band of the content.
    UiLabel message{{"Message"}, "Reload to keep hunting!", UiLook::kBodySize, UiLook::kTextDark};
    engine::Vector2 messageMin{0.0f, 0.78f};
    engine::Vector2 messageMax{1.0f, 0.95f};
    // The countdown ring.
    UiSpot timerTrack{"TimerTrack", UiSpot::kCentre, {0.0f, 60.0f}, {kRingSize, kRingSize}};
    // The fill is 360 - 40 = 320 units wide, so a 20-unit rim of the track stays visible around
    // it.
    UiSpot timerFill{"TimerFill", UiSpot::kCentre, {}, {kRingSize - 40.0f, kRingSize - 40.0f}};
    UiLabel timerText{{"TimerText", UiSpot::kCentre, {}, {kRingSize, kRingSize}}, "5", 140};
    UiSpot reload{"ReloadButton", UiSpot::kBottom, {0.0f, 130.0f}, {480.0f, 160.0f}};
    UiSpot adsIcon{"AdsIcon", UiSpot::kCentre, {-170.0f, 0.0f}, {70.0f, 70.0f}};
};
constexpr ReloadLayout kLayout{};

}  // namespace

PopupReload* PopupReload::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    // The cast yields null for a missing panel as well as for one of another type. Instance is
    // assigned before the check, so a failed Show also leaves it null.
    auto* panel = dynamic_cast<PopupReload*>(gui->NewPanel(UiPanelType::PopupReload));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    return panel;
}

void PopupReload::OnAppear() {
    UIPanel::OnAppear();
    Init();
}

void PopupReload::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void PopupReload::Close() {
    UIPanel::Close();
    // A countdown left running after a reward could still reach Refuse and show the lose screen to
    // a player who has just been given bullets.
    engine().tweens().Kill(kTweenId);
}

void PopupReload::Init() {
    // A popup shown again starts a fresh countdown.
    engine().tweens().Kill(kTweenId);
    if (engine::Image* fill = timerFill.get()) fill->set_fillAmount(1.0f);
    _timer = Timer;
    ShowTime();
    // Linear easing keeps _timer equal to the seconds left: 2 s into a 5 s countdown it is 3.0 and
    // the ring stands at 0.6. A curved ease would make the numbers change at an uneven pace.
    engine()
        .tweens()
        .To([this] { return _timer; }, [this](float value) { _timer = value; }, 0.0f, Timer)
        .SetEase(engine::Ease::Linear)
        .SetId(kTweenId)
        .SetTarget(*this)
        .OnUpdate([this] { ShowTime(); })
        .OnComplete([this] {
            // Paints the end state, an empty ring and "0", before the popup closes.
            ShowTime();
            Refuse();
        });
}

void PopupReload::ShowTime() {
    if (engine::Image* fill = timerFill.get()) fill->set_fillAmount(_timer / Timer);
    // Rounding up shows each second for its whole length: 4.2 still reads "5", 4.0 reads "4", and
    // "0" appears only when the time is up.
    if (engine::Text* text = timerText.get()) text->set_text(std::to_string(static_cast<int>(std::ceil(_timer))));
}

void PopupReload::Reload() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The callbacks run later, when this popup may be gone, so they hold a Ref and test it instead
    // of capturing `this`.
    engine::Ref<PopupReload> self(this);
    ads->ShowRewardedAds(
        kPlacement,
        [self] {
            // The level may have ended while the advertisement played.
            PlayScreen* play = PlayScreen::Instance.get();
            if (!play) return;
            // The refill comes before the popup closes. Close also kills the countdown, so Refuse
            // cannot follow a granted reward.
            play->Reload();
            AudioAssistant::Shot(TypeSound::Reload);
            if (PopupReload* popup = self.get()) popup->Close();
        },
        // A phone stops the game while a full-screen ad plays; the countdown must not
        // run out under the ad the player is watching to continue.
        [self] {
            if (PopupReload* popup = self.get()) popup->engine().tweens().Pause(kTweenId);
        },
        [self] {
            // The countdown goes on from where it was paused: stopped at 3.2, the player has 3.2 s
            // left. If the popup has closed by then, its tween is already killed and there is
            // nothing to resume.
            if (PopupReload* popup = self.get()) popup->engine().tweens().Play(kTweenId);
        });
}

// Reached from the countdown's end and from the corner button. Closing first kills the tween, so
// after a button press the countdown cannot refuse a second time.
void PopupReload::Refuse() {
    Close();
    LoseScreen::Show();
}

Prefab PopupReload::Layout() {
    return Prefab("PopupReload", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupReload", "OUT OF AMMO", kLayout.window);
        engine::Transform& content = frame.content->transform();
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();

        engine::Text& ask = UiLook::Label(content, kLayout.message.spot.name, kLayout.message.text,
                                          kLayout.message.size, kLayout.message.color);
        engine::RectTransform& askRect = *ask.rectTransform();
        askRect.SetAnchors(kLayout.messageMin, kLayout.messageMax);
        // With stretched anchors the size is added to the anchored band, so zero makes the label
        // exactly as large as the band.
        askRect.set_sizeDelta({0.0f, 0.0f});

        engine::Image& track = UiLook::Picture(content, kLayout.timerTrack, sprites.Circle(256), kRingTrack);
        engine::Image& fill = UiLook::Picture(track.transform(), kLayout.timerFill, sprites.Circle(256), kRingFill);
        // ShowTime drives fillAmount, which only shows on a Filled image; Radial360 turns it into
        // a sweep around the circle.
        fill.set_type(engine::Image::Type::Filled);
        fill.set_fillMethod(engine::Image::FillMethod::Radial360);
        // Built after the fill under the same track, so the number is drawn over the ring.
        engine::Text& time = kLayout.timerText.Build(track.transform());

        QoButton& reload = QoButton::Create(content, kLayout.reload.name, "RELOAD", kLayout.reload.size);
        kLayout.reload.Apply(reload.gameObject());
        UiLook::Picture(reload.transform(), kLayout.adsIcon, sprites.IconSprite(engine::SpriteFactory::Icon::Video),
                        UiLook::kTextLight);

        PopupReload& panel = frame.root->AddComponent<PopupReload>();
        panel.timerFill = &fill;
        panel.timerText = &time;
        // Giving up is losing: the corner button refuses rather than just closing,
        // which would leave the player without bullets and without a way on.
        panel.panelAnimator = frame.anim;
        if (frame.closeButton) frame.closeButton->onClick.AddListener(&panel, &PopupReload::Refuse);
        reload.onClick.AddListener(&panel, &PopupReload::Reload);
        return *frame.root;
    });
}

}  // namespace game
