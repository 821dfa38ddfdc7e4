#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct ProgramRun {
    int code = -1;
    std::string output;  // standard output and standard error together
};

// Runs the built game program with `args` (shell words) and collects what it printed.
inline ProgramRun RunGameProgram(const std::string& args) {
    const std::string cmd = std::string(HIDEHUNT_BINARY_DIR) + "/app/hidehunt " + args + " 2>&1";
    ProgramRun r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
