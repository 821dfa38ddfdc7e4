/*
 * Sends each log line to the installed sink or, without one, to standard error. The sink and the
 * verbose flag share one function-local static guarded by a mutex.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    bool verbose = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    Log::Sink sink;
    bool verbose = false;
    {
        // Copied under the lock but called outside it, so a sink may itself log or call SetSink
        // without locking the mutex twice.
        std::lock_guard lock(s.mutex);
        sink = s.sink;
        verbose = s.verbose;
    }
    // A sink gets Info lines even when verbose is off.
    if (sink) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && !verbose) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    Sink old = std::move(s.sink);
    s.sink = std::move(sink);
    return old;
}

void Log::SetVerbose(bool verbose) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.verbose = verbose;
}

}  // namespace engine
