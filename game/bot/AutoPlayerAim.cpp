/*
 * Turns a list of target colliders into finger moves: it picks a part, drags the touchpad until
 * the view points at it, holds the aim button to scope, and lets go to fire when a trial sweep
 * says the shot would land. Tick fetches the points and hands control to AimTick, or to HoldTick
 * while _held is set. The chosen part stays in _aim between ticks, and Look stores the part
 * centres last, so that Moving can compare them on the next tick. Parts that turn out not to be
 * hittable collect in _blocked, which is emptied when no candidate is left.
 */
#include "game/bot/AutoPlayerAim.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/bot/AutoPlayerHand.h"
#include "game/core/GameLayer.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/Gun.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/ITarget.h"
#include "game/hunt/PlayScreen.h"

namespace game {

namespace {

// The view is aimed when its target rotation is this close (degrees)...
constexpr float kAimTolerance = 0.002f;
// ...or, for a thing on the move, close enough to pick it up in the scope.
constexpr float kMovingTolerance = 1.0f;
// ...and has come to rest when the shown rotation is this close to it.
constexpr float kSettleTolerance = 0.001f;
// Sine of the largest angle between the camera and the view (shake, blends).
constexpr float kCameraTolerance = 2e-5f;
// A part that went further than this since the last look is moving.
constexpr float kMoveEpsilon = 1e-4f;
// The longest pointer move in one frame, in pixels, and the edge it keeps off.
constexpr float kMaxDragStep = 120.0f;
constexpr float kEdgeMargin = 24.0f;
// Frames of rest after a shot, and before looking again when nothing is in reach.
constexpr int kAfterShot = 2;
constexpr int kNothingInReach = 30;

// Brings an angle into -180 up to but not including 180. 190 gives fmod(370) = 10 and so -170;
// -190 gives -10, which is lifted to 350 and so 170. The lift is needed because fmod keeps the
// sign of its input.
float WrapAngle(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// A rough size of a part, so the bot aims at the largest ones first.
float PartSize(const engine::Collider& collider) {
    const engine::ColliderShape s = collider.shape();
    const engine::Vector3 k = collider.transform().lossyScale();
    // The absolute value keeps a mirrored part, with a negative scale, from ranking as smaller
    // than nothing.
    const float scale = std::abs(k.x * k.y * k.z);
    switch (s.kind) {
        case engine::ColliderShape::Kind::Box:
            return std::abs(s.size.x * s.size.y * s.size.z) * scale;
        case engine::ColliderShape::Kind::Sphere:
            // Rounded volume factors are enough for ranking: 4 stands in for 4/3 pi, and 3 for pi
            // in the capsule below. A sphere of radius 0.5 comes to 0.5, against 1 for a unit box.
            return 4.0f * s.radius * s.radius * s.radius * scale;
        case engine::ColliderShape::Kind::Capsule:
            return 3.0f * s.radius * s.radius * s.height * scale;
    }
    // A shape of another kind ranks last but can still be aimed at.
    return 0.0f;
}

// Uses the shape's own centre, which may lie away from the transform's position.
engine::Vector3 PartCentre(const engine::Collider& collider) {
    return collider.transform().TransformPoint(collider.shape().center);
}

// What a shot on this collider kills, as the gun finds it.
const ITarget* OwnerOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<ITarget>();
}

// Null for a hit outside the target layer, so a wall in front of a target does not pass for the
// target.
const ITarget* OwnerOf(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.get();
    if (!collider || collider->gameObject().layer() != GameLayer::Target()) return nullptr;
    return OwnerOf(*collider);
}

// A point without an alive function counts as alive for as long as its collider exists.
bool Alive(const AutoPlayerAim::AimPoint& aim) { return aim.part && (!aim.alive || aim.alive()); }

// Pitch and yaw (degrees) of a direction, the yaw taken nearest to `nearYaw`.
void Angles(engine::Vector3 d, float nearYaw, float& pitch, float& yaw) {
    // Clamped because rounding can push a normalized component just past 1, where asin gives NaN.
    // The minus makes looking up a negative pitch.
    pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    // Keeps the yaw continuous across the wrap. With nearYaw 350 and a direction at 10 degrees,
    // the difference -340 wraps to 20 and the yaw becomes 370, so the view turns 20 degrees and
    // not 340 the other way.
    yaw = nearYaw + WrapAngle(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg - nearYaw);
}

}  // namespace

AutoPlayerAim::AutoPlayerAim(engine::Engine& engine, AutoPlayerHand& hand) : _engine(engine), _hand(hand) {}

std::vector<AutoPlayerAim::AimPoint> AutoPlayerAim::PartsOf(const engine::Component& thing,
                                                            const std::function<bool()>& alive) {
    std::vector<AimPoint> points;
    const ITarget* owner = dynamic_cast<const ITarget*>(&thing);
    for (engine::Collider* part : thing.gameObject().GetComponentsInChildren<engine::Collider>())
        if (!owner || OwnerOf(*part) == owner) points.push_back({part, alive});
    return points;
}

// Clears the shot count as well, so shots() has to be read before this. It leaves the finger
// alone; Release is the call that lifts it.
void AutoPlayerAim::Reset() {
    _aim = {};
    _aimMoving = false;
    _blocked.clear();
    _seen.clear();
    _held = false;
    _heldFrames = 0;
    _shots = 0;
}

// Both are tested because the hand is shared: its finger can be lifted elsewhere while _held is
// still set.
bool AutoPlayerAim::Scoped() const { return _held && _hand.IsDown(); }

// Lets go without adding to the shot count, unlike Fire.
void AutoPlayerAim::Release() {
    if (_hand.IsDown()) _hand.Release();
    _held = false;
}

// Expects the finger to be holding the aim button, as letting go of it is what fires.
void AutoPlayerAim::Fire() {
    _hand.Release();
    _held = false;
    ++_shots;
    _hand.Wait(kAfterShot);
}

bool AutoPlayerAim::Blocked(const AimPoint& aim) const {
    // Matches by collider, so the other parts of the same target stay open. The first test keeps
    // an entry whose collider is gone from matching an empty aim.
    return std::any_of(_blocked.begin(), _blocked.end(),
                       [&](const AimPoint& b) { return b.part && b.part == aim.part.get(); });
}

bool AutoPlayerAim::Moving(const AimPoint& aim) const {
    const engine::Collider* part = aim.part.get();
    if (!part) return false;
    const auto seen = std::find_if(_seen.begin(), _seen.end(), [&](const auto& s) { return s.first == part; });
    // A part that was not in the last look counts as still, since there is nothing to compare it
    // with.
    return seen != _seen.end() && engine::Vector3::Distance(PartCentre(*part), seen->second) > kMoveEpsilon;
}

void AutoPlayerAim::Look(const std::vector<AimPoint>& points) {
    // Replaces the whole list, so parts that have left the points are forgotten.
    _seen.clear();
    for (const AimPoint& p : points)
        if (p.part) _seen.emplace_back(p.part, PartCentre(*p.part));
}

bool AutoPlayerAim::InReach(const HunterCameraControl& control, const AimPoint& aim) const {
    const engine::Collider* part = aim.part.get();
    if (!part) return false;
    const engine::Vector3 from = control.transform().position();
    const engine::Vector3 d = (PartCentre(*part) - from).normalized();
    // A part right at the turning point gives no direction to aim in.
    if (d == engine::Vector3::zero()) return false;
    float pitch = 0.0f, yaw = 0.0f;
    Angles(d, control.TargetYRot(), pitch, yaw);
    // Parts outside the turning limits are dropped before the sweep, as no drag could bring the
    // view onto them.
    if (pitch < control.MinXRot() || pitch > control.MaxXRot() || yaw < control.MinYRot() || yaw > control.MaxYRot())
        return false;
    // Nothing else in the way from where the view turns.
    engine::RaycastHit hit;
    // Sweeps a sphere as wide as the shot, so a gap that only a thin ray would pass does not count
    // as open. Owners are compared, so meeting another part of the same target first is fine.
    return engine::Physics::SphereCast(_engine, from, Gun::kShotRadius, d, hit) && OwnerOf(hit) == OwnerOf(*part);
}

bool AutoPlayerAim::Choose(const HunterCameraControl& control, const std::vector<AimPoint>& points) {
    // Stays with the current part while it is alive, listed and not blocked. Choosing afresh each
    // tick could make the view swing between targets in the middle of a drag.
    if (Alive(_aim) && !Blocked(_aim) &&
        std::any_of(points.begin(), points.end(), [&](const AimPoint& p) { return p.part == _aim.part.get(); })) {
        _aimMoving = Moving(_aim);
        return true;
    }
    _aim = {};

    // The things in the order they were given, each with its parts, largest first.
    struct Thing {
        const ITarget* owner;
        engine::Vector3 position;
        bool moving;
        // Points into the caller's list, so these entries must not outlive this call; the chosen
        // one is copied into _aim.
        std::vector<const AimPoint*> parts;
    };
    std::vector<Thing> things;
    for (const AimPoint& p : points) {
        if (!Alive(p)) continue;
        const ITarget* owner = OwnerOf(*p.part);
        // Groups parts by the target they belong to, so one target's parts are tried together.
        auto it = std::find_if(things.begin(), things.end(), [&](const Thing& t) { return t.owner == owner; });
        if (it == things.end()) {
            const auto* body = dynamic_cast<const engine::Component*>(owner);
            things.push_back({owner, body ? body->transform().position() : PartCentre(*p.part), false, {}});
            // Fetched again because push_back may have moved the storage and left the old iterator
            // dangling.
            it = things.end() - 1;
        }
        // One moving part marks the whole thing as moving.
        it->moving = it->moving || Moving(p);
        it->parts.push_back(&p);
    }
    // Still things first, then the nearest to where the view points, so the sweeps stay short.
    const engine::Vector3 from = control.transform().position();
    const engine::Vector3 forward = control.transform().forward();
    std::stable_sort(things.begin(), things.end(), [&](const Thing& a, const Thing& b) {
        if (a.moving != b.moving) return !a.moving;
        // Nearest means by angle, not distance: the dot product is 1 for a thing straight ahead
        // and 0 for one at a right angle, so the larger value goes first.
        return engine::Vector3::Dot((a.position - from).normalized(), forward) >
               engine::Vector3::Dot((b.position - from).normalized(), forward);
    });

    for (Thing& thing : things) {
        // Sorted only when the thing's turn comes, since the first part in reach ends the search.
        std::stable_sort(thing.parts.begin(), thing.parts.end(),
                         [](const AimPoint* a, const AimPoint* b) { return PartSize(*a->part) > PartSize(*b->part); });
        for (const AimPoint* part : thing.parts) {
            if (Blocked(*part) || !InReach(control, *part)) continue;
            _aim = *part;
            _aimMoving = thing.moving;
            const auto* body = dynamic_cast<const engine::Component*>(thing.owner);
            engine::Log::Info("[AutoPlayer] aim at " + (body ? body->gameObject().name() : std::string("?")) + "/" +
                              _aim.part->gameObject().name() + (_aimMoving ? " (moving)" : ""));
            return true;
        }
    }
    // Leaves _aim empty, as it was cleared above.
    return false;
}

bool AutoPlayerAim::ShotWouldHit(const AimPoint& aim) const {
    const engine::Collider* part = aim.part.get();
    engine::Camera* cam = engine::Camera::main(_engine);
    if (!part || !cam) return false;
    // Starts at the centre of the camera's picture, whereas InReach sweeps from where the view
    // turns. This one therefore tells whether the view as it stands now is on the target.
    const engine::Ray ray = cam->ScreenPointToRay(
        engine::Vector2(static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f));
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(_engine, ray, Gun::kShotRadius, hit) && OwnerOf(hit) == OwnerOf(*part);
}

bool AutoPlayerAim::ViewSettled(const HunterCameraControl& control) const {
    // The shown rotation trails the target rotation; until they meet, a trial sweep would test a
    // direction the view is still leaving.
    if (std::abs(control.XRotLerp() - control.TargetXRot()) > kSettleTolerance ||
        std::abs(control.YRotLerp() - control.TargetYRot()) > kSettleTolerance)
        return false;
    const engine::Camera* cam = engine::Camera::main(_engine);
    if (!cam) return false;
    const engine::Transform& view = control.transform();
    const engine::Transform& lens = cam->transform();
    // For unit vectors the length of the cross product is the sine of the angle between them, so
    // the limit of 2e-5 is about 0.0011 degrees.
    return engine::Vector3::Cross(view.forward(), lens.forward()).magnitude() < kCameraTolerance &&
           engine::Vector3::Distance(view.position(), lens.position()) < 1e-3f;
}

bool AutoPlayerAim::AimError(const HunterCameraControl& control, float& yaw, float& pitch) const {
    const engine::Collider* part = _aim.part.get();
    if (!part) return false;
    const engine::Vector3 d = (PartCentre(*part) - control.transform().position()).normalized();
    if (d == engine::Vector3::zero()) return false;
    float toPitch = 0.0f, toYaw = 0.0f;
    Angles(d, control.TargetYRot(), toPitch, toYaw);
    // Measured from the target rotation, not the shown one. While the view is still catching up
    // the error is already near zero, so the drag is not booked a second time.
    yaw = toYaw - control.TargetYRot();
    pitch = toPitch - control.TargetXRot();
    return true;
}

bool AutoPlayerAim::DragToward(const HunterCameraControl& control, float yawError, float pitchError,
                               bool clampToScreen) {
    const float speed = control.TurnSpeed();
    // Right turns the view right; up lowers the pitch angle (unless the look is inverted).
    const float perDegree = HunterCameraControl::kPixelsPerDegree / speed;
    // A turn too long for one step is spread over several ticks. If perDegree came to 30, an error
    // of 10 degrees would ask for 300 pixels and move 120 now; the rest shows up as error again
    // next tick.
    const engine::Vector2 move{std::clamp(yawError * perDegree, -kMaxDragStep, kMaxDragStep),
                               std::clamp(-control.PitchSign() * pitchError * perDegree, -kMaxDragStep, kMaxDragStep)};
    const engine::Vector2 size = _hand.ScreenSize();
    engine::Vector2 next = _hand.Position() + move;
    const bool inside = next.x >= kEdgeMargin && next.y >= kEdgeMargin && next.x <= size.x - kEdgeMargin &&
                        next.y <= size.y - kEdgeMargin;
    if (!inside) {
        // At the edge the two callers differ. AimTick passes false, and lifts the finger to start
        // again from a free spot; HoldTick passes true and slides along the edge, because lifting
        // there would fire.
        if (!clampToScreen) return false;
        next = {std::clamp(next.x, kEdgeMargin, size.x - kEdgeMargin),
                std::clamp(next.y, kEdgeMargin, size.y - kEdgeMargin)};
        // Already pinned at the edge in the wanted direction, so there is no move left to make.
        if (next == _hand.Position()) return false;
    }
    _hand.MoveTo(next);
    return true;
}

engine::Vector2 AutoPlayerAim::DragSpot(const PlayScreen& screen) const {
    const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
    const AimTouchPad* pad = screen.touchpad.get();
    const engine::Vector2 size = _hand.ScreenSize();
    // A spot of bare touchpad, away from the aim button and the edges.
    const float spots[][2] = {{0.5f, 0.5f}, {0.3f, 0.45f}, {0.7f, 0.6f}, {0.35f, 0.7f}, {0.5f, 0.3f}, {0.25f, 0.25f}};
    // Fractions of the screen size, tried in this order; the first that passes the tests is used.
    for (const auto& s : spots) {
        const engine::Vector2 at{size.x * s[0], size.y * s[1]};
        if (!pad || !ui) return at;
        const std::vector<engine::RaycastResult> hits = ui->RaycastAll(at);
        // The front hit is what a press would land on, so a spot with nothing under it is no use.
        if (hits.empty() || !hits.front().gameObject) continue;
        const engine::GameObject& front = *hits.front().gameObject;
        const engine::GameObject* aim = pad->aimButton.get();
        // A press on the aim button or something inside it would open the scope instead of
        // starting a drag.
        if (aim && (&front == aim || front.transform().IsChildOf(aim->transform()))) continue;
        if (pad->Contains(at)) return at;
    }
    // No spot passed, so the middle of the screen is tried anyway.
    return {size.x * 0.5f, size.y * 0.5f};
}

void AutoPlayerAim::Tick(PlayScreen& screen, const Source& source) {
    HunterCameraControl* control = HunterCameraControl::Instance.get();
    AimTouchPad* pad = screen.touchpad.get();
    if (!control || !pad) return;
    const std::vector<AimPoint> points = source ? source() : std::vector<AimPoint>{};
    // Moving things show themselves between two looks: the first look only notes where things are.
    if (!_seen.empty() || points.empty() || _held) {
        // A held scope is served even if the last look was empty, since the finger must still be
        // let go at some point.
        if (_held)
            HoldTick(*control);
        else
            AimTick(*control, *pad, screen, points);
    }
    // Has to come after the handlers: stored earlier, the centres would be compared with
    // themselves and nothing would seem to move.
    Look(points);
}

void AutoPlayerAim::HoldTick(HunterCameraControl& control) {
    ++_heldFrames;
    if (!Alive(_aim)) {
        Fire();  // it is gone: the shot goes where it goes
        return;
    }
    // Asked again on each tick, since a target can stop or start while it is in the scope.
    _aimMoving = Moving(_aim);
    float yawError = 0.0f, pitchError = 0.0f;
    // Follow the thing in the scope: the held finger drags the pad.
    if (control.IsAiming() && AimError(control, yawError, pitchError) &&
        (std::abs(yawError) > kAimTolerance || std::abs(pitchError) > kAimTolerance))
        DragToward(control, yawError, pitchError, true);
    // A moving target skips the wait for a view at rest, as the view keeps turning to follow it;
    // the trial sweep still has to hit.
    const bool onTarget = (_aimMoving || ViewSettled(control)) && ShotWouldHit(_aim);
    // The scope is held for at least kMinScopeFrames. Past kMaxScopeFrames the shot is let go even
    // off target, so that one awkward part cannot hold up the level.
    if (control.IsAiming() && _heldFrames >= kMinScopeFrames && (onTarget || _heldFrames > kMaxScopeFrames)) {
        // Without this, Choose could come back to the part that just used up the full scope time.
        if (!onTarget) _blocked.push_back(_aim);
        Fire();
        _aim = {};
    }
}

void AutoPlayerAim::AimTick(HunterCameraControl& control, AimTouchPad& pad, PlayScreen& screen,
                            const std::vector<AimPoint>& points) {
    const engine::GameObject* aimButton = pad.aimButton.get();
    // Without bullets, control or a visible aim button there is nothing to work towards, so the
    // finger comes off the pad.
    const bool ready = screen.currentBulletCount() > 0 && control.canControl && pad.allowAim && aimButton &&
                       aimButton->activeInHierarchy() && !control.IsAiming();
    if (!ready) {
        if (_hand.IsDown()) _hand.Release();
        return;
    }
    if (!Choose(control, points)) {
        if (_hand.IsDown()) _hand.Release();
        // Forgets the blocked parts, so that after the pause they get another try; targets or the
        // things in front of them may have moved by then.
        _blocked.clear();
        _hand.Wait(kNothingInReach);
        return;
    }
    float yawError = 0.0f, pitchError = 0.0f;
    if (!AimError(control, yawError, pitchError)) return;
    // A moving thing only has to be near: the scope follows it.
    const float tolerance = _aimMoving ? kMovingTolerance : kAimTolerance;
    // An error of 0.5 degrees still needs a drag for a thing at rest, but is close enough for a
    // moving one. The first tick puts the finger down and later ones drag it.
    if (std::abs(yawError) > tolerance || std::abs(pitchError) > tolerance) {
        if (!_hand.IsDown())
            _hand.PressAt(DragSpot(screen));
        else if (!DragToward(control, yawError, pitchError, false))
            _hand.Release();  // lift the finger and start the drag again from the middle
        return;
    }
    // The view is on target but the finger is still on the pad. It has to come up before it can
    // press the aim button, which happens on a later tick.
    if (_hand.IsDown()) {
        _hand.Release();
        return;
    }
    // For a thing at rest the sweep is made before scoping, so no shot is spent on a part that
    // something covers. A moving one is checked in HoldTick instead.
    if (!_aimMoving) {
        if (!ViewSettled(control)) return;
        if (!ShotWouldHit(_aim)) {
            _blocked.push_back(_aim);
            _aim = {};
            return;
        }
    }
    if (const engine::RectTransform* rect = aimButton->GetComponent<engine::RectTransform>()) {
        _hand.PressAt(rect->worldRect().center());
        // From the next tick on HoldTick takes over; its frame count starts from zero here.
        _held = true;
        _heldFrames = 0;
    }
}

}  // namespace game
