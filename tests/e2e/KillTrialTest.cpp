#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// A short form of tools/kill_trial.py (which runs a hundred): the bot's run is
// killed at random moments and the store must still hold every level and coin
// it printed.
TEST(AppKillTrial, AKilledRunKeepsEveryFinishedLevelAndPaidPrize) {
    const std::string cmd = std::string("python3 ") + HIDEHUNT_SOURCE_DIR +
                            "/tools/kill_trial.py --trials 4 --program " + HIDEHUNT_BINARY_DIR + "/app/hidehunt 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe)) output += buf.data();
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("4 of 4 kills lost nothing"), std::string::npos) << output;
}

}  // namespace
