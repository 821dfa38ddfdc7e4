/*
 * Builds the win screen and runs it from payout to the next level. Show() fetches the panel and
 * Init() resets its state, so a reused panel starts fresh. Either claim ends in Pay(), which pays
 * once per showing and schedules NextLevel(). Two flags steer this: _isClaimed shuts both claims
 * but can be reopened after an ad that gave no reward, while _paid stays set until the next
 * Init(). For an ordinary win UpdateProgress() fills the map bar and notes in _isNextMapUnlocked
 * whether a map opened, which NextLevel() reads to choose a bonus level.
 */
#include "game/progression/VictoryScreen.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/MultiplierBar.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/ProgressionConfig.h"
#include "game/progression/ProgressionLayout.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// A rewarded ad closed without its reward leaves the claims open again after
// this long (the reward may arrive just after the close).
constexpr float kRewardGraceSeconds = 0.5f;

// Null without a GameManager, so callers pick their own fallback: LevelParam() reports level 0,
// Init() assumes level 1.
UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->data.user : nullptr;
}

bool IsBonus() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->isBonusLevel;
}

// --- the screen's layout, portrait 1080 x 1920, from the screen centre unless anchored elsewhere ---

constexpr engine::Color kRewardCard{1.0f, 1.0f, 1.0f, 0.12f};
constexpr engine::Color kBarFade{0.0f, 0.0f, 0.0f, 0.72f};

// Every element of the screen where it sits, in drawing order.
struct VictoryLayout {
    UiSpot title{"TitleRibbon", UiSpot::kCentre, {0.0f, 700.0f}, {760.0f, 170.0f}};
    UiSpot stars[2]{
        {"StarLeft", UiSpot::kCentre, {-415.0f, 700.0f}, {140.0f, 140.0f}},
        {"StarRight", UiSpot::kCentre, {415.0f, 700.0f}, {140.0f, 140.0f}},
    };

    UiBox rewardCard{{"RewardCard", UiSpot::kCentre, {0.0f, 80.0f}, {640.0f, 240.0f}}, kRewardCard};
    // The coin and the value are offset within the card, since BuildReward() parents them to it;
    // moving the card moves both.
    UiSpot rewardCoin{"Coin", UiSpot::kCentre, {-170.0f, 0.0f}, {150.0f, 150.0f}};
    UiLabel rewardValue{{"RewardValue", UiSpot::kCentre, {80.0f, 0.0f}, {420.0f, 160.0f}}, "0", 110};

    UiSpot multiplierBar{"MultiplierBar", UiSpot::kCentre, {0.0f, -170.0f}};

    UiSpot claimAds{"ClaimAdsButton", UiSpot::kCentre, {0.0f, -430.0f}, {640.0f, 180.0f}};
    UiSpot claimAdsCoin{"Coin", UiSpot::kCentre, {-20.0f, 0.0f}, {90.0f, 90.0f}};
    UiLabel multipliedReward{{"MultipliedRewardValue", UiSpot::kCentre, {150.0f, 0.0f}, {300.0f, 120.0f}}, "0", 76};
    UiSpot claim{"ClaimButton", UiSpot::kCentre, {0.0f, -640.0f}, {420.0f, 110.0f}};
    int claimLabelSize = 44;

    UiSpot levelProgress{"LevelProgress", UiSpot::kCentre, {0.0f, 470.0f}};
    UiLabel progressDescription{{"ProgressDescription", UiSpot::kCentre, {0.0f, 330.0f}, {1000.0f, 70.0f}}, "", 42};

    // Coins land on the counter at the top and scatter between the two corners first.
    UiSpot moneyCounter{"MoneyCounter", UiSpot::kTopRight, {-240.0f, -90.0f}};
    // Used purely as positions: BuildMoneyFx() makes bare rects from these two and hands over
    // their transforms. They span 520 by 220 units, x from -260 to 260 and y from -300 to -80.
    UiSpot scatterMin{"ScatterMin", UiSpot::kCentre, {-260.0f, -300.0f}};
    UiSpot scatterMax{"ScatterMax", UiSpot::kCentre, {260.0f, -80.0f}};

    UiSpot confetti{"Confetti", UiSpot::kCentre, {0.0f, 640.0f}};
};
constexpr VictoryLayout kLayout{};

engine::SpriteFactory& Sprites(engine::Engine& e) { return e.Subsystem<engine::UISystem>().sprites(); }

std::shared_ptr<const engine::Sprite> Icon(engine::Engine& e, engine::SpriteFactory::Icon icon) {
    return Sprites(e).IconSprite(icon, 128);
}

void BuildTitle(engine::Transform& page) {
    ProgressionLayout::Ribbon(page, kLayout.title, "VICTORY!", ProgressionLayout::kGold);
    for (const UiSpot& star : kLayout.stars)
        UiLook::Picture(page, star, Icon(page.engine(), engine::SpriteFactory::Icon::Star), UiLook::kAccent);
}

void BuildReward(VictoryScreen& panel, engine::Transform& page) {
    engine::Image& card = kLayout.rewardCard.Build(page);
    UiLook::Picture(card.transform(), kLayout.rewardCoin, Icon(page.engine(), engine::SpriteFactory::Icon::Coin),
                    UiLook::kCoin);
    panel.rewardValue = &kLayout.rewardValue.Build(card.transform());
}

// The multiplied claim: an ads button showing the coins it pays instead of a label.
QoButton& BuildClaimAds(VictoryScreen& panel, engine::Transform& page) {
    // Receives the button's ad badge, kept as adsIcon so that Init() can hide it while the free
    // claim is available.
    engine::GameObject* badge = nullptr;
    QoButton& claimAds = ProgressionLayout::AdsButton(page, kLayout.claimAds, "", badge);
    if (engine::Transform* label = claimAds.transform().Find("Label")) label->gameObject().SetActive(false);
    UiLook::Picture(claimAds.transform(), kLayout.claimAdsCoin, Icon(page.engine(), engine::SpriteFactory::Icon::Coin),
                    UiLook::kCoin);
    panel.multipliedRewardValue = &kLayout.multipliedReward.Build(claimAds.transform());
    panel.claimAdsButton = &claimAds;
    panel.adsIcon = badge;
    return claimAds;
}

void BuildProgress(VictoryScreen& panel, engine::Transform& page) {
    LevelProgress& progress = LevelProgress::Create(page, kLayout.levelProgress.name);
    kLayout.levelProgress.Apply(progress.gameObject());
    panel.levelProgress = &progress;
    panel.progressDescription = &kLayout.progressDescription.Build(page);
}

// Needs the claim button built first: Layout() passes its transform as `spawn`, the place coins
// start from when a claim names none.
void BuildMoneyFx(VictoryScreen& panel, engine::GameObject& root, engine::Transform& page, engine::Transform& spawn) {
    MoneyTween& counter = MoneyTween::Create(page, kLayout.moneyCounter.name);
    kLayout.moneyCounter.Apply(counter.gameObject());
    MoneyClaimFx& fx = root.AddComponent<MoneyClaimFx>();
    // Coins head for the counter's own icon if it has one; otherwise moneyIcon keeps the
    // component's initial value.
    if (engine::Transform* icon = counter.transform().Find("CoinIcon")) fx.moneyIcon = icon;
    fx.spawnTrans = &spawn;
    engine::RectTransform& lo = engine::UIBuilder::CreateRect(page, kLayout.scatterMin.name);
    kLayout.scatterMin.Apply(lo);
    engine::RectTransform& hi = engine::UIBuilder::CreateRect(page, kLayout.scatterMax.name);
    kLayout.scatterMax.Apply(hi);
    fx.minRdTrans = &lo.transform();
    fx.maxRdTrans = &hi.transform();
    panel.moneyClaimFx = &fx;
}

}  // namespace

// Null when there is no GUIManager or the panel it gives is not a VictoryScreen; in the second
// case Instance is cleared too. Instance is set before OnAppear() and Init(), so it already points
// here while they run.
VictoryScreen* VictoryScreen::Show(int reward) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<VictoryScreen*>(gui->NewPanel(UiPanelType::VictoryScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(reward);
    return panel;
}

// NextLevel() compares Instance with itself before closing; clearing it here makes that test fail
// once the screen is gone.
void VictoryScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

// Level 12 gives "12", or "12_Bonus" for a bonus level. It reads the live game state, so it must
// be called before the GameManager moves on.
std::string VictoryScreen::LevelParam() {
    const UserData* user = User();
    const int level = user ? user->level : 0;
    return std::to_string(level) + (IsBonus() ? "_Bonus" : "");
}

// Order matters here: _isNextMapUnlocked is cleared before UpdateProgress(), whose callback may
// set it, and _reward is stored before show() multiplies by it.
void VictoryScreen::Init(int reward) {
    // A reused screen drops what its last showing left running.
    engine::DOKill(*this);
    _paid = false;
    const UserData* user = User();
    const int level = user ? user->level : 1;
    const bool bonus = IsBonus();

    if (LevelProgress* progress = levelProgress.get()) {
        // A bonus level comes before the level number moves on.
        progress->Init(bonus ? level + 1 : level);
        // A highlight killed halfway can leave the bar enlarged, up to 1.1.
        progress->transform().set_localScale(engine::Vector3::one());
    }
    _isNextMapUnlocked = false;
    // This win counts towards the next map, a bonus win does not: it only follows
    // the win that opened the map the bar shows now.
    const int remaining = levelProgress ? levelProgress->NextMapRequired() - (bonus ? 0 : 1) : 0;
    // With NextMapRequired() at 3, an ordinary win shows 2 more wins and a bonus win shows 3. At
    // 1, an ordinary win leaves 0 and the unlocked text appears. A missing bar also counts as 0.
    if (engine::Text* text = progressDescription.get())
        text->set_text(remaining > 0 ? ProgressionLayout::Format(kMoreWinsText, std::to_string(remaining))
                                     : std::string(kUnlockedText));

    _isClaimed = false;
    _reward = reward;
    if (engine::Text* text = rewardValue.get()) text->set_text(Utils::ToFormatString(reward));

    if (MultiplierBar* bar = multiplierBar.get()) {
        // Drops the listener of the previous showing; otherwise each reuse of the screen would add
        // one more.
        bar->OnSetMultiplier.RemoveAll();
        auto show = [this] {
            engine::Text* text = multipliedRewardValue.get();
            MultiplierBar* b = multiplierBar.get();
            if (text && b) text->set_text(Utils::ToFormatString(_reward * b->Multiplier()));
        };
        bar->OnSetMultiplier.AddListener(this, show);
        // Called once by hand, so the label is right before the bar reports a change: a reward of
        // 50 at multiplier 3 shows 150, formatted.
        show();
        bar->Run();
    }

    // UpdateProgress() turns the fade back on for an ordinary win. A bonus win stays undimmed, and
    // a highlight killed halfway leaves no dark page behind.
    if (engine::CanvasGroup* fade = bgFade.get()) fade->gameObject().SetActive(false);
    if (!bonus) UpdateProgress();

    if (QoButton* button = claimButton.get()) {
        // Level 1 keeps the button hidden, and missing user data counts as level 1. Above that it
        // returns after 3 seconds; the call is targeted at this panel, so the DOKill() at the top
        // of Init() cancels one still pending.
        button->Hide(true);
        // The first level offers only the multiplied claim.
        if (level > 1) {
            const engine::Ref<QoButton> ref(button);
            engine()
                .tweens()
                .DelayedCall(
                    kClaimButtonDelay,
                    [ref] {
                        if (QoButton* b = ref.get()) b->Show(false);
                    },
                    true)
                .SetTarget(*this);
        }
    }
    // Missing user data leaves the badge on, as if an ad were needed.
    if (engine::GameObject* icon = adsIcon.get()) icon->SetActive(!(user && user->freeWinRewardClaimAds));
    if (ConfettiFx* fx = confetti.get()) fx->Play();
}

// With fade and bar both present, filling starts 1.5 seconds in (0.5 wait, 0.5 dim, 0.5 grow), and
// shrinking and undimming take one more second after kFillTime. An absent part is left out and
// shortens the sequence by its own time.
engine::Sequence VictoryScreen::UpdateProgress() {
    engine::Sequence seq = engine().tweens().NewSequence();
    engine::CanvasGroup* fade = bgFade.get();
    if (fade) {
        fade->gameObject().SetActive(true);
        fade->set_alpha(0.0f);
    }
    const engine::Ref<VictoryScreen> self(this);
    seq.AppendInterval(kHighlightDelay);
    if (fade) seq.Append(engine::DOFade(*fade, 1.0f, kHighlightFade));
    if (LevelProgress* progress = levelProgress.get())
        seq.Append(engine::DOScale(progress->transform(), kHighlightScale, kHighlightScaleTime));
    // The panel and bar are looked up again when this step runs, since either may be gone after
    // the wait.
    seq.AppendCallback([self] {
        VictoryScreen* screen = self.get();
        LevelProgress* progress = screen ? screen->levelProgress.get() : nullptr;
        if (!progress) return;
        // Only a completed bar sets _isNextMapUnlocked and opens the popup. The flag is set first,
        // so it holds even where there is no bar left to supply the popup's map.
        progress->UpdateProgress([self](bool completed) {
            VictoryScreen* s = self.get();
            if (!s || !completed) return;
            s->_isNextMapUnlocked = true;
            if (LevelProgress* p = s->levelProgress.get()) PopupUnlockMap::Show(p->NextMapConfig());
        });
    });
    // The callback above starts the fill without holding up the sequence, so its duration is
    // waited out here; otherwise the bar would shrink while still filling.
    seq.AppendInterval(LevelProgress::kFillTime);
    if (LevelProgress* progress = levelProgress.get())
        seq.Append(engine::DOScale(progress->transform(), 1.0f, kHighlightScaleTime));
    if (fade) {
        seq.Append(engine::DOFade(*fade, 0.0f, kHighlightFade));
        const engine::Ref<engine::CanvasGroup> fadeRef(fade);
        seq.AppendCallback([fadeRef] {
            if (engine::CanvasGroup* f = fadeRef.get()) f->gameObject().SetActive(false);
        });
    }
    // The target is what lets Init() stop this sequence when the screen is reused.
    seq.SetUpdate(true).SetTarget(*this);
    return seq;
}

// Pays the plain reward without waiting for the interstitial, which is requested afterwards.
// _isClaimed goes up first, so a second press on either claim does nothing.
void VictoryScreen::Claim(engine::Transform* spawn) {
    if (_isClaimed) return;
    _isClaimed = true;
    Pay(_reward, spawn);
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAdWithCooldown(kWinPlacement, false);
}

// The free claim pays at once. Otherwise payment waits for the ad's reward callback, and a null
// AdManager leaves both claims open with nothing paid.
void VictoryScreen::ClaimAds(engine::Transform* spawn) {
    if (_isClaimed) return;
    UserData* user = User();
    if (user && user->freeWinRewardClaimAds) {
        // The multiplier is read before the bar stops, so it is the one at the press; without a
        // bar the plain reward is paid. The free claim is used up only on this path, so taking the
        // plain claim keeps it for a later win.
        Pay(_reward * (multiplierBar ? multiplierBar->Multiplier() : 1), spawn);
        StopBar();
        user->freeWinRewardClaimAds = false;
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<VictoryScreen> self(this);
    const engine::Ref<engine::Transform> from(spawn);
    // Runs when the ad grants its reward. The multiplier is read only then, but it still matches
    // the press because the bar is stopped once the ad is showing.
    auto pay = [self, from] {
        VictoryScreen* screen = self.get();
        if (!screen) return;
        screen->Pay(screen->_reward * (screen->multiplierBar ? screen->multiplierBar->Multiplier() : 1), from.get());
    };
    auto finished = [self] {
        VictoryScreen* screen = self.get();
        if (!screen) return;
        screen->engine()
            .tweens()
            .DelayedCall(
                kRewardGraceSeconds,
                [self] {
                    // After half a second, _paid means the reward came, and an unset _isClaimed
                    // means there is nothing to reopen. Otherwise both claims open and the bar
                    // swings again. A reward arriving even later still pays, unless another claim
                    // has paid first, because Pay() checks _paid.
                    VictoryScreen* s = self.get();
                    if (!s || s->_paid || !s->_isClaimed) return;
                    // Closed before the reward: the player may claim again.
                    s->_isClaimed = false;
                    if (MultiplierBar* bar = s->multiplierBar.get()) bar->Run();
                },
                true)
            .SetTarget(*screen);
    };
    // When no ad shows while EnableAds() is true, the claim stays open and the bar keeps moving,
    // so the player can try again. When EnableAds() is false, the claim closes whatever this call
    // returned.
    const bool showing = ads->ShowRewardedAds(kClaimAdsPlacement, pay, {}, finished);
    // The multiplier paid is the one under the pointer when the button was pressed.
    if (showing || !GameManager::EnableAds()) StopBar();
}

// Closes both claims as well as stopping the bar; the delayed check in ClaimAds() undoes both if
// no reward came.
void VictoryScreen::StopBar() {
    _isClaimed = true;
    if (MultiplierBar* bar = multiplierBar.get()) bar->Stop();
}

void VictoryScreen::Pay(int value, engine::Transform* spawn) {
    if (_paid) return;
    _paid = true;
    _isClaimed = true;
    if (MoneyClaimFx* fx = moneyClaimFx.get())
        fx->ClaimMoney(value, spawn, MoneyClaimFx::kDefaultLoops, MoneyClaimFx::kDefaultInterval);
    AudioAssistant::Shot(TypeSound::Reward);
    const engine::Ref<VictoryScreen> self(this);
    engine()
        .tweens()
        .DelayedCall(
            kNextLevelDelay,
            [self] {
                if (VictoryScreen* screen = self.get()) screen->NextLevel();
            },
            true)
        .SetTarget(*this);
}

void VictoryScreen::NextLevel() {
    const UserData* user = User();
    // A bonus win does not start UpdateProgress() from Init(), so the flag stays false and an
    // ordinary level follows it.
    const bool bonusNext = user && user->level > 1 && _isNextMapUnlocked;
    // Read now because the continuation may run much later, when the gun screen closes. It
    // captures plain values rather than this panel, which may be gone by then.
    const std::string levelParam = LevelParam();
    auto continuation = [bonusNext, levelParam] {
        AnalyticManager::LogEvent("LevelPass", "level", levelParam);
        if (GameManager* gm = GameManager::Instance()) gm->NextLevel(bonusNext);
    };

    // Exactly one side runs the continuation: the gun screen if it opened, or this method. Sniper1
    // counts as no skin in progress, and it goes straight on, as do a missing skin config and a
    // gun screen that fails to open.
    bool handedOver = false;
    if (user && user->currentUnlockProgressGunSkin != GunSkin::Sniper1) {
        const ConfigManager* cfg = ConfigManager::Instance();
        const std::optional<GunSkinConfig> skin =
            cfg ? cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(user->currentUnlockProgressGunSkin) : std::nullopt;
        if (skin) handedOver = UnlockGunScreen::Show(*skin, continuation) != nullptr;
    }
    if (!handedOver) continuation();
    // The next screen may have closed this one already.
    if (Instance.get() == this) Close();
}

Prefab VictoryScreen::Layout(const ProgressionConfig& config) {
    // The configuration is captured by value, so building the panel does not depend on the
    // caller's object still existing.
    return Prefab("VictoryScreen", [config](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = ProgressionLayout::Screen(e, "VictoryScreen", ProgressionLayout::kDim);
        engine::Transform& page = frame.content->transform();
        VictoryScreen& panel = frame.root->AddComponent<VictoryScreen>();
        panel.openSound = TypeSound::Win;

        BuildTitle(page);
        BuildReward(panel, page);

        MultiplierBar& bar = MultiplierBar::Create(page, kLayout.multiplierBar.name, config.multiplierZones,
                                                   config.multiplierSwingSeconds);
        kLayout.multiplierBar.Apply(bar.gameObject());
        panel.multiplierBar = &bar;

        QoButton& claimAds = BuildClaimAds(panel, page);
        QoButton& claim = ProgressionLayout::PopButton(page, kLayout.claim, "NO, THANKS", ProgressionLayout::kMuted);
        ProgressionLayout::SetLabelSize(claim, kLayout.claimLabelSize);
        panel.claimButton = &claim;

        // Dims everything above; the bar and its text stay lit over it.
        engine::Image& fadeImage = engine::UIBuilder::CreateImage(page, "BgFade", nullptr, kBarFade);
        engine::UIBuilder::Stretch(*fadeImage.rectTransform());
        panel.bgFade = &fadeImage.gameObject().AddComponent<engine::CanvasGroup>();

        BuildProgress(panel, page);
        BuildMoneyFx(panel, *frame.root, page, claimAds.transform());

        ConfettiFx& confetti = ConfettiFx::Create(page, kLayout.confetti.name, config.confettiPieces);
        kLayout.confetti.Apply(confetti.gameObject());
        panel.confetti = &confetti;

        panel.panelAnimator = frame.anim;
        // The handlers hold Refs and check the panel before use. Each passes its own button's
        // transform, so the coins start from the button pressed.
        const engine::Ref<VictoryScreen> self(&panel);
        const engine::Ref<engine::Transform> claimSpot(&claim.transform());
        const engine::Ref<engine::Transform> claimAdsSpot(&claimAds.transform());
        claim.onClick.AddListener(&panel, [self, claimSpot] {
            if (VictoryScreen* p = self.get()) p->Claim(claimSpot.get());
        });
        claimAds.onClick.AddListener(&panel, [self, claimAdsSpot] {
            if (VictoryScreen* p = self.get()) p->ClaimAds(claimAdsSpot.get());
        });
        return *frame.root;
    });
}

}  // namespace game
