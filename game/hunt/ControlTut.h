#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// The first-level control hint: stays until the first touch, then fades out.
class ControlTut : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kHintText = "Drag to look around\nHold the button to aim, release to shoot";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Once the hint has faded away.
    engine::Relay<> onTutDisable;

    void SetTutEnable(bool isEnable);

protected:
    void Update() override;
};

}  // namespace game
