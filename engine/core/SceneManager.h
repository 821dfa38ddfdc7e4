#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

// What a scene load reports back, like the phone engine's async operation:
// progress climbs to 0.9 and waits there until activation is allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void set_allowSceneActivation(bool allow) { allowActivation_ = allow; }
    // Called once the new scene is active.
    void OnCompleted(std::function<void()> callback) { completed_ = std::move(callback); }

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
    bool allowActivation_ = true;
    std::function<void()> completed_;
};

// Scenes are registered by build index with a builder that fills a fresh scene.
class SceneManager {
public:
    using Builder = std::function<void(Engine&, Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const { return registry_.count(buildIndex) != 0; }
    int sceneCountInBuildSettings() const { return static_cast<int>(registry_.size()); }

    // Replaces the active scene at the end of this frame.
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
    // Loads over a few frames; activation waits for allowSceneActivation.
    // Unknown indices are an error in the log and give no operation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& activeScene() { return *active_; }
    const Scene& activeScene() const { return *active_; }
    // Home of the objects that survive scene loads.
    Scene& dontDestroyOnLoadScene() { return *persistent_; }
    Scene* FindByHandle(int handle);
    bool IsLoaded(int handle) const;

    // Frames the loading part takes before it reaches 0.9.
    void set_loadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    // Driven by the engine at the safe point at the end of a frame.
    void ProcessLoads();

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    struct Pending {
        int buildIndex;
        int framesLeft;
        std::shared_ptr<AsyncOperation> op;
    };
    void Activate(const Pending& pending);

    Engine& engine_;
    std::map<int, Entry> registry_;
    // Scenes are kept for the whole run so references to them never dangle.
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<Pending> pending_;
    int nextHandle_ = 1;
    int loadFrames_ = 3;
};

}  // namespace engine
