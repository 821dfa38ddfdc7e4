/*
 * Loads and saves a JSON data file while trying to keep whatever the user already has. Load
 * renames a file it cannot read to a free name beside it and reports false, so the caller starts
 * afresh. If that rename fails, the object is blocked and its later saves are refused. Save writes
 * a complete temporary file first and then renames it over the old one.
 */
#include "sdk/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/text/Clock.h"

namespace sdk {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// write may take fewer bytes than asked, so the loop continues from where it stopped, and a call
// interrupted by a signal is repeated. On false, errno still holds the cause for the caller's
// message.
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

// The time part of 09:07:02 becomes 090702. If the name is taken, "-1", "-2" and so on are tried,
// since a rename would replace an earlier damaged copy.
std::filesystem::path DataFile::DamagedPath(const std::filesystem::path& file, const engine::Clock& clock) {
    const engine::DateTime now = clock.Now();
    const std::string stamp = std::to_string(now.year()) + TwoDigits(now.month()) + TwoDigits(now.day()) + "-" +
                              TwoDigits(now.hour()) + TwoDigits(now.minute()) + TwoDigits(now.second());
    const std::string base = file.string() + ".damaged-" + stamp;
    std::filesystem::path candidate = base;
    std::error_code ec;
    // symlink_status does not follow links, so a link pointing nowhere also counts as taken.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

void DataFile::MoveAside(const std::string& reason, const engine::Clock& clock) {
    const std::filesystem::path aside = DamagedPath(path_, clock);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    if (ec) {
        engine::Log::Error("sdk: " + Quoted(path_) + " could not be read (" + reason + ") nor moved aside (" +
                           ec.message() + "); it is left as it is and not written");
        // Keep the file: a later Save must not replace what the user may still want.
        movedAside_.reset();
        blocked_ = true;
        return;
    }
    movedAside_ = aside;
    engine::Log::Error("sdk: " + Quoted(path_) + " could not be read (" + reason + "); moved it to " + Quoted(aside) +
                       " and started afresh");
}

bool DataFile::Load(const std::function<void(const engine::ContentNode&)>& read, const engine::Clock& clock) {
    std::error_code ec;
    const auto status = std::filesystem::status(path_, ec);
    // A missing file is the normal first run: nothing is logged or moved, and saving stays
    // possible.
    if (!std::filesystem::exists(status)) return false;
    if (!std::filesystem::is_regular_file(status)) {
        MoveAside("not a regular file", clock);
        return false;
    }
    try {
        engine::ContentReader reader;
        const engine::ContentNode root = reader.Load(path_);
        // Called inside the try, so a std::exception thrown by the callback also marks the file as
        // damaged. Whatever the callback had already taken over is not undone here.
        read(root);
        return true;
    } catch (const engine::ContentError& e) {
        MoveAside(e.what(), clock);
    } catch (const std::exception& e) {
        MoveAside(e.what(), clock);
    }
    return false;
}

bool DataFile::Save(const engine::JsonValue& value) const {
    if (blocked_) return false;
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    // A name of its own per write, so two processes or two files never share a temp file.
    std::string pattern = path_.string() + ".tmp.XXXXXX";
    // mkostemp fills in the X's in place, so the real name can be taken from pattern only after
    // this call.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    const std::filesystem::path temp = pattern;
    if (fd < 0) {
        engine::Log::Error("sdk: cannot write next to " + Quoted(path_) + ": " + std::strerror(errno));
        return false;
    }
    // mkostemp creates the file for its owner only, hence the fchmod. The fsync puts the contents
    // on disk before the rename below makes them the real file.
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, value.Dump(2) + "\n") && ::fsync(fd) == 0;
    int writeErrno = errno;
    // close can change errno, so it was saved above; a close error is reported only if nothing
    // failed before it.
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        engine::Log::Error("sdk: cannot write " + Quoted(temp) + ": " + std::strerror(writeErrno));
        std::filesystem::remove(temp, ec);
        return false;
    }
    // Both names are in one directory, so the rename swaps the file in one step: a reader sees the
    // old contents or the new, not half of each.
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        engine::Log::Error("sdk: cannot replace " + Quoted(path_) + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace sdk
