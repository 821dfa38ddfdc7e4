/*
 * Shows the daily reward calendar and lets the player claim today's cell or skip the wait with an
 * ad. The last claim time and the number of claims live in the user record, reached through
 * RewardsLink, and DailyRewardRules turns them into cells, day and status. Show creates the panel
 * and Init hands each cell its prize, after which UpdateTimer repaints headers and statuses on
 * each one-second tick. A claim comes back through OnClaimed, which refreshes and closes the
 * popup.
 */
#include "game/rewards/PopupDailyReward.h"

#include <cstddef>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameData.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/DailyRewardRules.h"
#include "game/rewards/RewardsLink.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr engine::Color kVideoButton{0.18f, 0.5f, 0.86f};

// Null while no engine is current, so the static queries below can be asked at that point too.
RewardsLink* Link() {
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->Subsystem<RewardsLink>() : nullptr;
}

// Anchors the rect to its parent's centre first, so that the position is an offset from there
// whatever anchors the builder gave it.
void Place(engine::RectTransform& rect, engine::Vector2 at) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.set_anchoredPosition(at);
}

}  // namespace

// Answers false when the engine or the user data is missing, so a reward is never offered without
// a record to judge it by.
bool PopupDailyReward::IsClaimable() {
    const RewardsLink* link = Link();
    const GameData* data = link ? link->Data() : nullptr;
    return data && DailyRewardRules::IsClaimable(link->Now(), data->user.lastDailyRewardClaimTime);
}

// Depends on the current time alone, not on the last claim. Without a link the system clock stands
// in.
int PopupDailyReward::GetRemainTime() {
    const RewardsLink* link = Link();
    return DailyRewardRules::RemainSeconds(link ? link->Now() : engine::Clock::System().Now());
}

PopupDailyReward* PopupDailyReward::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupDailyReward*>(gui->NewPanel(UiPanelType::PopupDailyReward));
    // Assigned before the null check, so after a failed creation Instance does not keep pointing
    // to an older popup.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void PopupDailyReward::OnDisappear() {
    UIPanel::OnDisappear();
    // Clears the reference only if it is still this popup; a newer one may have taken it over in
    // Show.
    if (Instance.get() == this) Instance = nullptr;
}

void PopupDailyReward::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (EventGlobalManager* hub = Evm()) hub->OnEverySecondTick.AddListener(this, &PopupDailyReward::UpdateTimer);
}

void PopupDailyReward::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    // Leaving uses HubGuard::Existing, where joining uses Evm(), and skips the removal if that
    // gives no hub.
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &PopupDailyReward::UpdateTimer);
}

void PopupDailyReward::Init() {
    const RewardsLink& link = engine().Subsystem<RewardsLink>();
    const GameData* data = link.Data();
    const ConfigManager* cfg = ConfigManager::Instance();
    // Without data or config the cells keep what they had, but the headers and statuses are still
    // refreshed below.
    if (data && cfg) {
        const std::vector<DailyRewardRules::Cell> cells = DailyRewardRules::PlanCells(
            cfg->gameCfg.extraFeatureConfig.dailyRewardCoinRewardValues, cfg->gameCfg.gunSkinConfigGroup, data->user);
        // One callback serves all the cells. It holds a Ref, so a claim that reports back after
        // the popup has gone is ignored.
        const engine::Ref<PopupDailyReward> self(this);
        auto onClaim = [self] {
            if (PopupDailyReward* popup = self.get()) popup->OnClaimed();
        };
        // Stops at the shorter list, so a plan with fewer cells than the layout, or more, never
        // reads past an end.
        for (std::size_t i = 0; i < dailyRewardItems.size() && i < cells.size(); ++i) {
            DailyRewardItem* item = dailyRewardItems[i].get();
            if (!item) continue;
            const DailyRewardRules::Cell& cell = cells[i];
            // A gift cell whose skin is not found in the config falls through to InitCoin and
            // shows the cell's coin value instead.
            const std::optional<GunSkinConfig> skin =
                cell.type == RewardType::Gift ? cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(cell.skin) : std::nullopt;
            if (skin)
                item->InitGift(*skin, onClaim);
            else
                item->InitCoin(cell.coinValue, onClaim);
        }
    }
    UpdateTimer();
}

void PopupDailyReward::UpdateTimer() {
    const GameData* data = engine().Subsystem<RewardsLink>().Data();
    // Despite the name, true means that a reward is waiting to be claimed, not that the player has
    // to wait. It picks the header, and the countdown is written only when it is false.
    const bool waiting = IsClaimable();
    const int day = DailyRewardRules::CycleDay(data ? data->user.dailyRewardClaimedCount : 0);
    if (engine::GameObject* header = claimable.get()) header->SetActive(waiting);
    if (engine::GameObject* header = notClaimable.get()) header->SetActive(!waiting);
    if (!waiting)
        if (engine::Text* text = timer.get()) text->set_text(Utils::ToTimeFormat(GetRemainTime()));
    // Goes over every cell on each call, so when the countdown ends with the popup open, the new
    // day becomes claimable without a reopening. The index passed on counts from 0, while the
    // cells were created with day numbers from 1.
    for (std::size_t i = 0; i < dailyRewardItems.size(); ++i)
        if (DailyRewardItem* item = dailyRewardItems[i].get())
            item->SetStatus(DailyRewardRules::StatusOf(static_cast<int>(i), day, waiting));
}

// Both refreshes read the user record, so the cell must have stored the claim before it calls
// back. Init plans the cells again from the changed record, then the popup closes.
void PopupDailyReward::OnClaimed() {
    UpdateTimer();
    Init();
    Close();
}

void PopupDailyReward::SkipDay() {
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    // The callback keeps the engine and not the popup, since it must be able to change and save
    // the record without one.
    engine::Engine* e = &engine();
    // The reward may come after the popup closed: it still counts, once.
    ads->ShowRewardedAds(kSkipPlacement, [e] {
        const RewardsLink& link = e->Subsystem<RewardsLink>();
        GameData* data = link.Data();
        if (!data) return;
        // The earliest possible time puts the last claim far in the past. The claim count is left
        // alone, so the skip shortens the wait without moving the player along the cycle.
        data->user.lastDailyRewardClaimTime = engine::DateTime::MinValue();
        link.Save("daily skip");
        // Looks the popup up again through Instance: it may be closed by now, or be a different
        // one opened during the ad.
        if (PopupDailyReward* popup = Instance.get()) popup->UpdateTimer();
    });
}

Prefab PopupDailyReward::Layout() {
    return Prefab("PopupDailyReward", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupDailyReward", "DAILY REWARD", {960.0f, 1420.0f});
        engine::Transform& content = frame.content->transform();
        PopupDailyReward& panel = frame.root->AddComponent<PopupDailyReward>();

        // Header: a call to claim, or the wait with the skip button.
        engine::GameObject& ready = engine::UIBuilder::CreateRect(content, "Claimable").gameObject();
        Place(*ready.GetComponent<engine::RectTransform>(), {0.0f, 520.0f});
        engine::Text& readyText =
            UiLook::Label(ready.transform(), "Text", "Your reward is ready!", 54, UiLook::kTextDark);
        readyText.rectTransform()->set_sizeDelta({860.0f, 80.0f});
        panel.claimable = &ready;

        engine::GameObject& wait = engine::UIBuilder::CreateRect(content, "NotClaimable").gameObject();
        // Sits at the same spot as the ready header; UpdateTimer keeps exactly one of the two
        // visible.
        Place(*wait.GetComponent<engine::RectTransform>(), {0.0f, 520.0f});
        engine::Text& waitText = UiLook::Label(wait.transform(), "Text", "Next reward in", 44, UiLook::kTextDark);
        waitText.rectTransform()->set_sizeDelta({460.0f, 60.0f});
        waitText.rectTransform()->set_anchoredPosition({-150.0f, 40.0f});
        engine::Text& time = UiLook::Label(wait.transform(), "Timer", "00:00:00", 60, UiLook::kScreenBar);
        time.rectTransform()->set_sizeDelta({460.0f, 80.0f});
        time.rectTransform()->set_anchoredPosition({-150.0f, -30.0f});
        panel.timer = &time;
        panel.notClaimable = &wait;

        // Days 1-6 in two rows of three, day 7 wide below.
        constexpr float kColumn = 280.0f;
        constexpr float kRow1 = 235.0f;
        constexpr float kRow2 = -95.0f;
        constexpr float kRow3 = -400.0f;
        for (int i = 0; i < DailyRewardRules::kCells; ++i) {
            const bool last = i == DailyRewardRules::kCells - 1;
            DailyRewardItem& item = DailyRewardItem::Create(content, i + 1, last);
            // The last cell is centred on its own row. For the others i % 3 - 1 gives the column:
            // day 5 has i = 4, so it stands at x 0 in the second row, and day 6 at x 280.
            const engine::Vector2 at =
                last ? engine::Vector2{0.0f, kRow3}
                     : engine::Vector2{kColumn * static_cast<float>(i % 3 - 1), i < 3 ? kRow1 : kRow2};
            Place(*item.gameObject().GetComponent<engine::RectTransform>(), at);
            // The glow gets the cell's full position rather than a zero offset, so the two have to
            // be moved together.
            if (engine::GameObject* glow = item.claimable.get())
                Place(*glow->GetComponent<engine::RectTransform>(), at);
            panel.dailyRewardItems.emplace_back(&item);
        }

        // A child of the waiting header, so it disappears with it as soon as a reward is ready.
        QoButton& skip = QoButton::Create(wait.transform(), "SkipButton", "SKIP", {300.0f, 110.0f}, kVideoButton);
        Place(*skip.gameObject().GetComponent<engine::RectTransform>(), {250.0f, 5.0f});
        // The label is found by its object name; if there is none, the button keeps its default
        // look. Moving the text 30 to the right makes room for the video icon at -90.
        if (engine::Transform* label = skip.transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) {
                text->set_fontSize(46);
                text->rectTransform()->set_anchoredPosition({30.0f, 0.0f});
            }
        engine::Image& video = engine::UIBuilder::CreateImage(
            skip.transform(), "Video", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128), UiLook::kTextLight);
        // Lets a tap on the icon pass to the button beneath it.
        video.set_raycastTarget(false);
        video.rectTransform()->set_sizeDelta({70.0f, 70.0f});
        video.rectTransform()->set_anchoredPosition({-90.0f, 0.0f});
        panel.skipButton = &skip;

        frame.Attach(panel);
        skip.onClick.AddListener(&panel, &PopupDailyReward::SkipDay);
        return *frame.root;
    });
}

}  // namespace game
