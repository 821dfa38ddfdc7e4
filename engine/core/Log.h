#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Engine log. Goes to standard error unless a sink is set (tests capture it).
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& message) { Write(LogLevel::Info, message); }
    static void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
    static void Error(const std::string& message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, const std::string& message);

    // Returns the previous sink; an empty sink restores standard error.
    static Sink SetSink(Sink sink);
    // Info lines are dropped unless verbose.
    static void SetVerbose(bool verbose);
};

}  // namespace engine
