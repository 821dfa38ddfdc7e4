#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Object;
class TweenState;

// Value types a getter/setter tween can ease.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// Owns and runs every tween, sequence and delayed call of an engine.
//
// Frame order: the engine calls Update once per frame, after the components'
// Update. Tweens advance in creation order, each on its own clock (scaled
// frame time, or real time when set to unscaled). A tween created before a
// frame's tween phase (e.g. in a component's Update) advances in that phase;
// one created during the phase (inside a tween callback) first advances on
// the next frame. Callbacks may create, kill, complete or restart any tween,
// their own included.
//
// A tween starts (reads its start value, fires OnStart) on its first update
// after its delay. With the default auto-kill it is killed when it completes.
class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);

    // A tween of the value behind `getter` / `setter` to `endValue`; the
    // value type comes from the getter.
    template <class Getter, class Setter, class T = std::remove_cvref_t<std::invoke_result_t<Getter&>>>
    requires TweenValue<T> && std::invocable<Setter&, T> Tween To(Getter getter, Setter setter,
                                                                  std::type_identity_t<T> endValue, float duration) {
        return Make(std::function<T()>(std::move(getter)), std::function<void(T)>(std::move(setter)), endValue,
                    duration);
    }
    // A rotation towards Euler angles (degrees) or towards a quaternion.
    Tween ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                     const Vector3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
    Tween ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, const Quaternion& end,
                     float duration);

    Sequence NewSequence();
    // Runs `action` after `seconds`. Killing it, even with completion, means
    // the action never runs.
    Tween DelayedCall(float seconds, std::function<void()> action, bool unscaled = false);

    // By id / by target / all. Without completing, values stay where they
    // are; with completing, each tween jumps to its end and fires OnComplete
    // (infinite loops are just killed). Return how many were killed.
    int Kill(const std::string& id, bool complete = false);
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const std::string& id, bool withInnerCallbacks = false);
    int Complete(const Object& target, bool withInnerCallbacks = false);
    int Pause(const std::string& id);
    int Pause(const Object& target);
    int Play(const std::string& id);
    int Play(const Object& target);
    // True while a live, unfinished tween has that id / target (paused ones count).
    bool IsTweening(const std::string& id) const;
    bool IsTweening(const Object& target) const;
    // Live top-level tweens.
    int ActiveCount() const;

    Engine& engine() const { return engine_; }

private:
    Tween Make(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween Make(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    Tween Make(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    Tween Make(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    Tween Make(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    Tween Adopt(std::shared_ptr<TweenState> state);
    // Applies `fn` to every live top-level tween matching `match`; returns the count.
    template <class Match, class Fn>
    int ForEach(Match match, Fn fn);
    template <class Match>
    bool Any(Match match) const;

    Engine& engine_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
