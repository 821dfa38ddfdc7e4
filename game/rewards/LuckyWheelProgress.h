#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace game {

class LuckyWheelProgressReward;
class RewardsConfig;

// The wheel's bar of ten spins and its milestones.
class LuckyWheelProgress : public QoBehaviour {
public:
    static constexpr const char* kProgressText = "Progress: {0}/{1}";
    static constexpr float kFillTime = 0.5f;

    // Its maximum is the cycle length.
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressTxt;
    // Progress value -> milestone, ascending.
    std::vector<std::pair<int, engine::Ref<LuckyWheelProgressReward>>> rewardMap;

    // The bar shows the saved progress; each milestone reached is marked.
    void Init();
    // After a spin moved the saved progress: the label, the bar's fill, and the
    // milestone of exactly this progress claimed (the others marked by whether
    // the progress has reached them).
    void UpdateProgress();

    // A bar under `parent`, `width` wide, with one milestone per configured mark.
    static LuckyWheelProgress& Create(engine::Transform& parent, float width, const RewardsConfig& config);
};

}  // namespace game
