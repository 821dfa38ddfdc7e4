/*
 * Decides whether a name may be used for an event, an event parameter or a user property, and
 * answers with the reason for refusal in words or with nothing. The three public checks run the
 * same helper with different length limits; event names are then also looked up in a list of
 * reserved names. No state is kept between calls, so the checks can run on several threads at
 * once.
 */
#include "sdk/analytics/AnalyticsNaming.h"

#include <algorithm>
#include <array>

namespace sdk {
namespace {

// Compared at the start of the name and with case: "ga_level" is refused, while "game_start"
// passes because its third character is not an underscore.
constexpr std::array<std::string_view, 3> kReservedPrefixes{"firebase_", "google_", "ga_"};

// Matched as whole names, so "ad_click" is refused and "ad_clicked" is not. The size is written
// out, so it must grow with the list.
constexpr std::array<std::string_view, 32> kReservedEvents{"ad_activeview",
                                                           "ad_click",
                                                           "ad_exposure",
                                                           "ad_query",
                                                           "ad_reward",
                                                           "adunit_exposure",
                                                           "app_background",
                                                           "app_clear_data",
                                                           "app_exception",
                                                           "app_remove",
                                                           "app_store_refund",
                                                           "app_store_subscription_cancel",
                                                           "app_store_subscription_convert",
                                                           "app_store_subscription_renew",
                                                           "app_uninstall",
                                                           "app_update",
                                                           "app_upgrade",
                                                           "dynamic_link_app_open",
                                                           "dynamic_link_app_update",
                                                           "dynamic_link_first_open",
                                                           "error",
                                                           "first_open",
                                                           "first_visit",
                                                           "in_app_purchase",
                                                           "notification_dismiss",
                                                           "notification_foreground",
                                                           "notification_open",
                                                           "notification_receive",
                                                           "os_update",
                                                           "session_start",
                                                           "session_start_with_rollout",
                                                           "user_engagement"};

// Plain ASCII ranges keep the answer independent of the locale, and bytes of non-ASCII text count
// as no letter.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first broken rule is the one reported. The empty check has to come first, because front() on
// an empty view is undefined.
std::optional<std::string> NameProblem(std::string_view name, std::size_t maxLength) {
    if (name.empty()) return "the name is empty";
    // The limit itself is allowed: with a limit of 40, a name of 40 passes and one of 41 is
    // refused.
    if (name.size() > maxLength)
        return "the name has " + std::to_string(name.size()) + " characters, more than " + std::to_string(maxLength);
    if (!IsLetter(name.front())) return "the name does not start with a letter";
    for (char c : name)
        if (!(IsLetter(c) || (c >= '0' && c <= '9') || c == '_'))
            return std::string("the name holds '") + c + "'; only letters, digits and underscores are allowed";
    // substr clamps to the name's end, so a name shorter than the prefix simply compares unequal.
    for (std::string_view prefix : kReservedPrefixes)
        if (name.substr(0, prefix.size()) == prefix) return "the prefix \"" + std::string(prefix) + "\" is reserved";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AnalyticsNaming::EventNameProblem(std::string_view name) {
    if (auto problem = NameProblem(name, kMaxEventName)) return problem;
    if (std::find(kReservedEvents.begin(), kReservedEvents.end(), name) != kReservedEvents.end())
        return "\"" + std::string(name) + "\" is a reserved event";
    return std::nullopt;
}

std::optional<std::string> AnalyticsNaming::ParameterNameProblem(std::string_view name) {
    return NameProblem(name, kMaxParameterName);
}

// The tighter limit of 24 applies here, so a 30-letter name that is fine for an event is refused
// as a user property.
std::optional<std::string> AnalyticsNaming::UserPropertyNameProblem(std::string_view name) {
    return NameProblem(name, kMaxUserPropertyName);
}

}  // namespace sdk
