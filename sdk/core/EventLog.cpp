/*
 * Appends one JSON line per event to a file that stays open for the life of the object. The
 * constructor opens it and ends any unfinished last line; Write then stamps, merges and appends.
 * The clock and scheduler are held by reference and must outlive the log.
 */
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

}  // namespace

EventLog::EventLog(std::filesystem::path file, const engine::Clock& clock, const SdkScheduler& scheduler)
    : file_(std::move(file)), clock_(clock), scheduler_(scheduler) {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) throw SdkError("cannot open '" + file_.string() + "' for appending: " + std::strerror(errno));
    // A line cut short by a crash must not swallow the first new one.
    struct stat st{};
    if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
        // fd_ is write-only, so the last byte is read through a second descriptor. If it cannot be
        // read, the file is taken to end properly and no newline is added.
        const int in = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        char last = '\n';
        if (in >= 0) {
            if (::pread(in, &last, 1, st.st_size - 1) != 1) last = '\n';
            ::close(in);
        }
        if (last != '\n') WriteAll(fd_, "\n");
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
    // A record that is not an object adds nothing; the line still goes out with its time and
    // service.
    if (record.isObject())
        for (const auto& [key, value] : record.AsObject()) line.Set(key, value);
    const std::string text = line.Dump() + "\n";
    // Only the append needs the lock: WriteAll may take several writes for one line, and another
    // thread's text must not land between them.
    std::lock_guard lock(mutex_);
    if (!WriteAll(fd_, text)) {
        engine::Log::Error("sdk: cannot append to '" + file_.string() + "': " + std::strerror(errno));
        return;
    }
    // Counts whole lines only; a failed append returns before this.
    lines_.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace sdk
