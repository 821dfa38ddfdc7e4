#pragma once

#include <map>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AimRig;
class Animator;
class ClipPlayer;
class Engine;
class GameObject;
class Scene;

// The engine's animation pass, run once a frame after Update, routines and tweens and before
// LateUpdate: every enabled animator, then every enabled clip player (so a clip played on top
// wins), then every aim rig. Components join while enabled.
//
// Pausing freezes animators and clip players where they are: they keep their time, state and
// parameters, leave the bones alone and go on from the same point when resumed. Aim rigs keep
// running. Pauses count: each Pause needs its own Resume, so two nested freezes (a finishing shot
// inside a paused game) end only when both are lifted; a Resume with no Pause open is ignored.
// A pause of the whole engine and a pause of one scene add up: an object is frozen while either
// is open for it (objects belong to the scene of their root).
class AnimationSystem final : public EngineSubsystem {
public:
    explicit AnimationSystem(Engine& engine);

    void PauseAll();
    void ResumeAll();
    void Pause(const Scene& scene);
    void Resume(const Scene& scene);
    // Open pauses of the whole engine, or of one scene (not counting the whole-engine ones).
    int pauseAllCount() const { return pauseAll_; }
    int pauseCount(const Scene& scene) const;
    bool IsPaused(const GameObject& object) const;

private:
    friend class AimRig;
    friend class Animator;
    friend class ClipPlayer;

    void Add(Animator& animator);
    void Add(ClipPlayer& player);
    void Add(AimRig& rig);
    void Remove(Animator& animator);
    void Remove(ClipPlayer& player);
    void Remove(AimRig& rig);
    void Tick(float deltaTime);

    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<ClipPlayer>> players_;
    std::vector<Ref<AimRig>> rigs_;
    int pauseAll_ = 0;
    std::map<int, int> scenePauses_;  // scene handle -> open pauses
};

}  // namespace engine
