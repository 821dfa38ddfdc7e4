/*
 * Builds and drives the panel shown after a lost level. Layout returns a prefab that constructs
 * the element tree, stores references to the parts on the panel and connects the two buttons. Show
 * asks GUIManager for the panel, publishes it in Instance and then runs Init, which fills in the
 * texts from GameManager's state and delays the retry button. From there the player's click
 * decides: Retry reloads the level, while Skip goes through a rewarded ad before GameManager moves
 * on.
 */
#include "game/progression/LoseScreen.h"

#include <string>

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
#include "game/core/GameManager.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/ProgressionLayout.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// The level as analytics names it: "7", or "7_Bonus" for the bonus level after it.
std::string LevelParam() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return "0";
    return std::to_string(gm->data.user.level) + (gm->isBonusLevel ? "_Bonus" : "");
}

// --- the screen's layout, portrait 1080 x 1920, from the screen centre ---

constexpr engine::Color kBadge{1.0f, 1.0f, 1.0f, 0.12f};
constexpr engine::Color kHider{0.98f, 0.62f, 0.5f};
constexpr engine::Color kOutcome{1.0f, 1.0f, 1.0f, 0.8f};

// Every element of the screen where it sits, in drawing order.
struct LoseLayout {
    UiSpot title{"TitleRibbon", UiSpot::kCentre, {0.0f, 700.0f}, {820.0f, 170.0f}};
    // No size is given here: BuildProgress leaves the width to the default of
    // LevelProgress::Create, 560.
    UiSpot levelProgress{"LevelProgress", UiSpot::kCentre, {0.0f, 440.0f}};
    // Built empty; Init writes the number of wins still needed.
    UiLabel progressDescription{{"ProgressDescription", UiSpot::kCentre, {0.0f, 300.0f}, {1000.0f, 70.0f}}, "", 42};
    // A hider that got away (a target still standing on the range).
    UiSpot badge{"Badge", UiSpot::kCentre, {0.0f, -20.0f}, {420.0f, 420.0f}};
    // The zero offset is relative to the badge, because BuildEscapedHider makes this picture a
    // child of the badge's disc.
    UiSpot hider{"Hider", UiSpot::kCentre, {}, {280.0f, 280.0f}};
    // The hunt wording is only the starting text; Init replaces it with the line Outcome picks.
    UiLabel outcome{{"Escaped", UiSpot::kCentre, {0.0f, -280.0f}, {900.0f, 80.0f}},
                    LoseScreen::kHuntOutcome,
                    UiLook::kBodySize,
                    kOutcome};
    UiSpot skip{"SkipButton", UiSpot::kCentre, {0.0f, -470.0f}, {640.0f, 170.0f}};
    UiSpot retry{"RetryButton", UiSpot::kCentre, {0.0f, -680.0f}, {520.0f, 150.0f}};
};
constexpr LoseLayout kLayout{};

// Create takes a name and a width but no position, so the spot is applied to the finished bar.
// Both references stored here are read again by Init.
void BuildProgress(LoseScreen& panel, engine::Transform& page) {
    LevelProgress& progress = LevelProgress::Create(page, kLayout.levelProgress.name);
    kLayout.levelProgress.Apply(progress.gameObject());
    panel.levelProgress = &progress;
    panel.progressDescription = &kLayout.progressDescription.Build(page);
}

// The disc has to exist first, since its transform is the parent of the person icon. The outcome
// line hangs from the page instead, so its offset counts from the screen centre.
void BuildEscapedHider(LoseScreen& panel, engine::Transform& page) {
    engine::SpriteFactory& sprites = page.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& disc = UiLook::Picture(page, kLayout.badge, sprites.Circle(256), kBadge);
    UiLook::Picture(disc.transform(), kLayout.hider, sprites.IconSprite(engine::SpriteFactory::Icon::Person, 256),
                    kHider);
    panel.outcomeText = &kLayout.outcome.Build(page);
}

// Who got away, in the words of the mode just lost.
const char* Outcome() {
    // The order of the tests matters: Hide mode wins even when isBonusLevel is set, and a bonus
    // level played in another mode still gets the range wording.
    GameManager* gm = GameManager::Instance();
    if (!gm) return LoseScreen::kHuntOutcome;
    if (gm->currentGameMode == GameMode::Hide) return LoseScreen::kHideOutcome;
    if (gm->currentGameMode == GameMode::Bonus || gm->isBonusLevel) return LoseScreen::kRangeOutcome;
    return LoseScreen::kHuntOutcome;
}

}  // namespace

// Returns null when there is no GUIManager or when the panel it gives is not a LoseScreen.
LoseScreen* LoseScreen::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<LoseScreen*>(gui->NewPanel(UiPanelType::LoseScreen));
    // Assigned before the null test, so a failed cast also clears a reference left from an earlier
    // showing.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void LoseScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void LoseScreen::Init() {
    // Stops the delayed call that an earlier Init tied to this panel; otherwise an old timer could
    // reveal the retry button too soon.
    engine::DOKill(*this);
    _isClaimed = false;
    GameManager* gm = GameManager::Instance();
    if (engine::Text* outcome = outcomeText.get()) outcome->set_text(Outcome());
    if (LevelProgress* progress = levelProgress.get()) {
        // A bonus level comes after the win that opened the next map, before the
        // level number moves on: the bar shows the map now open, as the victory does.
        const int level = gm ? gm->data.user.level : 1;
        // If level 7 was won and the bonus level after it lost, the bar is set up for 8. This must
        // precede the text below, which uses the bar's own figures: an interval of 5 with 2 wins
        // made gives "Win 3 more times".
        progress->Init(gm && gm->isBonusLevel ? level + 1 : level);
        // The lost level still counts.
        if (engine::Text* text = progressDescription.get())
            text->set_text(ProgressionLayout::Format(kMoreWinsText, std::to_string(progress->NextMapRequired())));
    }
    // Retry stays hidden for the first 2 seconds, while the skip button is left as it is.
    if (QoButton* button = retryButton.get()) {
        button->Hide(true);
        const engine::Ref<QoButton> ref(button);
        engine()
            .tweens()
            .DelayedCall(
                kRetryButtonDelay,
                [ref] {
                    // The callback holds a Ref and tests it because the button may be gone by the
                    // time the delay ends.
                    if (QoButton* b = ref.get()) b->Show(false);
                },
                true)
            .SetTarget(*this);
    }
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd(kLosePlacement, false);
    AnalyticManager::LogEvent("LevelLose", "level", LevelParam());
}

void LoseScreen::Retry() {
    if (GameManager* gm = GameManager::Instance()) gm->LoadLevel();
    // LoadLevel may already have led to OnDisappear, which clears Instance; the comparison then
    // fails and Close is not called twice.
    if (Instance.get() == this) Close();
}

void LoseScreen::Skip() {
    if (_isClaimed) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // Captures nothing from the panel, so the reward can still be given after the screen has gone.
    auto skip = [] {
        // Logged before NextLevel, because LevelParam reads the current level number and would
        // otherwise name the following one.
        AnalyticManager::LogEvent("LevelPass", "level", LevelParam());
        // Also after a lost bonus level the number moves on.
        if (GameManager* gm = GameManager::Instance()) gm->NextLevel(false);
    };
    // ShowRewardedAds is called in either case. If it returns false while ads are enabled, the
    // claim stays open and the player can press again.
    if (ads->ShowRewardedAds(kSkipPlacement, skip) || !GameManager::EnableAds()) _isClaimed = true;
}

Prefab LoseScreen::Layout() {
    return Prefab("LoseScreen", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = ProgressionLayout::Screen(e, "LoseScreen", ProgressionLayout::kDim);
        engine::Transform& page = frame.content->transform();
        // The component is added before the builders run, since they write their references into
        // it.
        LoseScreen& panel = frame.root->AddComponent<LoseScreen>();
        panel.openSound = TypeSound::Lose;

        ProgressionLayout::Ribbon(page, kLayout.title, "LEVEL FAILED", ProgressionLayout::kLoseRed);
        BuildProgress(panel, page);
        BuildEscapedHider(panel, page);

        engine::GameObject* badge = nullptr;
        QoButton& skip = ProgressionLayout::AdsButton(page, kLayout.skip, "   SKIP LEVEL", badge);
        panel.skipButton = &skip;
        QoButton& retry = ProgressionLayout::PopButton(page, kLayout.retry, "RETRY", UiLook::kScreenBar);
        panel.retryButton = &retry;

        panel.panelAnimator = frame.anim;
        retry.onClick.AddListener(&panel, &LoseScreen::Retry);
        skip.onClick.AddListener(&panel, &LoseScreen::Skip);
        return *frame.root;
    });
}

}  // namespace game
