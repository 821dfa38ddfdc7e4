/*
 * Keeps lists of animators, clip players and aim rigs and steps them from a hook on the engine's
 * Animation phase. Tick walks the lists in that order, so later writers work over the pose left by
 * earlier ones. Pause counts, one for the whole engine and one per scene handle, are consulted
 * through IsPaused right before an animator or player advances.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AimRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

template <class T>
void Erase(std::vector<Ref<T>>& list, T& item) {
    HH_ASSERT(std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.address() == &item; }),
              "removing an animation component that was never added");
    // Entries whose component is already gone are dropped along the way, so a removal also clears
    // dead references of that type.
    std::erase_if(list, [&](const Ref<T>& r) { return r.address() == &item || !r.alive(); });
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    engine_.AddFrameHook(FramePhase::Animation, [this] { Tick(engine_.time().deltaTime()); });
}

void AnimationSystem::PauseAll() { ++pauseAll_; }

void AnimationSystem::ResumeAll() {
    if (pauseAll_ > 0) --pauseAll_;
}

void AnimationSystem::Pause(const Scene& scene) { ++scenePauses_[scene.handle()]; }

void AnimationSystem::Resume(const Scene& scene) {
    auto it = scenePauses_.find(scene.handle());
    if (it == scenePauses_.end()) return;
    // The entry must go at zero because IsPaused takes the mere presence of a handle as paused:
    // after two Pause calls the count is 2, the first Resume leaves 1 and the scene frozen, the
    // second erases it.
    if (--it->second <= 0) scenePauses_.erase(it);
}

int AnimationSystem::pauseCount(const Scene& scene) const {
    auto it = scenePauses_.find(scene.handle());
    return it == scenePauses_.end() ? 0 : it->second;
}

bool AnimationSystem::IsPaused(const GameObject& object) const {
    if (pauseAll_ > 0) return true;
    return !scenePauses_.empty() && scenePauses_.count(object.scene().handle()) != 0;
}

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(animator); }
void AnimationSystem::Add(ClipPlayer& player) { players_.emplace_back(player); }
void AnimationSystem::Add(AimRig& rig) { rigs_.emplace_back(rig); }
void AnimationSystem::Remove(Animator& animator) { Erase(animators_, animator); }
void AnimationSystem::Remove(ClipPlayer& player) { Erase(players_, player); }
void AnimationSystem::Remove(AimRig& rig) { Erase(rigs_, rig); }

void AnimationSystem::Tick(float deltaTime) {
    // Each is checked right before it runs: an earlier event handler may have switched it off,
    // destroyed it or paused its scene. Copies, since handlers may also enable new ones.
    auto runs = [this](const Component* c) {
        return c && c->isActiveAndEnabled() && !c->destroying() && !IsPaused(c->gameObject());
    };
    const auto animators = animators_;
    for (const auto& a : animators)
        if (runs(a.get())) a->Advance(deltaTime);
    // Copied only after the animators ran, so a player enabled by an animator's event still
    // advances this frame, while an animator enabled there waits for the next.
    const auto players = players_;
    for (const auto& p : players)
        if (runs(p.get())) p->Advance(deltaTime);
    const auto rigs = rigs_;
    for (const auto& r : rigs)
        if (AimRig* rig = r.get(); rig && rig->isActiveAndEnabled() && !rig->destroying()) rig->Apply();
}

}  // namespace engine
