#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"

namespace engine {
class AnimatorController;
class Animator;
class Transform;
}  // namespace engine

namespace game {

// The swinging multiplier of the victory screen: a pointer runs back and
// forth over a row of zones (x2 x3 x5 x3 x2...). The swing is an animation
// whose events call SetMultiplier with the value of the zone the pointer
// enters, so the shown multiplier always matches the pointer.
class MultiplierBar : public engine::Component {
public:
    // Name of the pointer below the bar, the one bone the swing moves.
    static constexpr const char* kPointerPath = "Pointer";
    static constexpr const char* kSwingState = "Swing";

    // Drives the pointer (on this object, so its events reach the bar).
    engine::Ref<engine::Animator> animator;
    // After every SetMultiplier.
    engine::Relay<> OnSetMultiplier;

    int Multiplier() const { return _multiplier; }
    const std::vector<int>& zones() const { return _zones; }

    // Animator speed 1 / 0.
    void Run();
    void Stop();
    // Stores the value, then dispatches OnSetMultiplier.
    void SetMultiplier(int multiplier);

    // Takes the zones (left to right, at least one) and their swing: the
    // pointer crosses the `width`-wide bar in `swingSeconds`, and back. The
    // bar starts on the first zone's value.
    void SetZones(std::vector<int> zones, float width, float swingSeconds);

    // The animation event that sets `multiplier`: "SetMultiplier(3)".
    static std::string EventName(int multiplier);
    // The swing's state machine: one looping state whose clip moves the
    // pointer from the left edge to the right and back, with an event at the
    // start and at each zone border it crosses.
    static std::shared_ptr<const engine::AnimatorController> BuildController(const std::vector<int>& zones, float width,
                                                                             float swingSeconds);

    // The bar with its zones, labels, pointer and animator.
    static MultiplierBar& Create(engine::Transform& parent, const std::string& name, const std::vector<int>& zones,
                                 float swingSeconds, float width = 820.0f);

private:
    int _multiplier = 1;
    std::vector<int> _zones;
};

}  // namespace game
