#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

// The logo page: fades in from black, holds, fades back to black, then loads
// the Splash scene. Nothing else happens in the logo scene.
class LogoSceneController : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kHoldDuration = 3.0f;

    // The full-screen image that covers the page.
    engine::Ref<engine::Image> fadeImage;

    // Set once the Splash load has been asked for.
    bool splashRequested() const { return _splashRequested; }

protected:
    void Start() override;

private:
    void LoadSplash();

    bool _splashRequested = false;
};

}  // namespace game
