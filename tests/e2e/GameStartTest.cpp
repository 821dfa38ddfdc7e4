#include <gtest/gtest.h>

#include "tests/support/GameProgram.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/data/Database.h"

namespace {

using test_support::ProgramRun;

ProgramRun RunProgram(const std::string& args) { return test_support::RunGameProgram(args); }

class Folder {
public:
    Folder() {
        path_ = std::filesystem::temp_directory_path() / ("hidehunt-start-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

std::optional<game::GameData> StoredRecord(const std::filesystem::path& dataDir) {
    engine::PlayerPrefs prefs(dataDir);
    return game::Database::LoadData(prefs);
}

// Logo (3.6 s) + Splash + the first level's load, at 60 frames a second.
constexpr int kBootFrames = 600;

TEST(GameStart, HeadlessRunBootsToTheFirstLevelAndSavesOnQuit) {
    Folder data;
    const ProgramRun r = RunProgram("--headless --frames " + std::to_string(kBootFrames) + " --data-dir " + data.str());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames headless, ending in scene HuntGameplay"), std::string::npos) << r.output;
    ASSERT_TRUE(std::filesystem::exists(data.path() / engine::PlayerPrefs::kFileName));
    const auto record = StoredRecord(data.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->user.level, 1);

    // A second run on the same folder finds it and keeps it.
    const ProgramRun again = RunProgram("--headless --frames 300 --data-dir " + data.str());
    ASSERT_EQ(again.code, 0) << again.output;
    EXPECT_TRUE(StoredRecord(data.path()).has_value());
}

TEST(GameStart, TheRecordExistsFromTheSplashSceneOn) {
    Folder data;
    // Still on the logo page: no game manager yet, so nothing to save.
    ASSERT_EQ(RunProgram("--headless --frames 30 --data-dir " + data.str()).code, 0);
    EXPECT_FALSE(StoredRecord(data.path()).has_value());
    // In the Splash scene: the record exists from the creation step.
    ASSERT_EQ(RunProgram("--headless --frames 240 --data-dir " + data.str()).code, 0);
    EXPECT_TRUE(StoredRecord(data.path()).has_value());
}

// A copy of the real content with one field spoiled.
void CopyContentWithBrokenField(const std::filesystem::path& to) {
    std::filesystem::copy(kContent, to, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = to / "game" / "game_config.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::string good = "\"maxOfflineRemindMinute\": 720";
    const auto at = s.find(good);
    ASSERT_NE(at, std::string::npos) << "game_config.json no longer has the field this test spoils";
    s.replace(at, good.size(), "\"maxOfflineRemindMinute\": \"soon\"");
    std::ofstream(file) << s;
}

TEST(GameStart, DamagedContentStopsStartUpNamingFileAndField) {
    Folder data, content;
    const std::filesystem::path copy = content.path() / "content";
    CopyContentWithBrokenField(copy);
    for (const char* mode : {"--headless --frames 10", "--validate-content"}) {
        const ProgramRun r = RunProgram(std::string(mode) + " --data-dir " + data.str() + " --content-dir " + copy.string());
        EXPECT_EQ(r.code, 1) << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("game_config.json"), std::string::npos) << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("maxOfflineRemindMinute"), std::string::npos) << mode << "\n" << r.output;
    }
    // Nothing started, so nothing was saved.
    EXPECT_FALSE(StoredRecord(data.path()).has_value());
}

TEST(GameStart, RealContentValidates) {
    const ProgramRun found = RunProgram("--validate-content");
    EXPECT_EQ(found.code, 0) << found.output;
    const ProgramRun named = RunProgram("--validate-content --content-dir " + kContent.string());
    EXPECT_EQ(named.code, 0) << named.output;
    EXPECT_NE(named.output.find("is sound"), std::string::npos) << named.output;
}

TEST(GameStart, MissingContentFolderIsAClearError) {
    Folder data;
    const ProgramRun r = RunProgram("--headless --frames 1 --data-dir " + data.str() + " --content-dir " + data.str() + "/none");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("none"), std::string::npos) << r.output;
}

}  // namespace
