#pragma once

#include "game/core/SceneSingleton.h"

namespace game {

// Base of scene-bound central objects (CameraManager, Hunter): they live and die
// with their scene.
template <class T>
class SingletonDestroy : public SceneSingleton<T, false> {};

}  // namespace game
