// The reward features' tuning: the shipped files load, and content the wheel,
// the room or the board cannot deal with is refused naming file and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/ContentError.h"
#include "game/rewards/RewardsConfig.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

// Inserting the stream buffer copies the whole file in one go. A file that cannot be opened gives
// an empty string, and the case that edits it then fails in Replace because its text is not found.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Changes the first occurrence only. A missing text fails the test, so a case whose edit no longer
// matches the shipped file cannot pass unnoticed. EXPECT is used because gtest's ASSERT macros
// need a function returning void.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RewardsConfig, TheShippedTuningLoads) {
    const game::RewardsConfig c = game::RewardsConfig::Load(flow_test::ContentDir());
    EXPECT_FLOAT_EQ(c.keyChance, 0.35f);
    EXPECT_EQ(c.keyLevelFrom, 3);
    // An ASSERT, since the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(c.wheelMilestones.size(), 3u);
    EXPECT_EQ(c.wheelMilestones[0].coins, 500);
    EXPECT_EQ(c.wheelMilestones[1].coins, 1000);
    EXPECT_EQ(c.wheelMilestones[2].coins, 1500);
    EXPECT_EQ(c.scorePerHider, 10);
    EXPECT_EQ(c.scoreHideSurvived, 30);
    EXPECT_EQ(c.scorePerTarget, 2);
}

// Each case breaks one value in one of the two files, loads the pair and expects a ContentError
// that names the file and then the field.
TEST(RewardsConfig, ContentTheFeaturesCannotDealWithIsRefusedByFileAndField) {
    const std::filesystem::path shipped = flow_test::ContentDir();
    const std::string features = Read(shipped / game::RewardsConfig::kExtraFeaturesFile);
    const std::string rewards = Read(shipped / game::RewardsConfig::kFile);
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* named;  // in the message, after the file's name
    };
    // The texts are matched as plain substrings, spacing included, so each must first occur at the
    // spot it is meant to break. The two coin lists are cut from eight entries to seven and to
    // six; the other cases change a single number.
    const Case cases[] = {
        {"extra_features.json", "[50, 75, 100, 150, 200, 250, 300, 500]", "[50, 75, 100, 150, 200, 250, 300]",
         "chestRoomCoinRewardValues"},
        {"extra_features.json", "[50, 100, 150, 200, 300, 400, 500, 1000]", "[50, 100, 150, 200, 300, 400]",
         "luckyWheelCoinRewardValues"},
        {"extra_features.json", R"({"time": 12000, "value": 0})", R"({"time": 12000, "value": 5})",
         "rankToScoreCurve[6].value"},
        {"extra_features.json", R"("scoreRequire": 0)", R"("scoreRequire": 10)", "tierConfigs"},
        {"rewards.json", R"("giftRate": 10)", R"("giftRate": 120)", "giftRate"},
        {"rewards.json", R"("progress": 10)", R"("progress": 11)", "wheelMilestones[2].progress"},
        {"rewards.json", R"("keyChance": 0.35)", R"("keyChance": 1.5)", "keyChance"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // A fresh directory for each case, so one case's broken file is not there for the next.
        flow_test::TempDir dir;
        // std::ofstream does not create missing directories, so the folder has to exist before the
        // files are written.
        std::filesystem::create_directories(dir.path() / "game");
        const bool inFeatures = std::string(c.file) == "extra_features.json";
        // Both files are written each time but only one is altered, which ties the error to the
        // edited field. The temporary stream closes at the end of the statement, so the text is on
        // disk before Load reads it.
        std::ofstream(dir.path() / game::RewardsConfig::kExtraFeaturesFile)
            << (inFeatures ? Replace(features, c.from, c.to) : features);
        std::ofstream(dir.path() / game::RewardsConfig::kFile)
            << (inFeatures ? rewards : Replace(rewards, c.from, c.to));
        try {
            game::RewardsConfig::Load(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            const std::size_t file = what.find(c.file);
            EXPECT_NE(file, std::string::npos) << what;
            // The search starts where the file name was found, so the field must come after it. If
            // the file name is missing, the search starts at npos and fails as well.
            EXPECT_NE(what.find(c.named, file), std::string::npos) << what;
        }
    }
}

}  // namespace
