#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/PlayerPrefs.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storage_test::EntriesStartingWith;
using storage_test::LogCapture;
using storage_test::TempFolder;

constexpr int kRounds = 12;
constexpr int kMaxSaves = 20000;
constexpr int kWaitMs = 60000;

// "<round>:<n>:<length>:" and then `length` letters that depend on n, so any mix of
// two saves or a cut-off write reads back as invalid.
std::string BurstValue(int round, int n) {
    const std::size_t length = 100000 + (static_cast<std::size_t>(n) * 7919u) % 150000u;
    std::string value = std::to_string(round) + ":" + std::to_string(n) + ":" + std::to_string(length) + ":";
    value.reserve(value.size() + length);
    for (std::size_t i = 0; i < length; ++i) value += static_cast<char>('a' + (static_cast<std::size_t>(n) + i) % 26);
    return value;
}

// Smaller companions written in the same save; a save cut in two shows as parts
// from different saves.
constexpr int kParts = 8;
std::string PartKey(int part) { return "burst.part." + std::to_string(part); }
std::string PartValue(int round, int n, int part) {
    return std::to_string(round) + ":" + std::to_string(n) + ":" + std::string(8192, static_cast<char>('A' + part));
}

struct Burst {
    int round;
    int n;
};

std::optional<Burst> ParseBurst(const std::string& value) {
    Burst b{};
    if (std::sscanf(value.c_str(), "%d:%d:", &b.round, &b.n) != 2 || b.n < 0) return std::nullopt;
    if (value != BurstValue(b.round, b.n)) return std::nullopt;
    return b;
}

// What the child tells the parent: save n is starting (2n) or finished (2n + 1).
// Negative reports are failures.
int Starting(int n) { return 2 * n; }
int Finished(int n) { return 2 * n + 1; }

// The child: saves as fast as it can, reporting before and after each save, so the
// parent can kill it while a save is under way.
[[noreturn]] void RunBurst(const std::filesystem::path& dir, int round, int reportFd) {
    auto report = [reportFd](int what) {
        if (::write(reportFd, &what, sizeof what) != sizeof what || what < 0) ::_exit(3);
    };
    try {
        PlayerPrefs prefs(dir);
        for (int n = 0; n < kMaxSaves; ++n) {
            prefs.SetString("burst", BurstValue(round, n));
            for (int part = 0; part < kParts; ++part) prefs.SetString(PartKey(part), PartValue(round, n, part));
            prefs.SetInt("burst.n", n);
            report(Starting(n));
            report(prefs.Save() ? Finished(n) : -1);
        }
    } catch (...) {
        report(-2);
    }
    ::_exit(0);
}

// Kills and reaps the child if the test leaves early.
struct ChildGuard {
    pid_t pid = -1;
    ~ChildGuard() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// Next report from the child; nullopt at end of stream or after kWaitMs of silence.
std::optional<int> ReadReport(int fd, bool wait) {
    int report = 0;
    std::size_t got = 0;
    while (got < sizeof report) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait ? kWaitMs : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(&report) + got, sizeof report - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return report;
}

TEST(StorageCrash, KillDuringSaveBurstLeavesOneWholeValue) {
    TempFolder dir;
    LogCapture log;
    // Each round starts from what the previous kill left behind.
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int killAfter = 2 + round % 4;

        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        ChildGuard child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(fds[0]);
            RunBurst(dir.path(), round, fds[1]);
        }
        ::close(fds[1]);

        // Reports come in order, so the last finished save is the highest one seen.
        int lastFinished = -1;
        auto take = [&](int report) {
            if (report % 2 == 1) lastFinished = report / 2;
        };
        for (;;) {
            const std::optional<int> report = ReadReport(fds[0], true);
            ASSERT_TRUE(report.has_value()) << "child went quiet after save " << lastFinished;
            ASSERT_GE(*report, 0) << "a save failed in the child";
            take(*report);
            if (*report == Starting(killAfter)) break;
        }
        // Only spreads the kill over the save; the checks below hold whenever it lands.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 300));
        ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended before it was killed";
        // Reports written before the kill still count.
        while (const std::optional<int> report = ReadReport(fds[0], false)) {
            ASSERT_GE(*report, 0);
            take(*report);
        }
        ::close(fds[0]);

        PlayerPrefs prefs(dir.path());
        const std::optional<Burst> burst = ParseBurst(prefs.GetString("burst"));
        ASSERT_TRUE(burst.has_value()) << "stored value is not one whole save";
        EXPECT_EQ(burst->round, round);
        EXPECT_EQ(prefs.GetInt("burst.n", -1), burst->n) << "keys of one save were split";
        for (int part = 0; part < kParts; ++part)
            EXPECT_TRUE(prefs.GetString(PartKey(part)) == PartValue(round, burst->n, part)) << "part " << part;
        // Every finished save is durable; at most the one in flight after it may have landed.
        EXPECT_GE(burst->n, lastFinished);
        EXPECT_LE(burst->n, lastFinished + 1);
    }
    EXPECT_TRUE(EntriesStartingWith(dir.path(), "prefs.sqlite3.damaged-").empty());
    EXPECT_TRUE(log.Of(LogLevel::Error).empty());
}

}  // namespace
}  // namespace engine
