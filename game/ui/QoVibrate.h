#pragma once

#include "game/ui/QoHapticTypes.h"

namespace game {

// Vibration, following the player's vibration setting: a feedback preset goes
// to the platform's haptics library (the sdk's stand-in) only while the
// setting is on. Nothing without the save record or a configured sdk.
class QoVibrate {
public:
    QoVibrate() = delete;

    static void Haptic(QoHapticTypes type);
};

}  // namespace game
