/*
 * Works out how long the player was away and pays a gift for it. OfferOnce compares the saved
 * log-out time with the time from RewardsLink and, when the gift is due, queues a call to Show.
 * Show asks the GUI manager for the panel, and Init then fills in its texts. Both buttons end in
 * RewardsLink::PayCoins, with _claimed as the guard they share. Layout builds the widgets and
 * wires the buttons to the panel.
 */
#include "game/rewards/PopupOfflineReward.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameData.h"
#include "game/rewards/RewardsLink.h"
#include "game/services/AdManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr engine::Color kVideoButton{0.18f, 0.5f, 0.86f};
constexpr double kSecondsPerDay = 86400.0;

// Null when there is no ConfigManager, so each caller checks it.
const ExtraFeatureConfig* Tuning() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? &cfg->gameCfg.extraFeatureConfig : nullptr;
}

// With both anchors on the parent's centre, `at` is an offset from that centre: {0, 330} lies 330
// units above it.
void Place(engine::RectTransform& rect, engine::Vector2 at) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.set_anchoredPosition(at);
}

// Days are cut, not rounded: 200000 s / 86400 is 2.31 and reads "2 days". From 86400 up to just
// under 172800 the text is "a day", which keeps "1 days" from appearing.
std::string AwayText(double seconds) {
    if (seconds >= 2.0 * kSecondsPerDay)
        return "You were away for " + std::to_string(static_cast<long long>(seconds / kSecondsPerDay)) + " days";
    if (seconds >= kSecondsPerDay) return "You were away for a day";
    return "You were away for " + Utils::ToTimeFormat(static_cast<long long>(seconds));
}

}  // namespace

// The minimum itself counts: level 2 with 3600 seconds away and a minimum of 3600 qualifies. A
// negative absence, as after the clock was set back, fails for any minimum of zero or more.
bool PopupOfflineReward::ShouldOffer(double awaySeconds, int minSeconds, int level) {
    return level > 1 && awaySeconds >= static_cast<double>(minSeconds);
}

void PopupOfflineReward::OfferOnce(engine::Engine& engine) {
    RewardsLink& link = engine.Subsystem<RewardsLink>();
    if (link.offlineRewardChecked) return;
    const GameData* data = link.Data();
    const ExtraFeatureConfig* tuning = Tuning();
    GUIManager* gui = GUIManager::Instance();
    if (!data || !tuning || !gui) return;
    // Set only once data, config and GUI are all there, so a call that comes too early can be
    // repeated. It is set before the test below, so an absence found too short is not tested
    // again.
    link.offlineRewardChecked = true;
    const double away = link.Now() - data->user.lastTimeLogOut;
    if (!ShouldOffer(away, tuning->offlineRewardMinSeconds, data->user.level)) return;
    gui->AddPopupQueue([] { Show(); });
    gui->CheckPopupQueue();
}

PopupOfflineReward* PopupOfflineReward::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupOfflineReward*>(gui->NewPanel(UiPanelType::PopupOfflineReward));
    // A null panel is stored too, so a failed cast does not leave an older panel in Instance.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void PopupOfflineReward::OnDisappear() {
    UIPanel::OnDisappear();
    // A newer opening may already have taken Instance; only the panel it refers to may clear it.
    if (Instance.get() == this) Instance = nullptr;
}

void PopupOfflineReward::Init() {
    _claimed = false;
    const RewardsLink& link = engine().Subsystem<RewardsLink>();
    const GameData* data = link.Data();
    _offlineSeconds = data ? link.Now() - data->user.lastTimeLogOut : 0.0;
    // A log-out time later than now counts as no time away.
    if (_offlineSeconds < 0.0) _offlineSeconds = 0.0;
    const ExtraFeatureConfig* tuning = Tuning();
    if (engine::Text* text = rewardValueTxt.get())
        text->set_text(Utils::ToFormatString(tuning ? tuning->offlineRewardValue : 0));
    if (engine::Text* text = awayTxt.get()) text->set_text(AwayText(_offlineSeconds));
}

// Both claims can end here. _claimed goes up before the payment and Close, so a second press or a
// later ad answer returns at the first line.
void PopupOfflineReward::Pay(int value) {
    if (_claimed) return;
    _claimed = true;
    engine().Subsystem<RewardsLink>().PayCoins(nullptr, value);
    AudioAssistant::Shot(TypeSound::Reward);
    Close();
}

void PopupOfflineReward::Claim() {
    const ExtraFeatureConfig* tuning = Tuning();
    Pay(tuning ? tuning->offlineRewardValue : 0);
}

// The amount is fixed at the press, but _claimed stays clear until the ad's answer arrives. If the
// player takes the plain claim first, the answer finds _claimed set and pays nothing more.
void PopupOfflineReward::ClaimAds() {
    if (_claimed) return;
    AdManager* ads = AdManager::Instance();
    const ExtraFeatureConfig* tuning = Tuning();
    if (!ads || !tuning) return;
    const int value = tuning->offlineRewardAdsValue;
    const engine::Ref<PopupOfflineReward> self(this);
    engine::Engine* e = &engine();
    // The answer may come after the popup closed; this opening pays once either way.
    ads->ShowRewardedAds(kClaimAdsPlacement, [self, e, value] {
        PopupOfflineReward* popup = self.get();
        if (popup && Instance.get() == popup) {
            popup->Pay(value);
        } else if (popup && !popup->_claimed) {
            // The panel object still exists but is no longer the current one, so this pays without
            // the sound and without calling Close.
            popup->_claimed = true;
            e->Subsystem<RewardsLink>().PayCoins(nullptr, value);
        }
    });
}

Prefab PopupOfflineReward::Layout() {
    return Prefab("PopupOfflineReward", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupOfflineReward", "WELCOME BACK!", {900.0f, 1000.0f});
        engine::Transform& content = frame.content->transform();
        PopupOfflineReward& panel = frame.root->AddComponent<PopupOfflineReward>();
        panel.openSound = TypeSound::OpenPopup;

        engine::Text& away = UiLook::Label(content, "AwayText", "", 46, UiLook::kTextDark);
        away.rectTransform()->set_sizeDelta({820.0f, 70.0f});
        Place(*away.rectTransform(), {0.0f, 330.0f});
        panel.awayTxt = &away;

        engine::Image& halo =
            engine::UIBuilder::CreateImage(content, "Halo", sprites.Circle(256), {1.0f, 0.8f, 0.3f, 0.3f});
        halo.set_raycastTarget(false);
        halo.rectTransform()->set_sizeDelta({400.0f, 400.0f});
        Place(*halo.rectTransform(), {0.0f, 100.0f});
        engine::Image& coins = engine::UIBuilder::CreateImage(
            content, "CoinIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 256), UiLook::kCoin);
        coins.set_raycastTarget(false);
        coins.rectTransform()->set_sizeDelta({260.0f, 260.0f});
        Place(*coins.rectTransform(), {0.0f, 100.0f});

        engine::Image& pill = UiLook::RoundedBox(content, "RewardPill", {380.0f, 100.0f}, UiLook::kTrack, 50);
        Place(*pill.rectTransform(), {0.0f, -120.0f});
        engine::Text& value = UiLook::Label(pill.transform(), "RewardValue", "0", 62, UiLook::kTextLight);
        value.rectTransform()->set_sizeDelta({360.0f, 90.0f});
        panel.rewardValueTxt = &value;

        QoButton& claimAds = QoButton::Create(content, "ClaimAdsButton", "CLAIM x2", {400.0f, 140.0f}, kVideoButton);
        Place(*claimAds.gameObject().GetComponent<engine::RectTransform>(), {-210.0f, -300.0f});
        engine::Image& video = engine::UIBuilder::CreateImage(
            claimAds.transform(), "Video", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128),
            UiLook::kTextLight);
        video.set_raycastTarget(false);
        video.rectTransform()->set_sizeDelta({64.0f, 64.0f});
        // With centred pivots the 64-wide icon covers -182 to -118, inside the button's left edge
        // at -200; the label below moves 30 to the right to make room.
        video.rectTransform()->set_anchoredPosition({-150.0f, 0.0f});
        if (engine::Transform* label = claimAds.transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->set_fontSize(50);
                text->rectTransform()->set_anchoredPosition({30.0f, 0.0f});
            }
        QoButton& claim = QoButton::Create(content, "ClaimButton", "CLAIM", {360.0f, 140.0f});
        Place(*claim.gameObject().GetComponent<engine::RectTransform>(), {210.0f, -300.0f});
        panel.claimButton = &claim;
        panel.claimAdsButton = &claimAds;

        frame.Attach(panel);
        claim.onClick.AddListener(&panel, &PopupOfflineReward::Claim);
        claimAds.onClick.AddListener(&panel, &PopupOfflineReward::ClaimAds);
        return *frame.root;
    });
}

}  // namespace game
