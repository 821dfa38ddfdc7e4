#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "sdk/core/DataFile.h"

namespace engine {
class Clock;
}

namespace sdk {

// What the services remember about this installation, in <data folder>/sdk_state.json:
// the identifiers they hand out (made once, kept for good) and the ad consent answer.
// The identifiers are fixed at construction and may be read from any thread.
class InstallState {
public:
    static constexpr const char* kFileName = "sdk_state.json";

    // Reads the file (a damaged one is moved aside); makes and saves what is missing.
    InstallState(const std::filesystem::path& dataDir, const engine::Clock& clock, engine::Random random);

    const std::string& analyticsInstanceId() const { return analyticsInstanceId_; }
    const std::string& attributionId() const { return attributionId_; }
    const std::string& messagingToken() const { return messagingToken_; }

    // Main thread.
    std::optional<bool> adConsent() const { return adConsent_; }
    void SetAdConsent(bool consent);

private:
    void Save() const;

    DataFile file_;
    std::string analyticsInstanceId_;
    std::string attributionId_;
    std::string messagingToken_;
    std::optional<bool> adConsent_;
};

}  // namespace sdk
