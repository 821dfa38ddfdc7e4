/*
 * Turns ranks into scores and back for a leaderboard row, writes them to the row's texts and
 * animates a change of score. An Init call comes first: it rebuilds both curves for the given
 * offset, derives the score from the rank or the rank from the score, and lets ShowTexts write the
 * result. UpdateRank then reads the curves and fields that call left behind. Layout builds the
 * object and wires the three text references, which are tested before each use.
 */
#include "game/rewards/RankItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/ExtraFeatureConfig.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// The smallest share of its size a player name shrinks to.
constexpr float kNameFitShare = 0.35f;

constexpr float kRowWidth = 820.0f;
constexpr float kRowHeight = 120.0f;
constexpr float kGrowScale = 1.1f;
constexpr engine::Color kRow{1.0f, 1.0f, 1.0f, 0.9f};
constexpr engine::Color kPlayerRow{1.0f, 0.84f, 0.3f};

std::string RankLabel(int r) { return "#" + Utils::ToFormatString(r); }

}  // namespace

// Starts from the configured keys on every call, so offsets do not add up. With an offset of 50 a
// key at rank 1 and score 100 becomes rank 1 and score 150, while a key at score 0 keeps its score
// and moves to the rank GetMaxRankAtZeroScore gives.
void RankItem::UpdateCurves(const ExtraFeatureConfig& features, int scoreOffset) {
    std::vector<engine::Keyframe> raised;
    for (engine::Keyframe key : features.rankToScoreCurve.keys()) {
        if (key.value > 0.0f)
            key.value += static_cast<float>(scoreOffset);
        else
            key.time = features.GetMaxRankAtZeroScore(scoreOffset);
        raised.emplace_back(key.time, key.value);
    }
    _rankToScoreCurve = engine::AnimationCurve(raised);
    Utils::SetCurveLinear(_rankToScoreCurve);
    std::vector<engine::Keyframe> swapped;
    // The inverse curve is the same keys with rank and score swapped. Both must be linear: smooth
    // curves through swapped keys would not be inverse to each other between the keys.
    for (const engine::Keyframe& key : _rankToScoreCurve.keys()) swapped.emplace_back(key.value, key.time);
    _scoreToRankCurve = engine::AnimationCurve(swapped);
    Utils::SetCurveLinear(_scoreToRankCurve);
}

// Without a ConfigManager the curves stay as they were.
void RankItem::UpdateCurves(int scoreOffset) {
    if (const ConfigManager* cfg = ConfigManager::Instance())
        UpdateCurves(cfg->gameCfg.extraFeatureConfig, scoreOffset);
}

// Reads the curve at r + 0.9 so that ScoreToRank, which rounds down, comes back to the same rank.
// If the curve gives 105.4321 at 5.9, rank 5 scores 105.4321 / 1.054321 = 100; score 100 times the
// noise looks up 105.4321 again, finds 5.9 and floors to 5.
int RankItem::RankToScore(int r) const {
    const float value = _rankToScoreCurve.Evaluate(static_cast<float>(r) + 0.9f) / _noise;
    return std::max(0, static_cast<int>(std::nearbyint(value)));
}

int RankItem::ScoreToRank(int s) const {
    const float value = _scoreToRankCurve.Evaluate(static_cast<float>(s) * _noise);
    return std::max(1, static_cast<int>(std::floor(value)));
}

void RankItem::InitByRank(int initRank, int scoreOffset, bool isPlayer) {
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (initRank <= 0) {
        // Only the alpha changes here; rank, score, texts and curves keep their former values.
        if (group) group->set_alpha(0.0f);
        return;
    }
    // The same row may have been made transparent by an earlier call.
    if (group) group->set_alpha(1.0f);
    UpdateCurves(scoreOffset);
    rank = initRank;
    score = RankToScore(initRank);
    ShowTexts(isPlayer);
}

void RankItem::InitByScore(int initScore, int scoreOffset, bool isPlayer) {
    if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>()) group->set_alpha(1.0f);
    UpdateCurves(scoreOffset);
    // The given score is kept exactly; only the rank is read from the curve, so several scores can
    // share one rank.
    score = initScore;
    rank = ScoreToRank(initScore);
    ShowTexts(isPlayer);
}

void RankItem::ShowTexts(bool isPlayer) {
    if (engine::Text* t = rankText.get()) t->set_text(RankLabel(rank));
    if (engine::Text* t = scoreText.get()) t->set_text(Utils::ToFormatString(score));
    // The name follows from the rank, so with one list a rank gets the same name each time: with
    // 100 names, ranks 1 and 101 both take entry 1. Both Init paths reach this with a rank of at
    // least 1, so the unsigned cast does not wrap.
    if (engine::Text* t = nameText.get()) {
        if (isPlayer)
            t->set_text(playerName);
        else if (names && !names->empty())
            t->set_text((*names)[static_cast<std::size_t>(rank) % names->size()]);
        else
            t->set_text("");
    }
}

// Writes the rank label directly, because ShowTexts would pick another name for the new rank.
void RankItem::ShowRank(int r) {
    rank = r;
    if (engine::Text* t = rankText.get()) t->set_text(RankLabel(rank));
}

// Runs in three stages: with a scaleDuration of 0.2 and a duration of 1, the row grows until 0.2,
// counts until 1.2 and shrinks until 1.4, when onComplete is called. The target rank comes from
// the curves as they are at the call.
void RankItem::UpdateRank(int updatedScore, float duration, float scaleDuration, std::function<void()> onComplete) {
    const int newRank = ScoreToRank(updatedScore);
    engine::Transform& t = transform();
    // Ends a scaling still running from an earlier call, which would otherwise work against the
    // new one.
    engine::DOKill(t);
    engine::DOScale(t, kGrowScale, scaleDuration);
    // The callbacks run later, when the row may be gone, so they hold a Ref and test it instead of
    // using this.
    const engine::Ref<RankItem> self(this);
    const int fromRank = rank;
    const int fromScore = score;
    engine().tweens().DelayedCall(scaleDuration, [self, fromRank, fromScore, newRank, updatedScore, duration,
                                                  scaleDuration, onComplete = std::move(onComplete)] {
        RankItem* row = self.get();
        if (!row) return;
        // The counters are shared between getter and setter, which outlive this callback.
        auto shownRank = std::make_shared<float>(static_cast<float>(fromRank));
        auto shownScore = std::make_shared<float>(static_cast<float>(fromScore));
        row->engine()
            .tweens()
            .To([shownRank] { return *shownRank; },
                [self, shownRank](float v) {
                    *shownRank = v;
                    if (RankItem* r = self.get())
                        if (engine::Text* text = r->rankText.get())
                            text->set_text(RankLabel(static_cast<int>(std::lround(v))));
                },
                static_cast<float>(newRank), duration)
            .SetTarget(*row);
        row->engine()
            .tweens()
            .To([shownScore] { return *shownScore; },
                [self, shownScore](float v) {
                    *shownScore = v;
                    if (RankItem* r = self.get())
                        if (engine::Text* text = r->scoreText.get())
                            text->set_text(Utils::ToFormatString(static_cast<int>(std::lround(v))));
                },
                static_cast<float>(updatedScore), duration)
            .SetTarget(*row)
            .OnComplete([self, scaleDuration, onComplete] {
                // Both counts last equally long, so the score's end alone starts the shrinking. If
                // the row is gone by now, onComplete is not called.
                RankItem* r = self.get();
                if (!r) return;
                engine::DOScale(r->transform(), 1.0f, scaleDuration).OnComplete([onComplete] {
                    if (onComplete) onComplete();
                });
            });
    });
}

Prefab RankItem::Layout(bool player) {
    return Prefab(player ? "PlayerRank" : "RankItem", [player](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& root = e.CreateGameObject(player ? "PlayerRank" : "RankItem");
        engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
        rect.set_sizeDelta({kRowWidth, kRowHeight});
        root.AddComponent<engine::CanvasGroup>();
        engine::LayoutElement& layout = root.AddComponent<engine::LayoutElement>();
        layout.set_preferredHeight(kRowHeight);
        layout.set_preferredWidth(kRowWidth);
        RankItem& item = root.AddComponent<RankItem>();
        // The box is 12 lower than the row, which leaves a gap between stacked rows.
        engine::Image& back = UiLook::RoundedBox(rect.transform(), "Back", {kRowWidth, kRowHeight - 12.0f},
                                                 player ? kPlayerRow : kRow, 36);
        back.set_raycastTarget(false);
        engine::Text& rankLabel = UiLook::Label(rect.transform(), "Rank", "", 42, UiLook::kTextDark);
        rankLabel.set_alignment(engine::TextAnchor::MiddleLeft);
        rankLabel.rectTransform()->set_sizeDelta({260.0f, kRowHeight});
        // The centre is at -410 + 160 = -250, so the 260 wide column starts at -380, 30 in from
        // the row's edge. The score column ends 30 in from the other edge: 295 + 85 = 380.
        rankLabel.rectTransform()->set_anchoredPosition({-kRowWidth * 0.5f + 160.0f, 0.0f});
        engine::Text& name = UiLook::Label(rect.transform(), "Name", "", 40, UiLook::kTextDark);
        name.set_alignment(engine::TextAnchor::MiddleLeft);
        // A name of sixteen wide letters still fits its column.
        name.set_shrinkToFit(kNameFitShare);
        name.rectTransform()->set_sizeDelta({340.0f, kRowHeight});
        name.rectTransform()->set_anchoredPosition({90.0f, 0.0f});
        engine::Text& scoreLabel = UiLook::Label(rect.transform(), "Score", "", 46, UiLook::kTextDark);
        scoreLabel.set_alignment(engine::TextAnchor::MiddleRight);
        scoreLabel.rectTransform()->set_sizeDelta({170.0f, kRowHeight});
        scoreLabel.rectTransform()->set_anchoredPosition({kRowWidth * 0.5f - 115.0f, 0.0f});
        item.rankText = &rankLabel;
        item.nameText = &name;
        item.scoreText = &scoreLabel;
        return root;
    });
}

}  // namespace game
