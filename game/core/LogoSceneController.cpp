/*
 * Plays the logo page as one tween sequence whose last callback requests the Splash scene, or
 * requests it at once when the environment skips waits.
 */
#include "game/core/LogoSceneController.h"

#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "game/core/GameEnvironment.h"
#include "game/core/SceneIndex.h"

namespace game {

void LogoSceneController::Start() {
    if (const GameEnvironment* env = engine().FindSubsystem<GameEnvironment>(); env && env->skipWaits) {
        LoadSplash();
        return;
    }
    engine::Sequence sequence = engine().tweens().NewSequence();
    // Either branch takes 0.3 + 3.0 + 0.3 = 3.6 seconds before Splash is requested.
    if (engine::Image* image = fadeImage.get()) {
        image->set_color(engine::Color::black());
        sequence.Append(engine::DOFade(*image, 0.0f, kFadeDuration))
            .AppendInterval(kHoldDuration)
            .Append(engine::DOFade(*image, 1.0f, kFadeDuration));
    } else {
        // No page to fade: keep the same timing so start-up lasts as long.
        sequence.AppendInterval(kFadeDuration + kHoldDuration + kFadeDuration);
    }
    const engine::Ref<LogoSceneController> self(this);
    // The sequence is run by the engine's tween manager, so the callback checks that this
    // component still exists before using it.
    sequence.AppendCallback([self] {
        if (self) self->LoadSplash();
    });
    sequence.SetTarget(*this);
}

void LogoSceneController::LoadSplash() {
    _splashRequested = true;
    engine().scenes().LoadSceneAsync(static_cast<int>(SceneIndex::Splash));
}

}  // namespace game
