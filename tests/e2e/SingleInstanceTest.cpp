/*
 * Runs the real program several times on one data folder to show that a save belongs to one
 * process at a time. A background run takes the lock file, a second run must be refused with exit
 * code 3, and once a hang-up has ended the first, a third must start normally. The second run may
 * only start after the lock is seen, or the two would race for it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

// A run of the game in the background, for as long as the test needs it.
struct BackgroundGame {
    pid_t pid = -1;
    explicit BackgroundGame(const std::string& dataDir) {
        const std::string program = std::string(HIDEHUNT_BINARY_DIR) + "/app/hidehunt";
        std::vector<std::string> args = {program, "--headless", "--frames", "100000000", "--data-dir", dataDir};
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the null ends the list.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        // A failed spawn may leave pid unspecified, so it is set back to -1 for StopWith and the
        // destructor.
        if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    // The exit code after `signal`; -1 when it did not exit by itself.
    int StopWith(int signal) {
        if (pid < 0) return -1;
        ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The process has been reaped and its number may be reused, so the destructor must not
        // signal it again.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Ends the game even when an ASSERT leaves the test early.
    ~BackgroundGame() {
        if (pid > 0) StopWith(SIGKILL);
    }
};

TEST(AppSingleInstance, ASecondRunOnOneSaveIsRefusedAndTheFirstQuitsCleanlyOnHangUp) {
    test_support::TempFolder dir("e2e");
    BackgroundGame first(dir.str());
    ASSERT_GT(first.pid, 0);
    const std::string pid = std::to_string(first.pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // rfind from position 0 is a starts-with test: the lock file has to begin with the first run's
    // process number.
    while (dir.Read("hidehunt.lock").rfind(pid, 0) != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(dir.Read("hidehunt.lock").rfind(pid, 0), 0u) << "the first run never took the lock";

    const test_support::ProgramRun second =
        test_support::RunGameProgram("--headless --frames 10 --data-dir " + dir.str());
    EXPECT_EQ(second.code, 3) << second.output;
    EXPECT_NE(second.output.find("process " + pid), std::string::npos) << second.output;
    EXPECT_EQ(dir.Named("hidehunt.log"), std::vector<std::string>{"hidehunt.log"}) << "the refused run left a log";

    // Closing the terminal: the quit path runs (save, then a normal exit).
    EXPECT_EQ(first.StopWith(SIGHUP), 0);
    const test_support::ProgramRun after =
        test_support::RunGameProgram("--headless --frames 10 --data-dir " + dir.str());
    EXPECT_EQ(after.code, 0) << "the lock goes with the process: " << after.output;
}

}  // namespace
