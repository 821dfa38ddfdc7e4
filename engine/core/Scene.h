/*
 * Holds a scene's identity and loaded state, and reaches its objects through the engine rather
 * than storing them.
 */
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

// A loaded scene. Objects belong to the scene of their root.
class Scene {
public:
    Scene(Engine& engine, int handle, int buildIndex, std::string name)
        : engine_(&engine), handle_(handle), buildIndex_(buildIndex), name_(std::move(name)) {}

    int handle() const { return handle_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    // SceneManager clears loaded_ when it replaces the scene but keeps the Scene itself, so
    // handle() and name() still work afterwards.
    friend class SceneManager;
    Engine* engine_;
    int handle_;
    int buildIndex_;
    std::string name_;
    bool loaded_ = true;
};

}  // namespace engine
