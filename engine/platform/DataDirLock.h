#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An advisory lock on a data folder, held for the life of the object, so that
// two runs of the game never share one save. The lock goes with the process,
// so a killed run leaves nothing that blocks the next one.
class DataDirLock {
public:
    static constexpr const char* kFileName = "hidehunt.lock";

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // The lock on `dir` (made if missing), or none with `error` saying why: who
    // holds it (`heldElsewhere` set), or what stopped the lock file from
    // opening. A refused lock writes nothing.
    static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, std::string& error,
                                                bool& heldElsewhere);

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
