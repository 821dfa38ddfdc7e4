#pragma once

#include "game/core/Pool.h"
#include "game/core/QoBehaviour.h"
#include "game/core/TypeDestroy.h"

namespace game {

// Ends its object `timeOut` seconds (game time) after it was enabled or
// spawned: deactivates it, returns it to its named pool, or destroys it.
// After Disable or Despawn it acts again on its next enable or spawn.
class AutoDestroy : public QoBehaviour {
public:
    Pool pool = Pool::None;
    float timeOut = 0.5f;
    TypeDestroy typeDestroy = TypeDestroy::Disable;

    void OnSpawned() override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _timeStart = 0.0f;
};

}  // namespace game
