#pragma once

#include "sdk/haptics/HapticType.h"

namespace sdk {

// The haptics library: plays one feedback preset. Main thread.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticType type) = 0;
};

}  // namespace sdk
