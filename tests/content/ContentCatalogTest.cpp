/*
 * Tests the content table from both sides: the shipped folder has to load with no problems and
 * have its files named by the table, apart from two listed exceptions, while damaged copies have
 * to give the expected problem lines. The damaged tests share one path: a ContentCopy duplicates
 * the folder, files in it are edited or overwritten, and ContentCatalog::Load runs on the copy.
 * Its problems are then counted as whole lines or by file prefix, so a problem told twice fails
 * just as a missing one does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/flow/ContentCatalog.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::ContentCopy;
using content_test::kContent;
using content_test::Lines;
using game::ContentCatalog;

// Compares whole lines, so a problem listed twice gives 2 and one with slightly different wording
// gives 0.
std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Whether `file` is what the table entry `pattern` names ("<name>" stands for any name).
bool Matches(const std::string& pattern, const std::string& file) {
    const std::size_t hole = pattern.find('<');
    if (hole == std::string::npos) return pattern == file;
    // A pattern such as "game/maps/<name>.json" splits into "game/maps/" and ".json". Only the
    // first hole is cut out; a later '<' would stay as plain text in `after`.
    const std::size_t close = pattern.find('>', hole);
    const std::string before = pattern.substr(0, hole), after = pattern.substr(close + 1);
    // The strict size test makes the name at least one character long and keeps the two ends from
    // overlapping, so "game/maps/.json" does not match. The search for '/' runs from the hole to
    // the end of the path: "game/maps/old/Farm.json" is refused, and a hole can only stand in the
    // last part of a path.
    return file.size() > before.size() + after.size() && file.starts_with(before) && file.ends_with(after) &&
           file.find('/', before.size()) == std::string::npos;
}

TEST(ContentCatalog, TheShippedContentIsSoundAndEveryFileOfItIsInTheTable) {
    const ContentCatalog::Result loaded = ContentCatalog::Load(kContent);
    EXPECT_TRUE(loaded.problems.empty()) << Lines(loaded.problems);
    // An ASSERT rather than an EXPECT, because the next line dereferences the game content; the
    // bonus map is guarded in the same way.
    ASSERT_TRUE(loaded.content.game);
    EXPECT_EQ(loaded.content.game->maps.size(), 4u);
    ASSERT_TRUE(loaded.content.bonusMap.has_value());
    EXPECT_EQ(loaded.content.bonusMap->name, "ShootingRange");
    EXPECT_EQ(loaded.content.progression.confettiPieces, 48);
    EXPECT_FLOAT_EQ(loaded.content.hunter.fieldOfView, 60.0f);

    // A file no entry names would be read by nobody before it is used.
    const std::set<std::string> readAtUse = {"sdk/remote_config_server.json"};
    for (const auto& item : std::filesystem::recursive_directory_iterator(kContent)) {
        if (!item.is_regular_file()) continue;
        // The generic form has forward slashes on every platform, as the table's entries and the
        // names compared below do.
        const std::string file = std::filesystem::relative(item.path(), kContent).generic_string();
        if (readAtUse.contains(file) || file == "game/names.json") continue;  // names.json: by extra_features.json
        const auto& entries = ContentCatalog::Entries();
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&](const ContentCatalog::Entry& e) { return Matches(e.file, file); }))
            << file << " is in no entry of the table";
    }
}

// Mistakes in several files at once: every one is listed, each once, with its
// file and field, and the walk reaches the last files of the table.
TEST(ContentCatalog, ABrokenCopyListsEveryProblemOnceWithFileAndField) {
    ContentCopy copy;
    copy.Edit("game/progression.json", [](engine::JsonValue& root) {
        *root.Find("confettiPieces") = engine::JsonValue(1000000000);
        *root.Find("multiplierSwingSeconds") = engine::JsonValue("slow");
    });
    copy.Edit("game/hunter.json", [](engine::JsonValue& root) { *root.Find("fieldOfView") = engine::JsonValue(500); });
    copy.Edit("game/level_plan.json", [](engine::JsonValue& root) {
        // A default-made JsonValue is null. The whole level is replaced, and that must give one
        // problem for the element, not one for each field it no longer has.
        content_test::At(content_test::At(root, "mapConfigs", 0), "levelConfigs", 0) = engine::JsonValue();
        *root.Find("bonusLevelConfig")->Find("targetCount") = engine::JsonValue(0);
    });
    copy.Edit("game/bonus_maps/ShootingRange.json", [](engine::JsonValue& root) {
        *content_test::At(root, "targets", 0).Find("size") = engine::JsonValue(9);
    });

    const std::vector<std::string> problems = ContentCatalog::Load(copy.dir()).problems;
    const std::vector<std::string> expected = {
        "content/game/level_plan.json: mapConfigs[0].levelConfigs[0]: expected an object, got null",
        "content/game/level_plan.json: bonusLevelConfig.targetCount: expected a whole number from 1 to 100, got 0",
        "content/game/bonus_maps/ShootingRange.json: targets[0].size: expected a number from 0.2 to 5, got 9",
        "content/game/hunter.json: fieldOfView: expected a number above 0 and at most 179, got 500",
        "content/game/progression.json: multiplierSwingSeconds: expected a number, got \"slow\"",
        "content/game/progression.json: confettiPieces: expected a whole number from 0 to 1000, got 1000000000",
    };
    // Six different lines found once each, together with the total of six below, mean that nothing
    // else was reported. The order of the problems is left open.
    for (const std::string& line : expected)
        EXPECT_EQ(CountOf(problems, line), 1u) << line << "\ngot\n" << Lines(problems);
    EXPECT_EQ(problems.size(), expected.size()) << Lines(problems);
}

// The level plan is read by the game's content and, for its bonus map, by the
// bonus reader: text that is not JSON is still one problem.
TEST(ContentCatalog, AFileReadByTwoEntriesIsReportedOnce) {
    ContentCopy copy;
    // Written as raw text because the array and object are left unclosed, which Edit could not
    // produce: it writes back a parsed value.
    content_test::WriteFile(copy.dir() / "game/level_plan.json", "{\"mapConfigs\": [");
    content_test::WriteFile(copy.dir() / "audio/sounds.json", "{\"sounds\": 3}");
    const std::vector<std::string> problems = ContentCatalog::Load(copy.dir()).problems;
    // Counts by file, whatever the message says, so the parser's wording is not fixed here. The
    // colon ends the file name, so a longer name with the same start is not counted.
    const auto about = [&](const std::string& file) {
        return std::count_if(problems.begin(), problems.end(),
                             [&](const std::string& p) { return p.starts_with("content/" + file + ":"); });
    };
    EXPECT_EQ(about("game/level_plan.json"), 1) << Lines(problems);
    EXPECT_EQ(about("audio/sounds.json"), 1) << Lines(problems);
    EXPECT_EQ(CountOf(problems, "content/audio/sounds.json: sounds: expected an object, got 3"), 1u) << Lines(problems);
}

}  // namespace
