/*
 * Launches the game program with different command lines and checks its exit code together with
 * fragments of its output: 0 for help or a finished headless run, 2 for rejected options, 1 for an
 * unusable data folder. Matching fragments leaves the surrounding wording free to change.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::ProgramRun;

ProgramRun RunGame(const std::string& args) { return test_support::RunGameProgram(args); }

TEST(AppCommandLine, HelpListsTheOptions) {
    const ProgramRun r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--data-dir"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(AppCommandLine, BadOptionsExitWithTwoAndSayWhy) {
    struct Case {
        const char* args;
        const char* says;
    };
    // "--frames" appears with no value, a word and a negative number: the first must report a
    // missing value, the other two a malformed one.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--frames", "--frames needs a value"},
        {"--frames ten", "--frames wants a whole number"},
        {"--frames -1", "--frames wants a whole number"},
        {"--seed x", "--seed wants"},
        {"--fixed-step 0", "--fixed-step wants"},
        {"--ads-fill 1.5", "--ads-fill wants a chance from 0 to 1"},
        {"--ads-fill", "--ads-fill needs a value"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = RunGame(c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " -> " << r.output;
    }
}

TEST(AppCommandLine, HeadlessRunsTheAskedFramesAndExitsCleanly) {
    test_support::TempFolder dir("e2e");
    const ProgramRun r = RunGame("--headless --frames 120 --data-dir " + dir.str());
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
}

}  // namespace

namespace {

TEST(AppCommandLine, UnusableDataFolderIsAClearError) {
    test_support::TempFolder dir("e2e");
    const std::string file = (dir / "plain-file").string();
    FILE* f = std::fopen(file.c_str(), "w");
    // Stops the test here on failure, since fclose must not receive a null pointer.
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // A plain file cannot have children, so "plain-file/save" can never be created as a folder,
    // whatever the user's permissions.
    const ProgramRun r = RunGame("--headless --frames 1 --data-dir " + file + "/save");
    EXPECT_EQ(r.code, 1);
    // Searches without "/save", so a message naming either path passes.
    EXPECT_NE(r.output.find(file), std::string::npos) << r.output;
}

}  // namespace
