#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/core/DataFile.h"
#include "sdk/core/Lifetime.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

class SdkContext;

// Remote configuration with a local "server": a fetch reads the settings' server file
// (by default content/sdk/remote_config_server.json, {"parameters": {key: value}})
// after the settings' delay, or fails as they say (error, throttled, canceled; always
// an error offline). The fetched and active sets are kept in
// <data folder>/remote_config.json. The settings' overrides read as remote values.
class LocalRemoteConfig final : public RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";

    explicit LocalRemoteConfig(SdkContext& context);

    void SetDefaultsAsync(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                          std::function<void()> done) override;
    void FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskStatus)> done) override;
    void ActivateAsync(std::function<void(bool activated)> done) override;

    ConfigValue GetValue(std::string_view key) const override;
    std::vector<std::string> Keys() const override;
    ConfigInfo Info() const override;

    // Fetches made this run that reached the server.
    int serverFetches() const;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void FinishFetch(std::function<void(FetchTaskStatus)> done);
    std::optional<Values> ReadServer() const;
    void Fail(FetchFailureReason reason);
    void SaveLocked() const;

    SdkContext& context_;
    mutable std::mutex mutex_;
    DataFile file_;
    Values defaults_;
    Values active_;
    std::optional<Values> fetched_;
    Values overrides_;
    ConfigInfo info_;
    int serverFetches_ = 0;
    Lifetime lifetime_;
};

}  // namespace sdk
