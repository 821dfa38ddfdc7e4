#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace game {

class LevelProgress;
class QoButton;

// The result screen of a lost level: the map progress, a retry of the same
// level, or a skip to the next one for a rewarded ad.
class LoseScreen : public UIPanel {
public:
    static inline engine::Ref<LoseScreen> Instance;

    static constexpr float kRetryButtonDelay = 2.0f;
    static constexpr const char* kMoreWinsText = "Win {0} more times to unlock next map!";
    static constexpr const char* kLosePlacement = "LoseLevel";
    static constexpr const char* kSkipPlacement = "SkipLv";

    engine::Ref<LevelProgress> levelProgress;
    engine::Ref<engine::Text> progressDescription;
    // The line under the badge: who got away, or who was found.
    engine::Ref<engine::Text> outcomeText;
    static constexpr const char* kHuntOutcome = "The hiders got away...";
    static constexpr const char* kHideOutcome = "The hunter found you!";
    static constexpr const char* kRangeOutcome = "Out of bullets, targets still standing!";
    engine::Ref<QoButton> retryButton;
    engine::Ref<QoButton> skipButton;

    static LoseScreen* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::LoseScreen; }
    void OnDisappear() override;

    // The same level again (a lost bonus level stays a bonus level).
    void Retry();
    // The next level, for a rewarded ad; once per showing.
    void Skip();

    bool isClaimed() const { return _isClaimed; }

private:
    void Init();

    bool _isClaimed = false;
};

}  // namespace game
