#pragma once

#include <string_view>

#include "game/core/QoColor.h"

namespace game {

// The developer log. The shipped game writes nothing, so every call is free;
// the prefixes are the rich-text heads the developer console shows.
class QoDebug {
public:
    QoDebug() = delete;

    static constexpr std::string_view PrefixNormal = "<b>[Quillo] </b>";
    static constexpr std::string_view Prefix = "<b>[Quillo] </b>";
    static constexpr std::string_view PrefixWarning = "<b><color=yellow>[Quillo] </color></b>";
    static constexpr std::string_view PrefixError = "<b><color=red>[Quillo] </color></b>";

    template <class T>
    static void Log(const T& /*message*/) {}
    template <class T>
    static void LogWarning(const T& /*message*/) {}
    template <class T>
    static void LogError(const T& /*message*/) {}
    template <class T>
    static void Log(const T& /*message*/, QoColor /*color*/) {}
};

}  // namespace game
