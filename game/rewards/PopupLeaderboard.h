#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/TierConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;
class RankItem;
class TierReward;

// The simulated ranking after a won level: the rows around the player, the
// level's score added with an animated climb, the tier header, and the next
// tier's reward paid once when the climb crosses into it. Time away raises the
// whole curve. At most ten points short of the next tier, a rewarded ad offers
// the missing points. The score is saved the moment it is added.
class PopupLeaderboard : public UIPanel {
public:
    static inline engine::Ref<PopupLeaderboard> Instance;

    static constexpr int MaximumRankDiffToOfferNextTier = 10;
    static constexpr const char* kAdPlacement = "UpRankToNextTier";
    static constexpr const char* kAddRankText = "+{0} scores";
    static constexpr float kClimbDelay = 1.0f;
    static constexpr float kRefuseDelay = 2.0f;

    engine::Ref<engine::Image> tierIcon;
    engine::Ref<engine::Text> tierLabel;
    engine::Ref<engine::Text> tierMinScoreLabel;
    engine::Ref<engine::Text> tierMaxScoreLabel;
    std::vector<engine::Ref<engine::GameObject>> maxScores;
    engine::Ref<engine::GameObject> nextTierReward;
    engine::Ref<TierReward> tierReward;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Transform> rankItemContainer;
    engine::Ref<RankItem> playerRank;
    Prefab rankItemPrefab;
    // The player's own row among the others, in the player's colours.
    Prefab playerRowPrefab;
    engine::Ref<QoButton> continueButton;
    engine::Ref<QoButton> addRankButton;
    engine::Ref<engine::Text> addRankLabel;
    engine::Ref<QoButton> refuseAddRankButton;

    static PopupLeaderboard* Show(int lvScore);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupLeaderboard; }
    void OnDisappear() override;

    void Init(int lvScore);
    void UpdateRank();
    // True when the player is in the top tier.
    bool GetTierConfig();
    // True when the current tier changed.
    bool UpdateTier();
    void UpdateTierReward();
    void AddRank();

    // Curve rise for `seconds` away: steps of `interval` beyond `minSeconds`,
    // `offset` each (none for a zero interval or a negative step count).
    static int AbsenceDrop(long long seconds, int minSeconds, int interval, int offset);
    // The ranks of the rows spawned between the player's `current` rank and
    // the `target` rank the level's score reaches: strictly rising, each once,
    // `current` (the player's own row) always among them.
    static std::vector<int> RowRanks(int current, int target);

    const std::vector<engine::Ref<RankItem>>& rankItems() const { return _rankItems; }
    const std::optional<TierConfig>& currentTier() const { return _currentTierConfig; }
    const std::optional<TierConfig>& nextTier() const { return _nextTierConfig; }
    bool climbing() const { return _climbPending || _climbing; }

private:
    void AfterClimb();
    // Puts the player's row at `newRank` among the others; the rows it passes
    // move one rank the other way.
    void MovePlayerRow(int newRank, int newScore);
    std::shared_ptr<const std::vector<std::string>> Names();

    std::optional<TierConfig> _currentTierConfig;
    std::optional<TierConfig> _nextTierConfig;
    int _levelScore = 0;
    std::vector<engine::Ref<RankItem>> _rankItems;
    engine::Ref<RankItem> _playerRow;
    std::shared_ptr<const std::vector<std::string>> _names;
    // Init ran and UpdateRank has not added the score yet.
    bool _climbPending = false;
    bool _climbing = false;
    int _generation = 0;
};

}  // namespace game
