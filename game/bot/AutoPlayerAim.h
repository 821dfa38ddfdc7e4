#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Component;
class Engine;
}  // namespace engine

namespace game {

class AimTouchPad;
class AutoPlayerHand;
class HunterCameraControl;
class ITarget;
class PlayScreen;

// The bot's shooting on the hunter's play screen (hunt levels and the bonus
// range): it drags the touchpad until the view points at a part of something
// it can kill, holds the aim button to scope, follows a moving thing in the
// scope and lets go to fire once the reticle is on it. It takes the still
// things first, the nearest to where the view points.
class AutoPlayerAim {
public:
    // One part of something a shot can kill: the collider to hit, and whether
    // the thing it belongs to is still there to be shot.
    struct AimPoint {
        engine::Ref<engine::Collider> part;
        std::function<bool()> alive;
    };
    // What is left to shoot this frame, in any order.
    using Source = std::function<std::vector<AimPoint>()>;

    // Frames the scope is held at least before firing, and at most: a shot that
    // will not line up is fired anyway, so the round goes on.
    static constexpr int kMinScopeFrames = 3;
    static constexpr int kMaxScopeFrames = 120;

    AutoPlayerAim(engine::Engine& engine, AutoPlayerHand& hand);

    // Every collider under `thing` whose hit the gun puts down to it, with `alive`.
    static std::vector<AimPoint> PartsOf(const engine::Component& thing, const std::function<bool()>& alive);

    // A new level: no aim, no shots.
    void Reset();
    // One frame on the play screen.
    void Tick(PlayScreen& screen, const Source& source);
    // Lets go of the screen (a held scope fires, as a finger lifting would).
    void Release();

    bool Scoped() const;
    int shots() const { return _shots; }

private:
    void HoldTick(HunterCameraControl& control);
    void AimTick(HunterCameraControl& control, AimTouchPad& pad, PlayScreen& screen,
                 const std::vector<AimPoint>& points);
    bool Blocked(const AimPoint& aim) const;
    // The part is somewhere else than at the last look.
    bool Moving(const AimPoint& aim) const;
    void Look(const std::vector<AimPoint>& points);
    bool Choose(const HunterCameraControl& control, const std::vector<AimPoint>& points);
    bool InReach(const HunterCameraControl& control, const AimPoint& aim) const;
    bool ShotWouldHit(const AimPoint& aim) const;
    bool ViewSettled(const HunterCameraControl& control) const;
    // How far (degrees) the view's target turn is from the aim point.
    bool AimError(const HunterCameraControl& control, float& yaw, float& pitch) const;
    // A drag step toward the aim; false when the finger would leave the screen.
    bool DragToward(const HunterCameraControl& control, float yawError, float pitchError, bool clampToScreen);
    engine::Vector2 DragSpot(const PlayScreen& screen) const;
    void Fire();

    engine::Engine& _engine;
    AutoPlayerHand& _hand;
    AimPoint _aim;
    bool _aimMoving = false;
    std::vector<AimPoint> _blocked;
    // Where every part was at the last look, to tell moving things from still ones.
    std::vector<std::pair<engine::Ref<engine::Collider>, engine::Vector3>> _seen;
    bool _held = false;
    int _heldFrames = 0;
    int _shots = 0;
};

}  // namespace game
