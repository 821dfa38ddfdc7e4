#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

class ExtraFeatureConfig;

// One row of the leaderboard (also the player's own): a rank on the configured
// rank-to-score curve, raised by how far the curve has risen.
class RankItem : public QoBehaviour {
public:
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> scoreText;
    int rank = 0;
    int score = 0;

    // The row's names for other players; none: the row shows no name.
    std::shared_ptr<const std::vector<std::string>> names;
    // The player's name, for the player's own row.
    std::string playerName;

    // A rank of 0 or below leaves the row in place but fully transparent.
    void InitByRank(int initRank, int scoreOffset, bool isPlayer);
    void InitByScore(int initScore, int scoreOffset, bool isPlayer);
    // The row's curves from `features`, raised by `scoreOffset`.
    void UpdateCurves(const ExtraFeatureConfig& features, int scoreOffset);
    int RankToScore(int r) const;
    int ScoreToRank(int s) const;
    // Another player pushed to rank `r`: the row keeps its name and score.
    void ShowRank(int r);
    // Grows the row, counts rank and score to those of `updatedScore`, shrinks
    // it back, then `onComplete`. The rank and score fields keep their values.
    void UpdateRank(int updatedScore, float duration, float scaleDuration, std::function<void()> onComplete);

    // The row template ("RankItem"); `player` gives it the player's colours.
    static Prefab Layout(bool player);

private:
    void UpdateCurves(int scoreOffset);
    void ShowTexts(bool isPlayer);

    engine::AnimationCurve _rankToScoreCurve;
    engine::AnimationCurve _scoreToRankCurve;
    float _noise = 1.054321f;
};

}  // namespace game
