#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/assets/JsonValue.h"

namespace engine {
class Clock;
}

namespace sdk {

class SdkScheduler;

// The local log of what the analytics, attribution and messaging services would send:
// one JSON object per line in <data folder>/analytics.jsonl, appended. Each line goes
// out in one write to a file opened for appending, so lines from several threads never
// mix and a crash loses at most the line being written. Safe from any thread.
class EventLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    // Throws SdkError naming the file when it cannot be opened for appending.
    EventLog(std::filesystem::path file, const engine::Clock& clock, const SdkScheduler& scheduler);
    ~EventLog();

    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"time": UTC text, "realtime": engine seconds, "service": service, then the
    // members of `record`} as one line.
    void Write(std::string_view service, const engine::JsonValue& record);

    std::size_t linesWritten() const { return lines_.load(std::memory_order_relaxed); }
    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    const engine::Clock& clock_;
    const SdkScheduler& scheduler_;
    std::mutex mutex_;
    int fd_ = -1;
    std::atomic<std::size_t> lines_{0};
};

}  // namespace sdk
