#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Light;
}

namespace game {

// On night maps: the unscoped view is dark, the scope is night vision (green
// grading, day ambient, a brighter map light).
class NightMap : public QoBehaviour {
public:
    engine::Ref<engine::Light> mapLight;
    // Map light intensity while not scoped / while scoped.
    float lightIntensity = 0.3f;
    float scopedLightIntensity = 1.0f;

    void OnScoped(bool isScoped);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _subscribed = false;
};

}  // namespace game
