/*
 * Runs a gift that comes due a set number of seconds after the last claim. The time of that claim
 * lives in GameManager, measured on the engine's clock, so the countdown goes on while the popup
 * is closed. Layout builds two groups, one with the claim buttons and one with the timer, and
 * Switch swaps them. Init picks the group to start with, and ticks from the event hub then drive
 * UpdateTimer until the gift is due. Both claims pay through PayGift, which restarts the
 * countdown.
 */
#include "game/rewards/PopupOnlineReward.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/rewards/RewardsLink.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// The countdown in a deep blue that reads on the light panel at 7:1.
constexpr engine::Color kTimerInk{0.1f, 0.32f, 0.62f};

constexpr engine::Color kVideoButton{0.18f, 0.5f, 0.86f};

int Interval() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? cfg->gameCfg.extraFeatureConfig.onlineRewardInterval : 0;
}

int GiftValue() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? cfg->gameCfg.extraFeatureConfig.onlineRewardValue : 0;
}

void Place(engine::RectTransform& rect, engine::Vector2 at) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.set_anchoredPosition(at);
}

// Pays the gift and starts the next countdown.
bool PayGift(engine::Engine& e, int value) {
    // A refused payment leaves the claim time as it was, so the gift is still due when the popup
    // is next opened.
    if (!e.Subsystem<RewardsLink>().PayCoins(nullptr, value)) return false;
    PopupOnlineReward::ResetGiftTimer();
    return true;
}

}  // namespace

// Both times must come from the same clock. With a claim at 100, an interval of 300 and now at
// 395.2, the 4.8 left rounds to 5. Because of the rounding, the result turns negative only about
// half a second after the due time: at 400.4 it is 0, at 400.6 it is -1.
int PopupOnlineReward::GetRemainTime(float lastClaimTime, float now, int interval) {
    return engine::Mathf::RoundToInt(lastClaimTime - now + static_cast<float>(interval));
}

// Without a game manager or an engine this returns the full interval, which is not negative for an
// interval of zero or more, so the gift reads as not yet due.
int PopupOnlineReward::GetRemainTime() {
    const GameManager* gm = GameManager::Instance();
    engine::Engine* e = engine::Engine::Current();
    if (!gm || !e) return Interval();
    return GetRemainTime(gm->lastClaimOnlineGiftTime, e->time().time(), Interval());
}

void PopupOnlineReward::ResetGiftTimer() {
    GameManager* gm = GameManager::Instance();
    engine::Engine* e = engine::Engine::Current();
    if (gm && e) gm->lastClaimOnlineGiftTime = e->time().time();
}

PopupOnlineReward* PopupOnlineReward::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupOnlineReward*>(gui->NewPanel(UiPanelType::PopupOnlineReward));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void PopupOnlineReward::OnDisappear() {
    UIPanel::OnDisappear();
    // Leaves Instance alone when a later opening has already replaced it.
    if (Instance.get() == this) Instance = nullptr;
}

void PopupOnlineReward::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (EventGlobalManager* hub = Evm()) hub->OnEverySecondTick.AddListener(this, &PopupOnlineReward::UpdateTimer);
}

// Takes off the same listener that RegisterEvent added; with no hub there is nothing to take it
// from.
void PopupOnlineReward::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &PopupOnlineReward::UpdateTimer);
}

// Starts a fresh opening: _paid is cleared and the amount is read once, so the sum shown is the
// sum Claim passes on, even if the config changes meanwhile.
void PopupOnlineReward::Init() {
    _paid = false;
    _rewardValue = GiftValue();
    if (engine::Text* text = rewardValueTxt.get()) text->set_text(Utils::ToFormatString(_rewardValue));
    const int remain = GetRemainTime();
    _claimable = remain < 0;
    if (_claimable)
        ShowGift(true);
    else
        HideGift(true);
    // Fills in the countdown at once instead of leaving the old text up until the next tick.
    UpdateTimer();
}

// Zero still counts as waiting. The first negative value calls ShowGift, which sets _claimable, so
// later ticks return at the top and do not start the swap again.
void PopupOnlineReward::UpdateTimer() {
    if (_claimable) return;
    const int remain = GetRemainTime();
    if (remain < 0) {
        ShowGift(false);
        return;
    }
    if (engine::Text* text = timer.get()) text->set_text(Utils::ToTimeFormatCompact(remain));
}

void PopupOnlineReward::ShowGift(bool isInit) { Switch(true, isInit); }

void PopupOnlineReward::HideGift(bool isInit) { Switch(false, isInit); }

// _claimable changes before the roots are checked or animated, so the claim methods and
// UpdateTimer follow the new state even while the old group is still shrinking. On opening, the
// old group is hidden at once; later it shrinks for kSwitchTime and only then does the new one
// grow, for another kSwitchTime.
void PopupOnlineReward::Switch(bool toClaimable, bool isInit) {
    _claimable = toClaimable;
    engine::Transform* in = (toClaimable ? claimableRoot : notClaimableRoot).get();
    engine::Transform* out = (toClaimable ? notClaimableRoot : claimableRoot).get();
    if (!in || !out) return;
    // The tween's end may come after the transform is gone, so the lambdas hold Refs and test them
    // first.
    const engine::Ref<engine::Transform> inRef(in);
    auto growIn = [inRef] {
        engine::Transform* t = inRef.get();
        if (!t) return;
        t->gameObject().SetActive(true);
        t->set_localScale(engine::Vector3::zero());
        engine::DOScale(*t, 1.0f, kSwitchTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
    };
    // A tween left over from an earlier switch would go on writing the same scale as the new one.
    engine::DOKill(*in);
    engine::DOKill(*out);
    if (isInit) {
        out->gameObject().SetActive(false);
        growIn();
        return;
    }
    // The gift came due with the popup open: the countdown shrinks away first.
    in->gameObject().SetActive(false);
    out->gameObject().SetActive(true);
    // A tween killed above may have stopped partway, at 0.4 say; the shrink has to start from full
    // size.
    out->set_localScale(engine::Vector3::one());
    const engine::Ref<engine::Transform> outRef(out);
    engine::DOScale(*out, 0.0f, kSwitchTime).SetEase(engine::Ease::InBack).SetUpdate(true).OnComplete([outRef, growIn] {
        if (engine::Transform* t = outRef.get()) t->gameObject().SetActive(false);
        growIn();
    });
}

// _claimable keeps out a press before the gift is due, and _paid a second press in the same
// opening.
void PopupOnlineReward::Claim() {
    if (!_claimable || _paid) return;
    _paid = true;
    PayGift(engine(), _rewardValue);
    Close();
}

void PopupOnlineReward::ClaimAds() {
    if (!_claimable || _paid) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    engine::Engine* e = &engine();
    // Worked out before the ad starts, so the callback needs neither the popup nor the config to
    // know the sum.
    const int value = _rewardValue * kAdsMultiplier;
    const engine::Ref<PopupOnlineReward> self(this);
    // One answer pays once, even when it comes after the popup closed.
    auto paid = std::make_shared<bool>(false);
    ads->ShowRewardedAds(kClaimAdsPlacement, [e, value, self, paid] {
        if (*paid) return;
        *paid = true;
        PopupOnlineReward* popup = self.get();
        // Decides only what happens to the popup, which is marked and closed if it is still the
        // current one and unpaid. The payment itself uses the captured engine and value, so it
        // works with the popup gone; the engine must outlive the ad request.
        const bool sameOpening = popup && Instance.get() == popup && !popup->_paid;
        if (popup && sameOpening) popup->_paid = true;
        PayGift(*e, value);
        if (sameOpening) popup->Close();
    });
}

Prefab PopupOnlineReward::Layout() {
    return Prefab("PopupOnlineReward", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupOnlineReward", "ONLINE GIFT", {900.0f, 1000.0f});
        engine::Transform& content = frame.content->transform();
        PopupOnlineReward& panel = frame.root->AddComponent<PopupOnlineReward>();

        engine::Image& halo =
            engine::UIBuilder::CreateImage(content, "Halo", sprites.Circle(256), {1.0f, 0.8f, 0.3f, 0.3f});
        halo.set_raycastTarget(false);
        halo.rectTransform()->set_sizeDelta({420.0f, 420.0f});
        Place(*halo.rectTransform(), {0.0f, 170.0f});
        engine::Image& box = engine::UIBuilder::CreateImage(
            content, "GiftIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Gift, 256), {0.86f, 0.36f, 0.9f});
        box.set_raycastTarget(false);
        box.rectTransform()->set_sizeDelta({300.0f, 300.0f});
        Place(*box.rectTransform(), {0.0f, 170.0f});

        // The gift's size, under the box.
        engine::Image& pill = UiLook::RoundedBox(content, "RewardPill", {360.0f, 100.0f}, UiLook::kTrack, 50);
        Place(*pill.rectTransform(), {0.0f, -60.0f});
        engine::Image& coin = engine::UIBuilder::CreateImage(
            pill.transform(), "Coin", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
        coin.set_raycastTarget(false);
        coin.rectTransform()->set_sizeDelta({90.0f, 90.0f});
        coin.rectTransform()->set_anchoredPosition({-120.0f, 0.0f});
        engine::Text& value = UiLook::Label(pill.transform(), "RewardValue", "0", 60, UiLook::kTextLight);
        value.rectTransform()->set_sizeDelta({220.0f, 90.0f});
        // With centred pivots the coin covers -165 to -75 and the value -70 to 150, so they stay 5
        // apart inside the 360-wide pill.
        value.rectTransform()->set_anchoredPosition({40.0f, 0.0f});
        panel.rewardValueTxt = &value;

        // Both buttons hang under this one root, so Switch can show, hide and scale them together.
        engine::RectTransform& ready = engine::UIBuilder::CreateRect(content, "ClaimableRoot");
        Place(ready, {0.0f, -270.0f});
        QoButton& claimAds =
            QoButton::Create(ready.transform(), "ClaimAdsButton", "CLAIM x3", {400.0f, 140.0f}, kVideoButton);
        Place(*claimAds.gameObject().GetComponent<engine::RectTransform>(), {-210.0f, 0.0f});
        engine::Image& video = engine::UIBuilder::CreateImage(
            claimAds.transform(), "Video", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128),
            UiLook::kTextLight);
        video.set_raycastTarget(false);
        video.rectTransform()->set_sizeDelta({64.0f, 64.0f});
        video.rectTransform()->set_anchoredPosition({-150.0f, 0.0f});
        if (engine::Transform* label = claimAds.transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->set_fontSize(50);
                text->rectTransform()->set_anchoredPosition({30.0f, 0.0f});
            }
        QoButton& claim = QoButton::Create(ready.transform(), "ClaimButton", "CLAIM", {360.0f, 140.0f});
        Place(*claim.gameObject().GetComponent<engine::RectTransform>(), {210.0f, 0.0f});
        panel.claimableRoot = &ready.transform();
        panel.claimButton = &claim;
        panel.claimAdsButton = &claimAds;

        // Takes nearly the same place as ClaimableRoot, which works because Switch keeps one of
        // the two inactive.
        engine::RectTransform& wait = engine::UIBuilder::CreateRect(content, "NotClaimableRoot");
        Place(wait, {0.0f, -260.0f});
        engine::Text& next = UiLook::Label(wait.transform(), "Text", "Next gift in", 46, UiLook::kTextDark);
        next.rectTransform()->set_sizeDelta({600.0f, 70.0f});
        next.rectTransform()->set_anchoredPosition({0.0f, 50.0f});
        engine::Text& time = UiLook::Label(wait.transform(), "Timer", "00:00", 80, kTimerInk);
        time.rectTransform()->set_sizeDelta({600.0f, 100.0f});
        time.rectTransform()->set_anchoredPosition({0.0f, -40.0f});
        panel.timer = &time;
        panel.notClaimableRoot = &wait.transform();

        frame.Attach(panel);
        claim.onClick.AddListener(&panel, &PopupOnlineReward::Claim);
        claimAds.onClick.AddListener(&panel, &PopupOnlineReward::ClaimAds);
        return *frame.root;
    });
}

}  // namespace game
