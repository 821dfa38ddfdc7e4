/*
 * Takes, refuses and releases the lock on a data folder, and checks the two outputs of a failed
 * Acquire: `held` tells a folder in use from one that can't be used, and `error` holds the text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/platform/DataDirLock.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::DataDirLock;

// flock works per open file, so a second Acquire in one process meets the first
// exactly as a second process would.
TEST(PlatformDataDirLock, OneHolderAtATimeAndTheRefusalNamesIt) {
    test_support::TempFolder dir("lock");
    std::string error;
    // Starts as true so the check below proves that Acquire clears it.
    bool held = true;
    auto first = DataDirLock::Acquire(dir / "save", error, held);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_FALSE(held);
    // Read while the first lock is held, to compare after the refusal.
    const std::string lockText = dir.Read("save/hidehunt.lock");

    auto second = DataDirLock::Acquire(dir / "save", error, held);
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(held);
    EXPECT_NE(error.find("process " + std::to_string(::getpid())), std::string::npos) << error;
    EXPECT_NE(error.find((dir / "save").string()), std::string::npos) << error;
    EXPECT_EQ(dir.Read("save/hidehunt.lock"), lockText) << "a refused run writes nothing";

    // Destroying the holder frees the folder for the next Acquire.
    first.reset();
    EXPECT_NE(DataDirLock::Acquire(dir / "save", error, held), nullptr) << error;
}

TEST(PlatformDataDirLock, AnUnusableFolderIsAnErrorNotAHolder) {
    test_support::TempFolder dir("lock");
    // A regular file can't contain a folder, so the path below can't be created.
    dir.Write("plain-file", "x");
    std::string error;
    bool held = true;
    EXPECT_EQ(DataDirLock::Acquire(dir / "plain-file" / "save", error, held), nullptr);
    EXPECT_FALSE(held);
    EXPECT_NE(error.find("plain-file"), std::string::npos) << error;
}

}  // namespace
