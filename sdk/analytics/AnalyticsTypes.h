#pragma once

#include <array>
#include <string>
#include <variant>

#include "engine/assets/EnumNames.h"

namespace sdk {

// What the analytics platform's dependency check reports; 0 means it can run.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

constexpr std::array<engine::EnumEntry<DependencyStatus>, 8> EnumNames(DependencyStatus) {
    return {{{DependencyStatus::Available, "Available"},
             {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
             {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
             {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
             {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
             {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
             {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
             {DependencyStatus::UnavailableOther, "UnavailableOther"}}};
}

// One event parameter: text, whole number or number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long, double> value;
};

// The platform's default app, present once the dependency check has succeeded.
struct PlatformApp {
    std::string name;
};

}  // namespace sdk
