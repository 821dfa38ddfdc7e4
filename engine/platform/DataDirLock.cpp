/*
 * Gives one process at a time the use of a data folder, through an exclusive flock on a file
 * inside it. Acquire prepares the folder, opens the file, tries the lock without waiting and hands
 * the locked descriptor to the object it returns. The process id in the file is only a note for
 * messages; the flock alone decides who holds the folder.
 */
#include "engine/platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

// The process id written by the holder; empty when unreadable.
std::string HolderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (n <= 0) return {};
    std::string pid(buffer, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

}  // namespace

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dir, std::string& error,
                                                  bool& heldElsewhere) {
    heldElsewhere = false;
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        error = "data folder " + dir.string() + " exists but is not a folder";
        return nullptr;
    }
    // A failure here is not reported on its own: the open below then fails and supplies the
    // message.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / kFileName;
    if (std::filesystem::is_directory(file, ec)) {
        error = "the lock file " + file.string() + " is a folder; remove it to play with this data folder";
        return nullptr;
    }
    // Opened without O_TRUNC because the lock is not won yet, and emptying the file would wipe the
    // holder's process id. O_CLOEXEC keeps a program started by exec from inheriting the
    // descriptor and the lock with it.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            heldElsewhere = true;
            const std::string holder = HolderOf(fd);
            error = "another hidehunt" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                    " is using the data folder " + dir.string() + "; close it first, or pass another --data-dir";
        } else {
            error = "cannot lock " + file.string() + ": " + std::strerror(why);
        }
        ::close(fd);
        return nullptr;
    }
    // Only the holder writes: its process id, for the message a second run prints.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, or a shorter id would leave a tail: "678\n" over "12345\n" would read
    // "678\n5\n".
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        // The lock holds without the note; the message just cannot name the process.
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

}  // namespace engine
