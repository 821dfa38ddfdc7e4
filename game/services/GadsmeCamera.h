#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace game {

// Hands its camera to the ad surfaces when it starts; the last one started wins.
class GadsmeCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;

    // The editor's reset: the camera on the same object.
    void Reset();

protected:
    void Start() override;
};

}  // namespace game
