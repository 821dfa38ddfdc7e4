/*
 * Runs the built program as a separate process and checks what start-up leaves behind: its exit
 * code, its output and the record in a temporary data folder. The first tests follow a new
 * player's start and the moment the record first appears. The others start from damaged, real and
 * missing content and expect either a clean pass or exit code 1 with a message that names the
 * cause. Each test has its own data folder where it needs one, so no record carries over between
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/data/Database.h"
#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::ProgramRun;
using test_support::TempFolder;

ProgramRun RunProgram(const std::string& args) { return test_support::RunGameProgram(args); }

// The content in the source tree. Tests only read it; damage is done to copies.
const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

std::optional<game::GameData> StoredRecord(const std::filesystem::path& dataDir) {
    engine::PlayerPrefs prefs(dataDir);
    return game::Database::LoadData(prefs);
}

// Logo (3.6 s) + Splash + the first level's load, at 60 frames a second.
constexpr int kBootFrames = 600;

TEST(GameStart, HeadlessRunBootsToTheFirstLevelAndSavesOnQuit) {
    TempFolder data("start");
    // A first run holds the first level until the consent popup is answered; nobody answers here.
    const ProgramRun first =
        RunProgram("--headless --frames " + std::to_string(kBootFrames) + " --data-dir " + data.str());
    ASSERT_EQ(first.code, 0) << first.output;
    // The 600 is written out here, so it must change together with kBootFrames.
    EXPECT_NE(first.output.find("ran 600 frames headless, ending in scene Splash"), std::string::npos) << first.output;
    auto record = StoredRecord(data.path());
    ASSERT_TRUE(record.has_value()) << "the record is saved when it is first made";
    EXPECT_FALSE(record->user.isConsentUpdated);

    {
        // The block closes the prefs before the program opens the same folder again. Setting the
        // flag in the stored record stands in for the player's answer to the popup.
        engine::PlayerPrefs prefs(data.path());
        record->user.isConsentUpdated = true;
        ASSERT_TRUE(game::Database::SaveData(prefs, *record));
    }
    // The same data folder as before, so the only difference from the first run is the consent
    // flag; that alone lets the boot go on past Splash.
    const ProgramRun r = RunProgram("--headless --frames " + std::to_string(kBootFrames) + " --data-dir " + data.str());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 600 frames headless, ending in scene HuntGameplay"), std::string::npos) << r.output;
    record = StoredRecord(data.path());
    ASSERT_TRUE(record.has_value());
    // Reaching the level is not winning it, so the number is still 1.
    EXPECT_EQ(record->user.level, 1);
    EXPECT_TRUE(record->user.isConsentUpdated) << "the answer is kept";
}

TEST(GameStart, TheRecordExistsFromTheSplashSceneOn) {
    TempFolder data("start");
    // Still on the logo page: no game manager yet, so nothing to save.
    ASSERT_EQ(RunProgram("--headless --frames 30 --data-dir " + data.str()).code, 0);
    // 30 frames are half a second, well inside the logo's 3.6 s.
    EXPECT_FALSE(StoredRecord(data.path()).has_value());
    // In the Splash scene: the record exists from the creation step.
    ASSERT_EQ(RunProgram("--headless --frames 240 --data-dir " + data.str()).code, 0);
    // 240 frames are 4 s. The logo ends after 3.6 s, or 216 frames, which leaves about 24 frames
    // in Splash.
    EXPECT_TRUE(StoredRecord(data.path()).has_value());
}

// A copy of the real content with one field spoiled.
struct Spoil {
    const char* file;  // under content/game
    // The name the program's message must contain, with its path inside the file where the field
    // is nested.
    const char* field;
    const char* good;  // the text as shipped
    const char* bad;
};

// Returns void because the ASSERT macros can only be used in functions that do.
void CopyContentWithBrokenField(const std::filesystem::path& to, const Spoil& spoil) {
    std::filesystem::copy(kContent, to, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = to / "game" / spoil.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Finds the first match only, so `good` must be text whose first appearance in the file is the
    // field named in `field`.
    const auto at = s.find(spoil.good);
    ASSERT_NE(at, std::string::npos) << spoil.file << " no longer has the field this test spoils";
    s.replace(at, std::string(spoil.good).size(), spoil.bad);
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the program reads it.
    std::ofstream(file) << s;
}

TEST(GameStart, DamagedContentStopsStartUpNamingFileAndField) {
    // Where the shipped value is not spelled out, the replacement adds an "unused" key to take it
    // over. For example `"rotationSpeed": 5` becomes `"rotationSpeed": "quick", "unused": 5`. The
    // file stays well-formed JSON, so the complaint must be about the field and not about syntax.
    const Spoil spoils[] = {
        {"game_config.json", "maxOfflineRemindMinute", "\"maxOfflineRemindMinute\": 720",
         "\"maxOfflineRemindMinute\": \"soon\""},
        {"progression.json", "multiplierSwingSeconds", "\"multiplierSwingSeconds\": 1.2",
         "\"multiplierSwingSeconds\": \"fast\""},
        {"hunter.json", "rotationSpeed", "\"rotationSpeed\": ", "\"rotationSpeed\": \"quick\", \"unused\": "},
        {"gun_models.json", "gunOffset", "\"gunOffset\": [", "\"gunOffset\": \"near\", \"unused\": ["},
        // Values of the right kind, past what a designer would mean.
        {"progression.json", "confettiPieces", "\"confettiPieces\": 48", "\"confettiPieces\": 1000000000"},
        {"maps/Farm.json", "props[0].parts[0].scale[0]", "\"scale\": [240.0, 1.0, 240.0]",
         "\"scale\": [1e30, 1.0, 240.0]"},
    };
    for (const Spoil& spoil : spoils) {
        SCOPED_TRACE(spoil.file);
        // New folders for each case, so only one field is broken at a time and no record from an
        // earlier case can be found.
        TempFolder data("start"), content("start");
        const std::filesystem::path copy = content.path() / "content";
        CopyContentWithBrokenField(copy, spoil);
        // A normal start and the validation mode must both refuse the same damage with the same
        // details.
        for (const char* mode : {"--headless --frames 10", "--validate-content"}) {
            const ProgramRun r =
                RunProgram(std::string(mode) + " --data-dir " + data.str() + " --content-dir " + copy.string());
            // Exactly 1, not just any failure, so a crash with some other status does not pass as
            // a proper refusal.
            EXPECT_EQ(r.code, 1) << mode << "\n" << r.output;
            EXPECT_NE(r.output.find(spoil.file), std::string::npos) << mode << "\n" << r.output;
            EXPECT_NE(r.output.find(spoil.field), std::string::npos) << mode << "\n" << r.output;
        }
        // Nothing started, so nothing was saved.
        EXPECT_FALSE(StoredRecord(data.path()).has_value());
    }
}

TEST(GameStart, RealContentValidates) {
    // Without --content-dir the program has to find its content by itself; the second run names
    // the folder outright.
    const ProgramRun found = RunProgram("--validate-content");
    EXPECT_EQ(found.code, 0) << found.output;
    const ProgramRun named = RunProgram("--validate-content --content-dir " + kContent.string());
    EXPECT_EQ(named.code, 0) << named.output;
    EXPECT_NE(named.output.find("is sound"), std::string::npos) << named.output;
}

TEST(GameStart, MissingContentFolderIsAClearError) {
    TempFolder data("start");
    // The data folder is new and empty, so its "none" subfolder cannot exist.
    const ProgramRun r =
        RunProgram("--headless --frames 1 --data-dir " + data.str() + " --content-dir " + data.str() + "/none");
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("none"), std::string::npos) << r.output;
}

}  // namespace
