#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The analytics platform's rules for names and values. A name it refuses is not sent.
class AnalyticsNaming {
public:
    static constexpr std::size_t kMaxEventName = 40;
    static constexpr std::size_t kMaxParameterName = 40;
    static constexpr std::size_t kMaxParameterText = 100;
    static constexpr std::size_t kMaxParameters = 25;
    static constexpr std::size_t kMaxUserPropertyName = 24;
    static constexpr std::size_t kMaxUserPropertyValue = 36;

    // Why the name is refused, or nothing when it is fine. Names start with a letter,
    // hold only letters, digits and underscores, keep within their length and avoid the
    // platform's own prefixes; event names also avoid its reserved events.
    static std::optional<std::string> EventNameProblem(std::string_view name);
    static std::optional<std::string> ParameterNameProblem(std::string_view name);
    static std::optional<std::string> UserPropertyNameProblem(std::string_view name);
};

}  // namespace sdk
