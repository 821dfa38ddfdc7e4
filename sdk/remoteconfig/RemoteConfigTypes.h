#pragma once

#include <array>
#include <string>
#include <variant>

#include "engine/assets/EnumNames.h"
#include "engine/text/DateTime.h"

namespace sdk {

// A value registered as an in-app default.
using RemoteDefault = std::variant<bool, long long, double, std::string>;

// Where a value read from the service came from.
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

// How a fetch task ended.
enum class FetchTaskStatus { Completed, Faulted, Canceled };

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// The service's account of the last fetch.
struct ConfigInfo {
    // UTC; the minimum date before any fetch has succeeded.
    engine::DateTime fetchTime;
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    // UTC; fetching is refused until then after a throttled fetch.
    engine::DateTime throttledEndTime;
};

// What the local server answers to a fetch (settings "remoteConfig.fetchResult").
enum class FetchOutcome { Success, Error, Throttled, Canceled };

constexpr std::array<engine::EnumEntry<FetchOutcome>, 4> EnumNames(FetchOutcome) {
    return {{{FetchOutcome::Success, "success"},
             {FetchOutcome::Error, "error"},
             {FetchOutcome::Throttled, "throttled"},
             {FetchOutcome::Canceled, "canceled"}}};
}

}  // namespace sdk
