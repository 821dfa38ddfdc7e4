/*
 * Ends the object once its time is up. Enabling and spawning restart the same clock, which Update
 * compares with the current game time.
 */
#include "game/core/AutoDestroy.h"

#include "engine/core/Engine.h"
#include "game/core/PoolHelper.h"

namespace game {

void AutoDestroy::OnEnable() { _timeStart = engine().time().time(); }

void AutoDestroy::OnSpawned() { _timeStart = engine().time().time(); }

void AutoDestroy::Update() {
    // Exactly timeOut is not yet enough; the object ends on the first update past it.
    if (engine().time().time() - _timeStart <= timeOut) return;
    switch (typeDestroy) {
        case TypeDestroy::Disable:
            gameObject().SetActive(false);
            break;
        case TypeDestroy::Despawn:
            PoolHelper::Despawn(gameObject(), pool);
            break;
        case TypeDestroy::Destroy:
            engine().Destroy(gameObject());
            break;
    }
}

}  // namespace game
