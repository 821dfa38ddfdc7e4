#pragma once

#include "game/core/SceneSingleton.h"

namespace game {

// As SingletonDestroy, but an object that Instance has to make survives scene loads.
template <class T>
class SingletonDontDestroy : public SceneSingleton<T, true> {};

}  // namespace game
