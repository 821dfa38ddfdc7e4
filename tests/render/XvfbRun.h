#pragma once

#include <gtest/gtest.h>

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

// Runs a command under a fresh Xvfb of its own (1920 x 1920, 24 bits), on a display number the
// server picks, so any number of runs can go at once.
ProgramRun RunUnderXvfb(const std::string& commandLine);

// Why a test that reruns this program under Xvfb does not run here: a display
// is there (so `directTests`, the tests it would rerun, ran directly), or
// Xvfb is missing. Empty when the rerun should go ahead.
std::string XvfbRerunSkipReason(const std::string& directTests);

// Runs this test program again under Xvfb with the tests `gtestFilter` names:
// it exits cleanly, they pass, and none was skipped (GL worked) or failed. The
// failure message carries the run's output.
::testing::AssertionResult RerunSelfUnderXvfb(const std::string& gtestFilter);

// The game program and this test program.
std::string GameProgram();
std::string SelfProgram();

}  // namespace render_test
