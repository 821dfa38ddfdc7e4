#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/RemoteConfigTypes.h"

namespace sdk {

// The remote-configuration service: in-app defaults, a fetch of the server's values,
// and an activation that makes the fetched values the ones read. Reads come from the
// active set, then the defaults. The active set outlives the run, so values fetched
// and activated in one start are what the next start reads before it fetches.
//
// SetDefaultsAsync, GetValue, Keys and Info may be called from any thread; FetchAsync
// and ActivateAsync on the main thread. Completions run on the main thread.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // Replaces the defaults.
    virtual void SetDefaultsAsync(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                                  std::function<void()> done) = 0;
    // Asks the server, unless a fetch that succeeded less than `maxCacheAgeSeconds` ago
    // can answer. The fetched values wait for ActivateAsync.
    virtual void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskStatus)> done) = 0;
    // `done(true)` when a fetched set became the active one, false when none was waiting.
    virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;

    virtual ConfigValue GetValue(std::string_view key) const = 0;
    // Every key that has a default or an active value, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    virtual ConfigInfo Info() const = 0;
};

}  // namespace sdk
