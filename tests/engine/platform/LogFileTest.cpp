/*
 * Opens log files in a temporary folder, writes through the global Log and checks file rotation,
 * sink restoration and the error for a blocked path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/LogFile.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Log;
using engine::LogFile;

TEST(PlatformLogFile, EachRunHasItsFileAndTheLastThreeRunsAreKept) {
    test_support::TempFolder dir("log");
    std::vector<std::string> seen;
    // Log's sink is global, so the previous one is kept and put back before the checks. Messages
    // that reach `seen` bypassed the log file.
    const Log::Sink before = Log::SetSink([&seen](engine::LogLevel, const std::string& m) { seen.push_back(m); });
    for (int run = 1; run <= 5; ++run) {
        std::string error;
        // Destroyed at the end of each pass, so one run's file is closed before the next Open
        // rotates it.
        auto file = LogFile::Open(dir.path(), false, error);
        ASSERT_NE(file, nullptr) << error;
        Log::Error("run " + std::to_string(run));
        Log::Info("detail of run " + std::to_string(run));
    }
    // The sink in place before the file is back once the file has gone.
    Log::Warning("after");
    Log::SetSink(before);
    EXPECT_EQ(seen, std::vector<std::string>{"after"});

    const std::string current = dir.Read("hidehunt.log");
    EXPECT_NE(current.find("error: run 5"), std::string::npos) << current;
    EXPECT_NE(current.find("detail of run 5"), std::string::npos) << "the file keeps what the terminal leaves out";
    EXPECT_NE(dir.Read("hidehunt.log.1").find("run 4"), std::string::npos);
    // After five runs the current file holds run 5 and suffixes 1 to 3 hold runs 4, 3 and 2; run 1
    // is gone.
    EXPECT_NE(dir.Read("hidehunt.log.3").find("run 2"), std::string::npos);
    EXPECT_EQ(dir.Named("hidehunt.log"),
              (std::vector<std::string>{"hidehunt.log", "hidehunt.log.1", "hidehunt.log.2", "hidehunt.log.3"}));
}

TEST(PlatformLogFile, AFolderInTheFilesPlaceIsAClearError) {
    test_support::TempFolder dir("log");
    // Creates a folder with the log file's own name.
    dir.Write("hidehunt.log/inside", "x");
    std::string error;
    EXPECT_EQ(LogFile::Open(dir.path(), false, error), nullptr);
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

}  // namespace
