/*
 * Picks the one button to tap on a reward popup or on the lobby and leaves the tap itself to the
 * hand. TapPopup learns the popup's kind by trying casts in turn; false means that no tap was
 * booked, whatever the reason. The online and offline popups share TapClaim, which chooses between
 * their two claim buttons.
 */
#include "game/bot/AutoPlayerRewards.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "game/bot/AutoPlayerHand.h"
#include "game/data/UserData.h"
#include "game/progression/MainScreen.h"
#include "game/rewards/DailyRewardItem.h"
#include "game/rewards/OnlineRewardButton.h"
#include "game/rewards/PopupDailyReward.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/PopupOnlineReward.h"
#include "game/services/AdManager.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

bool AdReady() {
    AdManager* ads = AdManager::Instance();
    // Without an ad manager no ad counts as ready, so the claim goes to the plain button.
    return ads && ads->IsRewardAdReady();
}

// The ad button when an ad is ready, the plain one otherwise (or when the ad one cannot be reached).
bool TapClaim(AutoPlayerHand& hand, QoButton* plain, QoButton* ads) {
    if (AdReady() && hand.TapButton(ads)) return true;
    return hand.TapButton(plain);
}

}  // namespace

bool AutoPlayerRewards::TapPopup(UIPanel& popup, AutoPlayerHand& hand) {
    if (auto* daily = dynamic_cast<PopupDailyReward*>(&popup)) {
        // The first claimable item decides the result: when its button cannot be tapped, no later
        // item is tried.
        for (const auto& item : daily->dailyRewardItems)
            if (item && item->status() == DailyRewardItem::Status::Claimable) return hand.TapButton(item->button.get());
        return false;
    }
    if (auto* online = dynamic_cast<PopupOnlineReward*>(&popup)) {
        if (!online->claimable()) return false;
        return TapClaim(hand, online->claimButton.get(), online->claimAdsButton.get());
    }
    if (auto* offline = dynamic_cast<PopupOfflineReward*>(&popup))
        return TapClaim(hand, offline->claimButton.get(), offline->claimAdsButton.get());
    return false;
}

bool AutoPlayerRewards::OnMainScreen(MainScreen& screen, AutoPlayerHand& hand) {
    // Only a negative remaining time lets the tap through; at exactly 0 the bot still waits.
    if (PopupOnlineReward::GetRemainTime() >= 0) return false;
    OnlineRewardButton* button = screen.onlineRewardButton.get();
    if (!button) return false;
    return hand.TapButton(button->gameObject().GetComponent<QoButton>());
}

std::string AutoPlayerRewards::SummaryFields(const UserData& user) {
    // An entry can be present with a false flag, so the true ones are counted, not the size of the
    // map: one true and one false entry give skins=1.
    const auto owned = std::count_if(user.gunSkinUnlockedMap.begin(), user.gunSkinUnlockedMap.end(),
                                     [](const auto& entry) { return entry.second; });
    std::ostringstream out;
    out << " daily=" << user.dailyRewardClaimedCount << " skins=" << owned;
    return out.str();
}

}  // namespace game
