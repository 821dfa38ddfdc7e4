#include "sdk/core/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTimeFormat.h"
#include "sdk/core/SdkError.h"
#include "sdk/core/SdkScheduler.h"

namespace sdk {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The size of the file up to and including its last line end: 0 when it has
// none, -1 when it cannot be read.
off_t EndOfLastLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    char chunk[4096];
    off_t end = st.st_size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof(chunk)) ? end - static_cast<off_t>(sizeof(chunk)) : 0;
        const ssize_t n = ::pread(fd, chunk, static_cast<std::size_t>(end - start), start);
        if (n != end - start) return -1;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (chunk[i] == '\n') return start + i + 1;
        end = start;
    }
    return 0;
}

}  // namespace

EventLog::EventLog(std::filesystem::path file, const engine::Clock& clock, const SdkScheduler& scheduler)
    : file_(std::move(file)), clock_(clock), scheduler_(scheduler) {
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw SdkError("cannot open '" + file_.string() + "' for appending: " + std::strerror(errno));
    // A line cut short by a crash or a full disk is dropped, so the log stays
    // one JSON object per line for good.
    const off_t keep = EndOfLastLine(fd_);
    struct stat st {};
    if (keep >= 0 && ::fstat(fd_, &st) == 0 && st.st_size > keep) {
        if (::ftruncate(fd_, keep) == 0)
            engine::Log::Warning("sdk: dropped an unfinished last line of '" + file_.string() + "'");
        else
            WriteAll(fd_, "\n");
    }
}

EventLog::~EventLog() {
    if (fd_ >= 0) ::close(fd_);
}

void EventLog::Write(std::string_view service, const engine::JsonValue& record) {
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("time", engine::DateTimeFormat::RoundTrip(clock_.UtcNow(), clock_));
    line.Set("realtime", scheduler_.now());
    line.Set("service", service);
    if (record.isObject())
        for (const auto& [key, value] : record.AsObject()) line.Set(key, value);
    const std::string text = line.Dump() + "\n";
    std::lock_guard lock(mutex_);
    struct stat before {};
    const bool sized = ::fstat(fd_, &before) == 0;
    if (!WriteAll(fd_, text)) {
        const int why = errno;
        // Half a line (a full disk) goes again at once rather than at the next start.
        const bool cutBack = sized && ::ftruncate(fd_, before.st_size) == 0;
        engine::Log::Error("sdk: cannot append to '" + file_.string() + "': " + std::strerror(why) +
                           (cutBack ? "" : " (its last line is unfinished until the next start)"));
        return;
    }
    lines_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace sdk
