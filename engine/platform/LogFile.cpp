/*
 * Sends log messages to stderr and to a file for the current run, keeping earlier runs under
 * numbered names. Open shifts the old files, starts a new one and installs a sink that forwards to
 * Write; the destructor puts the previous sink back, then closes the file. The mutex covers the
 * file and the failure flag.
 */
#include "engine/platform/LogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine {

namespace {

const char* PrefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
}

std::filesystem::path RunFile(const std::filesystem::path& dir, int age) {
    std::string name = LogFile::kFileName;
    if (age > 0) name += "." + std::to_string(age);
    return dir / name;
}

}  // namespace

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& dir, bool verbose, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path current = RunFile(dir, 0);
    if (std::filesystem::is_directory(current, ec)) {
        error = "the log file " + current.string() + " is a folder";
        return nullptr;
    }
    // Oldest first, so each run moves one place along and the oldest drops off.
    std::filesystem::remove(RunFile(dir, kKeptRuns), ec);
    // Walks from old to new so each target name is free before it is needed: with kKeptRuns at 3,
    // ".2" becomes ".3", ".1" becomes ".2", then the current file becomes ".1". Errors are
    // dropped, so a failed move does not stop the log from opening.
    for (int age = kKeptRuns - 1; age >= 0; --age) {
        const std::filesystem::path from = RunFile(dir, age);
        if (std::filesystem::is_regular_file(from, ec)) std::filesystem::rename(from, RunFile(dir, age + 1), ec);
    }
    std::FILE* file = std::fopen(current.c_str(), "we");
    if (!file) {
        error = "cannot write the log file " + current.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<LogFile> log(new LogFile(current, file, verbose));
    // The raw pointer stays valid when the unique_ptr is moved to the caller, since the object
    // keeps its address.
    LogFile* const self = log.get();
    // The sink is taken back in the destructor, so it never outlives `self`.
    log->previous_ = Log::SetSink([self](LogLevel level, const std::string& message) { self->Write(level, message); });
    return log;
}

LogFile::LogFile(std::filesystem::path path, std::FILE* file, bool verbose)
    : path_(std::move(path)), file_(file), verbose_(verbose) {}

LogFile::~LogFile() {
    Log::SetSink(std::move(previous_));
    std::lock_guard lock(mutex_);
    // fclose flushes what is buffered, so a write error can first show here; it stays quiet if
    // Write already reported one.
    if (file_ && std::fclose(file_) != 0 && !failed_)
        std::fprintf(stderr, "warning: the log file %s could not be finished: %s\n", path_.c_str(),
                     std::strerror(errno));
}

void LogFile::Write(LogLevel level, const std::string& message) {
    // Comes before the failure check, so messages still reach stderr after the file has failed.
    // Info messages show there only when verbose.
    if (level != LogLevel::Info || verbose_) std::fprintf(stderr, "%s%s\n", PrefixOf(level), message.c_str());
    std::lock_guard lock(mutex_);
    if (failed_ || !file_) return;
    char stamp[32] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
    // Flushed per message, so lines already logged survive a crash of the process.
    if (std::fprintf(file_, "%s %s%s\n", stamp, PrefixOf(level), message.c_str()) < 0 || std::fflush(file_) != 0) {
        // Say it once where it can still be seen, and stop trying.
        failed_ = true;
        std::fprintf(stderr, "warning: the log file %s could not be written: %s\n", path_.c_str(),
                     std::strerror(errno));
    }
}

}  // namespace engine
