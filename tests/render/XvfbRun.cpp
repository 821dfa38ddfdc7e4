#include "tests/render/XvfbRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace render_test {

ProgramRun Run(const std::string& commandLine) {
    ProgramRun r;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code, so it gives -1, the same as a pipe that never
    // opened.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::string& argument) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

namespace {

// An Xvfb of this run's own: the server picks a free display number itself and writes it to
// a pipe once it listens (-displayfd), so parallel runs never race for the same number the
// way xvfb-run's guess does.
class OwnXvfb {
public:
    OwnXvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        // Made before the fork: the child only calls what is safe between fork and exec.
        const std::string fd = std::to_string(fds[1]);
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // A server left without its test is told to go too.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) {
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
            }
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1920x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        // Blocks until the server is ready; end of file means it failed to start.
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) display_ = ":" + number;
    }
    ~OwnXvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    OwnXvfb(const OwnXvfb&) = delete;
    OwnXvfb& operator=(const OwnXvfb&) = delete;

    // Empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

ProgramRun RunUnderXvfb(const std::string& commandLine) {
    OwnXvfb server;
    if (server.display().empty()) {
        ProgramRun failed;
        failed.output = "Xvfb did not start";
        return failed;
    }
    // The leak checker's tracer can crash while the software renderer's threads wind down,
    // failing a run whose checks all passed; leaks are still checked by the headless tests.
    const std::string noLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"";
    // Exported, so every command of the line sees the display.
    return Run("export DISPLAY=" + server.display() + " " + noLeakCheck + "; " + commandLine);
}

std::string XvfbRerunSkipReason(const std::string& directTests) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "a display is there, so " + directTests + " ran directly";
    if (!OnPath("Xvfb")) return "Xvfb is not installed (scripts/setup installs xvfb)";
    return {};
}

::testing::AssertionResult RerunSelfUnderXvfb(const std::string& gtestFilter) {
    const ProgramRun r =
        RunUnderXvfb(Quote(SelfProgram()) + " " + Quote("--gtest_filter=" + gtestFilter) + " --gtest_color=no");
    const char* problem = nullptr;
    if (r.code != 0)
        problem = "the rerun did not exit cleanly";
    else if (r.output.find("[  PASSED  ]") == std::string::npos)
        problem = "the rerun passed nothing";
    else if (r.output.find("[  SKIPPED ]") != std::string::npos)
        problem = "GL did not work under Xvfb";
    else if (r.output.find("[  FAILED  ]") != std::string::npos)
        problem = "a rerun test failed";
    if (!problem) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << problem << " (exit code " << r.code << "):\n" << r.output;
}

std::string GameProgram() { return std::string(HIDEHUNT_BINARY_DIR) + "/app/hidehunt"; }

// Resolved here, because inside the shell command /proc/self would mean another process.
std::string SelfProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace render_test
