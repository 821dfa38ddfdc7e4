#pragma once

#include <vector>

#include "sdk/haptics/Haptics.h"

namespace engine {
class Engine;
}

namespace sdk {

// A desktop has no vibration motor: the vibrations are only recorded.
class LocalHaptics final : public Haptics {
public:
    struct Vibration {
        HapticType type = HapticType::None;
        long long frame = 0;
        double realtime = 0.0;
    };

    explicit LocalHaptics(engine::Engine& engine) : engine_(engine) {}

    // HapticType::None plays nothing and is not recorded.
    void Play(HapticType type) override;

    const std::vector<Vibration>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    engine::Engine& engine_;
    std::vector<Vibration> vibrations_;
};

}  // namespace sdk
