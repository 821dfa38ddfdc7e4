/*
 * Queues scene loads and swaps the active scene when ProcessLoads reaches a load that is ready.
 * Both load calls only add to pending_; they differ in how many frames they wait. Activation
 * clears the old scene, creates and fills the new one, then reports through the shared
 * AsyncOperation.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    // The two built-in scenes take handles 1 and 2. Their build index of -1 marks them as not
    // coming from the registry.
    scenes_.push_back(std::make_unique<Scene>(engine, nextHandle_++, -1, "DontDestroyOnLoad"));
    persistent_ = scenes_.back().get();
    scenes_.push_back(std::make_unique<Scene>(engine, nextHandle_++, -1, "Untitled"));
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    registry_[buildIndex] = Entry{std::move(name), std::move(builder)};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->progress_ = 0.9f;
    // With no frames to wait, this load activates on the first ProcessLoads call that finds it at
    // the front, if activation is allowed.
    pending_.push_back(Pending{buildIndex, 0, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("scene with build index " + std::to_string(buildIndex) + " is not registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    pending_.push_back(Pending{buildIndex, loadFrames_, op});
    return op;
}

Scene* SceneManager::FindByHandle(int handle) {
    for (auto& s : scenes_)
        if (s->handle() == handle) return s.get();
    return nullptr;
}

bool SceneManager::IsLoaded(int handle) const {
    for (const auto& s : scenes_)
        if (s->handle() == handle) return s->isLoaded();
    return false;
}

void SceneManager::ProcessLoads() {
    // One load at a time, in the order they were asked for.
    if (pending_.empty()) return;
    Pending& p = pending_.front();
    if (p.framesLeft > 0) {
        --p.framesLeft;
        // With loadFrames_ at 3, progress reads 0.3, 0.6 and 0.9 over three calls; activation
        // comes on the fourth at the earliest.
        p.op->progress_ = 0.9f * static_cast<float>(loadFrames_ - p.framesLeft) / static_cast<float>(loadFrames_);
        if (p.framesLeft == 0) p.op->progress_ = 0.9f;
        return;
    }
    // A load held back here also holds up the loads queued behind it.
    if (!p.op->allowActivation_) return;
    // Copied and removed before activation because the builder or the completion callback may
    // queue another load, which can reallocate pending_ and invalidate p.
    const Pending ready = p;
    pending_.erase(pending_.begin());
    Activate(ready);
}

void SceneManager::Activate(const Pending& pending) {
    const Entry& entry = registry_.at(pending.buildIndex);
    Scene* old = active_;
    engine_.DestroySceneObjects(old->handle());
    old->loaded_ = false;

    scenes_.push_back(std::make_unique<Scene>(engine_, nextHandle_++, pending.buildIndex, entry.name));
    active_ = scenes_.back().get();
    // The new scene is already active here, so a builder that asks for activeScene() gets the one
    // it is filling.
    if (entry.builder) entry.builder(engine_, *active_);

    pending.op->progress_ = 1.0f;
    // Set before the callback runs, so the callback sees isDone() as true.
    pending.op->done_ = true;
    if (pending.op->completed_) pending.op->completed_();
}

}  // namespace engine
