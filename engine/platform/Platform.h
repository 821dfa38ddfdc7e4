#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/EngineSubsystem.h"
#include "engine/platform/InternetReachability.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

class Engine;

// What the game asks of the device: is the internet reachable, open an address.
// `engine.Subsystem<Platform>()`.
class Platform final : public EngineSubsystem {
public:
    explicit Platform(Engine& engine);

    // --offline: report no reachability whatever the interfaces say.
    void set_offline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    InternetReachability internetReachability() const;
    // Replaces the interface probe (tests).
    void set_reachabilityProbe(std::function<InternetReachability()> probe) { probe_ = std::move(probe); }

    // Opens an https address in the user's browser; false when refused or not started.
    bool OpenURL(const std::string& url);
    // Replaces the program that opens addresses (tests).
    void set_urlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    UrlOpener& urlOpener() { return *opener_; }

private:
    bool offline_ = false;
    std::function<InternetReachability()> probe_;
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
