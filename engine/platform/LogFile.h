#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// The log of a run, kept in the data folder as well as on standard error, so a
// player who starts the game from a desktop menu still has the messages. The
// last few runs are kept: `hidehunt.log` is this run's, `hidehunt.log.1` the
// one before, and so on. While it lives it is the log's sink; it gives the
// sink back when it goes.
class LogFile {
public:
    static constexpr const char* kFileName = "hidehunt.log";
    // Earlier runs kept beside this run's file.
    static constexpr int kKeptRuns = 3;

    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // This run's file in `dir`, the older ones shifted along; none (and `error`)
    // when the folder or the file cannot be written. Informational lines go to
    // the file always, and to standard error only when `verbose`.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& dir, bool verbose, std::string& error);

    const std::filesystem::path& path() const { return path_; }

private:
    LogFile(std::filesystem::path path, std::FILE* file, bool verbose);
    void Write(LogLevel level, const std::string& message);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool verbose_ = false;
    bool failed_ = false;
    std::mutex mutex_;
    Log::Sink previous_;
};

}  // namespace engine
