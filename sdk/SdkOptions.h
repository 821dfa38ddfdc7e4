#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "sdk/core/SdkSettings.h"

namespace engine {
class Clock;
}

namespace sdk {

// How the app (or a test) starts the stand-ins.
struct SdkOptions {
    // Where every file of the sdk goes; made when missing. Required.
    std::filesystem::path dataDir;
    // The folder holding sdk/settings.json; empty: the built-in settings.
    std::filesystem::path contentDir;
    // Used as they are instead of the files (tests, scripted runs); the overrides still apply.
    std::optional<SdkSettings> settings;
    SdkOverrides overrides;
    // Empty: the system clock.
    std::shared_ptr<const engine::Clock> clock;
};

}  // namespace sdk
