/*
 * Records each requested haptic with its frame and real time, leaving out None.
 */
#include "sdk/haptics/LocalHaptics.h"

#include "engine/core/Engine.h"

namespace sdk {

void LocalHaptics::Play(HapticType type) {
    if (type == HapticType::None) return;
    vibrations_.push_back(Vibration{type, engine_.frameCount(), engine_.time().realtimeSinceStartupAsDouble()});
}

}  // namespace sdk
