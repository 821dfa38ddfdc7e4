#include "tests/render/XvfbRun.h"

#include <fcntl.h>
#include <sys/file.h>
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
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Quote(const std::string& argument) {
    std::string out = "'";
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

ProgramRun RunUnderXvfb(const std::string& commandLine) {
    // Not inherited: an Xvfb left behind by a killed run would hold the lock for good.
    const int lock = open("/tmp/hidehunt-xvfb.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock >= 0) flock(lock, LOCK_EX);
    // The leak checker's tracer can crash while the software renderer's threads wind down,
    // failing a run whose checks all passed; leaks are still checked by the headless tests.
    const std::string noLeakCheck = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" ";
    ProgramRun r = Run(noLeakCheck + "xvfb-run -a -s " + Quote("-screen 0 1280x1024x24") + " " + commandLine);
    if (lock >= 0) {
        flock(lock, LOCK_UN);
        close(lock);
    }
    return r;
}

std::string XvfbRerunSkipReason(const std::string& directTests) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return "a display is there, so " + directTests + " ran directly";
    if (!OnPath("xvfb-run")) return "xvfb-run is not installed (scripts/setup installs xvfb)";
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

std::string SelfProgram() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

}  // namespace render_test
