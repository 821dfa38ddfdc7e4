/*
 * Runs the leaderboard panel after a level: it spawns rows around the player's rank, waits, then
 * adds the level's score and animates the climb. Show leads to Init, which builds the board from
 * the score before the level; a delayed UpdateRank adds the points, and AfterClimb settles the
 * tier, the reward and the buttons. A watched ad can send control back to Init with the missing
 * points. _climbPending marks a score not yet added, and _generation turns delayed calls from an
 * earlier Init or a closed panel into no-ops.
 */
#include "game/rewards/PopupLeaderboard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/JsonValue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Clock.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/rewards/RankItem.h"
#include "game/rewards/RewardGrant.h"
#include "game/rewards/TierReward.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kScaleDuration = 0.3f;
constexpr float kClimbDuration = 1.0f;
constexpr float kPulseScale = 1.05f;
constexpr float kPulseTime = 0.15f;
// Tiers from the lowest up take these colours, the last repeating.
constexpr engine::Color kTierColors[] = {
    {0.8f, 0.5f, 0.25f},   {0.75f, 0.78f, 0.82f}, {1.0f, 0.8f, 0.2f},
    {0.55f, 0.85f, 0.85f}, {0.45f, 0.7f, 1.0f},   {0.75f, 0.4f, 0.95f},
};

// Null when there is no ConfigManager, so callers test the result before they read tiers, names or
// the absence settings.
const ExtraFeatureConfig* Features() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? &cfg->gameCfg.extraFeatureConfig : nullptr;
}

// Takes the time from the environment's clock when there is one and falls back to the engine's own
// clock otherwise.
engine::DateTime Now() {
    const GameEnvironment* env = GameEnvironment::Current();
    return env ? env->Clock().Now() : engine::DateTime::Now();
}

// The colour index is the number of tiers with a lower requirement, so the order of the config
// list does not matter. A tier with two tiers below it gets index 2, the third colour; from index
// 5 upward the last colour repeats.
engine::Color TierColor(const TierConfig& tier) {
    const ExtraFeatureConfig* features = Features();
    int below = 0;
    if (features)
        for (const TierConfig& t : features->tierConfigs)
            if (t.scoreRequire < tier.scoreRequire) ++below;
    return kTierColors[std::min<std::size_t>(static_cast<std::size_t>(below), std::size(kTierColors) - 1)];
}

void Pulse(engine::Transform& t) {
    // A pulse cut off halfway would leave the scale above one, and the next one would swing back
    // to that wrong size. Killing the tween and resetting the scale first gives each pulse the
    // same start; its two yoyo loops go up and back in 0.3 seconds.
    engine::DOKill(t);
    t.set_localScale(engine::Vector3::one());
    engine::DOScale(t, kPulseScale, kPulseTime).SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace

// Returns null without a GUIManager or when the panel can't be made or has another type. Instance
// is assigned before that test, so after a failed attempt it holds null and not an earlier panel.
PopupLeaderboard* PopupLeaderboard::Show(int lvScore) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupLeaderboard*>(gui->NewPanel(UiPanelType::PopupLeaderboard));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(lvScore);
    return panel;
}

void PopupLeaderboard::OnDisappear() {
    // Taken down before the climb: the level's score is still the player's.
    if (_climbPending) {
        // The flag is cleared together with adding the score, so the same points can't be added a
        // second time by UpdateRank.
        _climbPending = false;
        if (GameManager* gm = GameManager::Instance()) {
            gm->data.user.score += _levelScore;
            RewardGrant::Save("a leaderboard score");
        }
    }
    // Delayed calls carry the generation they were made in; raising it here stops a waiting climb,
    // AfterClimb or refuse button from acting on a panel that has gone.
    ++_generation;
    UIPanel::OnDisappear();
    Instance = nullptr;
}

// Counts whole intervals past the minimum. With 7500 seconds away, a minimum of 3600, an interval
// of 600 and an offset of 2, 3900 / 600 gives 6 steps and a result of 12. The arithmetic is 64-bit
// and the result is capped at INT32_MAX before it is narrowed.
int PopupLeaderboard::AbsenceDrop(long long seconds, int minSeconds, int interval, int offset) {
    // A zero interval would divide by zero below.
    if (interval == 0) return 0;
    const long long steps = (seconds - minSeconds) / interval;
    const long long drop = steps * offset;
    return drop >= 1 ? static_cast<int>(std::min<long long>(drop, INT32_MAX)) : 0;
}

// Ranks count downward as the player improves, so a climb has target below current. Two ranks of
// margin are added on both ends; from 10 to 8 the result is 6 to 12. With a target of 1 the margin
// reaches 0 and -1, so callers must cope with ranks below 1.
std::vector<int> PopupLeaderboard::RowRanks(int current, int target) {
    std::vector<int> ranks{target - 2, target - 1};
    const int d = current - target;
    if (d < 16) {
        for (int r = target; r <= current; ++r) ranks.push_back(r);
    } else {
        // A long climb gets full rows only near its ends and ten samples between them, which
        // bounds the number of rows. From 50 to 20 the samples are 20, 23, 25, 28, 31, 34, 36, 39,
        // 42 and 45, next to 20 to 22 and 48 to 50.
        for (int r = target; r <= target + 2; ++r) ranks.push_back(r);
        for (int k = 0; k < 10; ++k)
            ranks.push_back(target + static_cast<int>(std::nearbyint(static_cast<float>(k * d) / 11.0f)));
        for (int r = current - 2; r <= current; ++r) ranks.push_back(r);
    }
    ranks.push_back(current + 1);
    ranks.push_back(current + 2);
    // The player's row stands even when the score falls. The first samples land on ranks
    // already spawned: one row per rank keeps the board in order.
    ranks.push_back(current);
    // std::unique drops only neighbouring equals, so the sort has to come first.
    std::sort(ranks.begin(), ranks.end());
    ranks.erase(std::unique(ranks.begin(), ranks.end()), ranks.end());
    return ranks;
}

// Parses the configured JSON once per panel and hands the same list to the rows by shared pointer.
// The expected form is an object with a "names" array; entries that aren't strings are skipped.
std::shared_ptr<const std::vector<std::string>> PopupLeaderboard::Names() {
    if (_names) return _names;
    auto names = std::make_shared<std::vector<std::string>>();
    if (const ExtraFeatureConfig* features = Features(); features && !features->nameList.empty()) {
        try {
            const engine::JsonValue root = engine::JsonValue::Parse(features->nameList);
            if (const engine::JsonValue* list = root.Find("names"); list && list->isArray())
                for (const engine::JsonValue& n : list->AsArray())
                    if (n.isString()) names->push_back(n.AsString());
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[PopupLeaderboard] the names list is unreadable: ") + e.what());
        }
    }
    // The result is kept even when it is empty or the text was unreadable, so a bad list is parsed
    // and logged once and not on each rebuild.
    _names = names;
    return _names;
}

void PopupLeaderboard::Init(int lvScore) {
    GameManager* gm = GameManager::Instance();
    const ExtraFeatureConfig* features = Features();
    if (!gm || !features) return;
    UserData& user = gm->data.user;
    // A board rebuilt before its climb (the points bought with an ad) keeps the earlier score.
    if (_climbPending) user.score += _levelScore;
    // A climb still waiting from an earlier Init now carries an old generation and will not run
    // beside the new one.
    ++_generation;
    for (QoButton* b : {continueButton.get(), addRankButton.get(), refuseAddRankButton.get()})
        if (b) b->Hide(true);
    // Runs while user.score still excludes the level's points, which stores the starting tier that
    // AfterClimb compares against. The returned flag is ignored here because the first call goes
    // from no tier to some tier and would count as a change.
    UpdateTier();
    UpdateTierReward();
    _rankItems.clear();
    _playerRow = nullptr;
    _levelScore = lvScore;

    // Time away is measured from the last stored moment, and that moment is then moved to now. A
    // second Init after an ad therefore counts just the time since the first and doesn't apply the
    // same absence twice.
    const engine::DateTime now = Now();
    const long long seconds = (now.ticks() - user.lastTimeLogOut.ticks()) / engine::DateTime::kTicksPerSecond;
    const int drop = AbsenceDrop(seconds, features->minDecreaseRankOfflineTime, features->decreaseRankTimeInterval,
                                 features->decreaseRankScoreOffset);
    if (drop >= 1) user.totalScoreOffset += drop;
    user.lastTimeLogOut = now;
    // Set before the early return below: if the player's row is missing and no climb gets
    // scheduled, OnDisappear still finds the flag and adds the score.
    _climbPending = true;
    RewardGrant::Save("the leaderboard's opening");

    RankItem* player = playerRank.get();
    if (!player) return;
    player->playerName = user.name.value_or(std::string());
    // Has to come after the absence offset is raised and before player->rank is read, since the
    // starting rank depends on both the score and the offset.
    player->InitByScore(user.score, user.totalScoreOffset, true);

    engine::Transform* container = rankItemContainer.get();
    if (container) {
        // The list is copied because detaching a child changes the container's own list during the
        // loop. Detaching before Destroy also takes the old rows out of the container at once, so
        // the layout rebuild below sees just the new ones.
        const std::vector<engine::Transform*> old = container->children();
        for (engine::Transform* child : old) {
            child->SetParent(nullptr, false);
            engine().Destroy(child->gameObject());
        }
    }
    // Both ranks come from the same curve: current from the score without the level's points,
    // target from the score with them.
    const int current = player->rank;
    const int target = player->ScoreToRank(user.score + lvScore);
    const std::shared_ptr<const std::vector<std::string>> names = Names();
    for (int r : RowRanks(current, target)) {
        const bool mine = r == current;
        engine::GameObject* made = (mine ? playerRowPrefab : rankItemPrefab).Instantiate(engine());
        RankItem* row = made ? made->GetComponent<RankItem>() : nullptr;
        if (!row) continue;
        // Rows are parented and stored in _rankItems in the same rising order. MovePlayerRow
        // relies on this when it uses a position in _rankItems as a sibling index.
        if (container) made->transform().SetParent(container, false);
        if (mine) {
            row->playerName = player->playerName;
            row->InitByScore(user.score, user.totalScoreOffset, true);
            _playerRow = row;
        } else {
            row->names = names;
            row->InitByRank(r, user.totalScoreOffset, false);
        }
        _rankItems.emplace_back(row);
    }

    if (container && scrollRect)
        if (auto* rect = container->gameObject().GetComponent<engine::RectTransform>()) {
            // The new rows have no final positions until the layout has run, so it is forced here;
            // otherwise the snap to the player's row would aim at stale coordinates.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            for (auto& row : _rankItems)
                if (row && row->rank == current) {
                    Utils::SnapToCentre(*scrollRect, *row->gameObject().GetComponent<engine::RectTransform>());
                    break;
                }
        }

    // The callback holds a reference and the generation instead of a bare pointer, so it can tell
    // when the panel is gone or has been rebuilt during the delay.
    const engine::Ref<PopupLeaderboard> self(this);
    const int generation = _generation;
    engine().tweens().DelayedCall(kClimbDelay, [self, generation] {
        if (PopupLeaderboard* p = self.get(); p && p->_generation == generation) p->UpdateRank();
    });
}

void PopupLeaderboard::UpdateRank() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !_climbPending) return;
    // The pending state passes directly into the climbing state, so climbing() stays true from
    // Init until AfterClimb and AddRank stays blocked for that whole time.
    _climbPending = false;
    _climbing = true;
    UserData& user = gm->data.user;
    user.score += _levelScore;
    // Saved before the animation starts, so closing the panel in mid-climb loses nothing.
    // OnDisappear then finds _climbPending clear and doesn't add the points again.
    RewardGrant::Save("a leaderboard score");

    RankItem* player = playerRank.get();
    if (player) player->UpdateRank(user.score, kClimbDuration, kScaleDuration, {});
    const int newRank = player ? player->ScoreToRank(user.score) : 1;
    if (RankItem* mine = _playerRow.get()) {
        mine->UpdateRank(user.score, kClimbDuration, kScaleDuration, {});
        MovePlayerRow(newRank, user.score);
        // The scroll below aims at the row's new place.
        if (engine::Transform* container = rankItemContainer.get())
            if (auto* rect = container->gameObject().GetComponent<engine::RectTransform>())
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    const engine::Ref<PopupLeaderboard> self(this);
    const int generation = _generation;
    // Both ways of finishing below, the scroll and the plain delay, end in this callback, so the
    // tier and the buttons are settled even when there is no row to scroll to.
    auto done = [self, generation] {
        if (PopupLeaderboard* p = self.get(); p && p->_generation == generation) p->AfterClimb();
    };
    // MovePlayerRow has already shifted the rows it passed, so the player's row is the one that
    // holds newRank by now.
    engine::RectTransform* to = nullptr;
    for (auto& row : _rankItems)
        if (row && row->rank == newRank) {
            to = row->gameObject().GetComponent<engine::RectTransform>();
            break;
        }
    // Without a scroll the delay equals the climb plus the scale step, 1.0 + 0.3 seconds, which
    // keeps AfterClimb from cutting into the running count.
    if (to && scrollRect)
        Utils::SnapToCentre(*scrollRect, *to, kClimbDuration, kScaleDuration, done);
    else
        engine().tweens().DelayedCall(kClimbDuration + kScaleDuration, done);
}

// Works in three steps: shift the ranks of the passed rows, give the player's row its new values,
// then reorder the list and the siblings. Climbing from 10 to 8, the rows 8 and 9 become 9 and 10,
// and the player takes 8. A fall shifts the rows the other way.
void PopupLeaderboard::MovePlayerRow(int newRank, int newScore) {
    RankItem* mine = _playerRow.get();
    if (!mine) return;
    const int from = mine->rank;
    // Rows of rank 0 hold the places above rank 1 and never move.
    for (auto& ref : _rankItems) {
        RankItem* row = ref.get();
        if (!row || row == mine || row->rank < 1) continue;
        if (newRank <= row->rank && row->rank < from)
            row->ShowRank(row->rank + 1);
        else if (from < row->rank && row->rank <= newRank)
            row->ShowRank(row->rank - 1);
    }
    // The count runs from the old values the row captured; these are what it ends on.
    mine->rank = newRank;
    mine->score = newScore;
    const auto at = std::find_if(_rankItems.begin(), _rankItems.end(),
                                 [mine](const engine::Ref<RankItem>& r) { return r.get() == mine; });
    if (at == _rankItems.end()) return;
    // The reference is copied out before the erase, because the iterator is no longer valid
    // afterwards.
    const engine::Ref<RankItem> moved = *at;
    _rankItems.erase(at);
    const auto before = std::find_if(_rankItems.begin(), _rankItems.end(),
                                     [newRank](const engine::Ref<RankItem>& r) { return r && r->rank > newRank; });
    // The index is taken before the insert, which may invalidate the iterator. With 6, 7, 9, 10,
    // 11 and 12 left and a new rank of 8, the first higher rank is 9, so the row goes in at index
    // 2.
    const auto index = before - _rankItems.begin();
    _rankItems.insert(before, moved);
    mine->transform().SetSiblingIndex(static_cast<int>(index));
}

void PopupLeaderboard::AfterClimb() {
    // Cleared first, so that AddRank accepts the tap on the button this method may show.
    _climbing = false;
    const GameManager* gm = GameManager::Instance();
    const int score = gm ? gm->data.user.score : 0;
    if (UpdateTier()) {
        if (engine::Image* icon = tierIcon.get()) Pulse(icon->transform());
        if (engine::Text* label = tierLabel.get()) Pulse(label->transform());
        // The reward widget still shows the prize of the tier just reached, set up by Init. It
        // must be claimed before UpdateTierReward replaces it with the prize of the following
        // tier.
        if (TierReward* reward = tierReward.get()) reward->ClaimReward();
        UpdateTierReward();
        // The board must still let the player on.
        if (QoButton* b = continueButton.get()) b->Show();
        return;
    }
    // GetTierConfig sets a next tier only when its requirement is above the score, so the
    // difference is at least 1. With 500 required and a score of 493, the button offers "+7
    // scores". The continue button stays hidden in this branch; the delayed refuse button is the
    // way out without an ad.
    if (_nextTierConfig && _nextTierConfig->scoreRequire - score <= MaximumRankDiffToOfferNextTier) {
        const int missing = _nextTierConfig->scoreRequire - score;
        if (QoButton* b = addRankButton.get()) b->Show();
        if (engine::Text* label = addRankLabel.get()) {
            std::string text = kAddRankText;
            text.replace(text.find("{0}"), 3, std::to_string(missing));
            label->set_text(text);
        }
        const engine::Ref<PopupLeaderboard> self(this);
        // If the ad is taken before the delay ends, Init raises the generation and the refuse
        // button doesn't appear over the new climb.
        const int generation = _generation;
        engine().tweens().DelayedCall(
            kRefuseDelay,
            [self, generation] {
                PopupLeaderboard* p = self.get();
                if (p && p->_generation == generation)
                    if (QoButton* b = p->refuseAddRankButton.get()) b->Show();
            },
            true);
        return;
    }
    if (QoButton* b = continueButton.get()) b->Show();
}

// Finds the current tier and the one above it from the saved score. Without any tiers it clears
// both and reports the top, so UpdateTier hides the upper limit and UpdateTierReward hides the
// badge.
bool PopupLeaderboard::GetTierConfig() {
    const ExtraFeatureConfig* features = Features();
    const GameManager* gm = GameManager::Instance();
    _nextTierConfig.reset();
    if (!features || features->tierConfigs.empty()) {
        _currentTierConfig.reset();
        return true;
    }
    // Sorted from the highest requirement down, so the first tier the score satisfies is the
    // current one and its predecessor is the next. With tiers at 0, 100 and 300 and a score of
    // 150, 100 is current and 300 is next. The config's own list is left untouched.
    std::vector<TierConfig> sorted = features->tierConfigs;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TierConfig& x, const TierConfig& y) { return x.scoreRequire > y.scoreRequire; });
    _currentTierConfig = sorted.front();
    const int score = gm ? gm->data.user.score : 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].scoreRequire > score) continue;
        _currentTierConfig = sorted[i];
        if (i == 0) return true;
        _nextTierConfig = sorted[i - 1];
        return false;
    }
    return true;
}

bool PopupLeaderboard::UpdateTier() {
    // Copied before GetTierConfig overwrites it; the comparison at the end needs the earlier
    // value.
    const std::optional<TierConfig> old = _currentTierConfig;
    const bool top = GetTierConfig();
    // In the top tier there is no upper limit, so the dash and the maximum are hidden and the
    // minimum is written with a leading ">".
    for (auto& o : maxScores)
        if (engine::GameObject* go = o.get()) go->SetActive(!top);
    if (_currentTierConfig) {
        if (engine::Text* t = tierMinScoreLabel.get())
            t->set_text((top ? ">" : "") + Utils::ToFormatString(_currentTierConfig->scoreRequire));
        if (engine::Image* icon = tierIcon.get()) icon->set_color(TierColor(*_currentTierConfig));
        if (engine::Text* t = tierLabel.get()) t->set_text(_currentTierConfig->tierName + " Tier");
    }
    if (!top && _nextTierConfig)
        if (engine::Text* t = tierMaxScoreLabel.get())
            t->set_text(Utils::ToFormatString(_nextTierConfig->scoreRequire));
    return old != _currentTierConfig;
}

// Reads the _nextTierConfig left by UpdateTier, so it has to be called after it.
void PopupLeaderboard::UpdateTierReward() {
    engine::GameObject* badge = nextTierReward.get();
    if (!_nextTierConfig) {
        if (badge) badge->SetActive(false);
        return;
    }
    if (badge) badge->SetActive(true);
    if (TierReward* reward = tierReward.get()) {
        if (_nextTierConfig->rewardType == RewardType::Gift)
            reward->InitGift();
        else
            reward->InitCoin(_nextTierConfig->coinRewardValue);
    }
}

void PopupLeaderboard::AddRank() {
    const GameManager* gm = GameManager::Instance();
    // Starting another Init during a climb would mix two scores, so both climb states block the
    // offer.
    if (!gm || !_nextTierConfig || _climbPending || _climbing) return;
    const int missing = _nextTierConfig->scoreRequire - gm->data.user.score;
    if (missing <= 0 || missing > MaximumRankDiffToOfferNextTier) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<PopupLeaderboard> self(this);
    // The amount is fixed when the button is tapped. The ad may finish much later, so the panel is
    // checked again and must still be active before Init starts a second climb with exactly the
    // missing points.
    ads->ShowRewardedAds(kAdPlacement, [self, missing] {
        if (PopupLeaderboard* p = self.get(); p && p->gameObject().activeInHierarchy()) p->Init(missing);
    });
}

Prefab PopupLeaderboard::Layout() {
    return Prefab("PopupLeaderboard", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupLeaderboard", "LEADERBOARD", {980.0f, 1640.0f});
        engine::Transform& content = frame.content->transform();
        PopupLeaderboard& panel = frame.root->AddComponent<PopupLeaderboard>();
        // The board is left through its own buttons, once the climb has shown.
        if (frame.closeButton) frame.closeButton->gameObject().SetActive(false);

        // Tier header: icon, name, the score band and the next tier's reward.
        engine::Image& header = UiLook::RoundedBox(content, "TierHeader", {880.0f, 260.0f}, UiLook::kTrack, 40);
        header.set_raycastTarget(false);
        header.rectTransform()->set_anchoredPosition({0.0f, 560.0f});
        engine::Image& icon =
            engine::UIBuilder::CreateImage(header.transform(), "TierIcon",
                                           sprites.IconSprite(engine::SpriteFactory::Icon::Star, 128), UiLook::kAccent);
        icon.set_raycastTarget(false);
        icon.rectTransform()->set_sizeDelta({150.0f, 150.0f});
        icon.rectTransform()->set_anchoredPosition({-340.0f, 20.0f});
        engine::Text& tierName = UiLook::Label(header.transform(), "TierLabel", "", 58, UiLook::kTextLight);
        tierName.rectTransform()->set_sizeDelta({420.0f, 80.0f});
        tierName.rectTransform()->set_anchoredPosition({-40.0f, 60.0f});
        engine::Text& minScore = UiLook::Label(header.transform(), "TierMinScore", "", 40, UiLook::kAccent);
        minScore.rectTransform()->set_sizeDelta({200.0f, 60.0f});
        minScore.rectTransform()->set_anchoredPosition({-150.0f, -40.0f});
        engine::Text& dash = UiLook::Label(header.transform(), "MaxScoresDash", "-", 40, UiLook::kAccent);
        dash.rectTransform()->set_sizeDelta({60.0f, 60.0f});
        dash.rectTransform()->set_anchoredPosition({-40.0f, -40.0f});
        engine::Text& maxScore = UiLook::Label(header.transform(), "TierMaxScore", "", 40, UiLook::kAccent);
        maxScore.rectTransform()->set_sizeDelta({200.0f, 60.0f});
        maxScore.rectTransform()->set_anchoredPosition({70.0f, -40.0f});
        panel.tierIcon = &icon;
        panel.tierLabel = &tierName;
        panel.tierMinScoreLabel = &minScore;
        panel.tierMaxScoreLabel = &maxScore;
        // UpdateTier switches these as a group, so the dash disappears together with the maximum.
        panel.maxScores = {&dash.gameObject(), &maxScore.gameObject()};

        engine::RectTransform& next = engine::UIBuilder::CreateRect(header.transform(), "NextTierReward");
        next.set_sizeDelta({220.0f, 220.0f});
        next.set_anchoredPosition({330.0f, 0.0f});
        engine::Text& nextLabel = UiLook::Label(next.transform(), "NextLabel", "NEXT", 32, UiLook::kTextLight);
        nextLabel.rectTransform()->set_sizeDelta({200.0f, 40.0f});
        nextLabel.rectTransform()->set_anchoredPosition({0.0f, 90.0f});
        TierReward& reward = TierReward::Create(next.transform());
        reward.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -10.0f});
        // On the dark header the amount is written light, like the word above it.
        if (engine::Text* value = reward.valueLabel.get()) {
            value->set_color(UiLook::kTextLight);
            UiLook::Rim(*value);
        }
        panel.nextTierReward = &next.gameObject();
        panel.tierReward = &reward;

        // The rows around the player.
        engine::ScrollRect& scroll = engine::UIBuilder::CreateScrollView(content, "RankScroll", {880.0f, 760.0f});
        if (auto* back = scroll.gameObject().GetComponent<engine::Image>())
            back->set_color({0.36f, 0.24f, 0.14f, 0.12f});
        scroll.set_horizontal(false);
        scroll.set_vertical(true);
        scroll.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, 0.0f});
        engine::RectTransform* rows = scroll.content();
        if (rows) {
            // The group stacks the rows and the fitter grows the content to their total height,
            // which gives the scroll view its range. Widths are left to the rows.
            engine::VerticalLayoutGroup& layout = rows->gameObject().AddComponent<engine::VerticalLayoutGroup>();
            layout.set_spacing(8.0f);
            layout.set_childAlignment(engine::TextAnchor::UpperCenter);
            layout.set_childControlWidth(false);
            layout.set_childControlHeight(true);
            layout.set_childForceExpandWidth(false);
            layout.set_childForceExpandHeight(false);
            engine::ContentSizeFitter& fit = rows->gameObject().AddComponent<engine::ContentSizeFitter>();
            fit.set_verticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
            panel.rankItemContainer = &rows->transform();
        }
        panel.scrollRect = &scroll;
        // Init instantiates these two for each board: one for the other ranks, one for the
        // player's own row inside the list.
        panel.rankItemPrefab = RankItem::Layout(false);
        panel.playerRowPrefab = RankItem::Layout(true);

        // This copy is separate from the one in the scrolling list. It stays fixed below the list
        // and lives as long as the panel, and Init reads the starting rank from it.
        engine::GameObject* mine = RankItem::Layout(true).Instantiate(e);
        mine->transform().SetParent(&content, false);
        mine->GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -460.0f});
        panel.playerRank = mine->GetComponent<RankItem>();

        QoButton& go = QoButton::Create(content, "ContinueButton", "CONTINUE", {480.0f, 150.0f}, UiLook::kButton);
        go.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -640.0f});
        // Shares its position with the continue button; AfterClimb shows one of the two, so they
        // don't overlap.
        QoButton& add = QoButton::Create(content, "AddRankButton", "", {480.0f, 150.0f}, UiLook::kHeader);
        add.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -640.0f});
        if (engine::Transform* label = add.transform().Find("Label"))
            panel.addRankLabel = label->gameObject().GetComponent<engine::Text>();
        engine::Image& video = engine::UIBuilder::CreateImage(
            add.transform(), "VideoIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128),
            UiLook::kTextLight);
        video.set_raycastTarget(false);
        video.rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        video.rectTransform()->set_sizeDelta({80.0f, 80.0f});
        video.rectTransform()->set_anchoredPosition({70.0f, 0.0f});
        QoButton& refuse =
            QoButton::Create(content, "RefuseAddRankButton", "No, thanks", {300.0f, 90.0f}, UiLook::kPanelRim);
        refuse.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -760.0f});
        // No way out is offered until the climb has finished; AfterClimb brings back the buttons
        // that apply.
        for (QoButton* b : {&go, &add, &refuse}) b->gameObject().SetActive(false);
        panel.continueButton = &go;
        panel.addRankButton = &add;
        panel.refuseAddRankButton = &refuse;

        frame.Attach(panel);
        go.onClick.AddListener(&panel, &UIPanel::Close);
        refuse.onClick.AddListener(&panel, &UIPanel::Close);
        add.onClick.AddListener(&panel, &PopupLeaderboard::AddRank);
        return *frame.root;
    });
}

}  // namespace game
