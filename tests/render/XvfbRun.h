#pragma once

#include <string>

namespace render_test {

struct ProgramRun {
    int code = -1;
    std::string output;  // standard output and standard error together
};

// Runs a shell command line and collects its output.
ProgramRun Run(const std::string& commandLine);

// Quotes one argument for a shell command line.
std::string Quote(const std::string& argument);

// Whether `program` is found on PATH.
bool OnPath(const std::string& program);

// Runs a command under a fresh Xvfb through xvfb-run, one at a time across processes
// (parallel test runs would otherwise race for the same display number).
ProgramRun RunUnderXvfb(const std::string& commandLine);

// The game program and this test program.
std::string GameProgram();
std::string SelfProgram();

}  // namespace render_test
