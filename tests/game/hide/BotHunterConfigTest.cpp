/*
 * Checks how the bot hunter's settings are read from a content folder. Load starts from the
 * built-in values, overrides what the file names, and throws a ContentError on a bad value, an
 * unknown name or an absent file. LoadOrDefault answers those same failures with the built-in
 * values. Apart from the shipped file, each test writes its own JSON into a temporary folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentError.h"
#include "game/hide/BotHunterConfig.h"
#include "tests/support/TempFolder.h"

namespace {

// The source folder comes from a macro set by the build, so the test finds the shipped content
// from whatever directory it is run in.
const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

TEST(BotHunterConfig, TheShippedFileLoadsAndKeepsTheFigureSound) {
    const game::BotHunterConfig c = game::BotHunterConfig::Load(kContent);
    // Accepts 1.6 to 2.0, leaving room to reshape the figure without touching the test.
    EXPECT_NEAR(c.height, 1.8f, 0.2f);
    EXPECT_LE(c.eyeHeight, c.height);
    EXPECT_LE(c.lookCamera.minFov, c.lookCamera.maxFov);
    EXPECT_LE(c.spectatorCamera.minFov, c.spectatorCamera.maxFov);
    // A red laser.
    EXPECT_GT(c.laserColor.r, 0.5f);
    EXPECT_LT(c.laserColor.g, 0.5f);
    EXPECT_LT(c.laserColor.b, 0.5f);
}

TEST(BotHunterConfig, BadValuesAreNamedByFileAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* field;  // part of the message
    };
    // Each row is a whole file with one fault in it. Fields inside a camera are expected with
    // their dotted path, such as lookCamera.maxFov, while the misspelt one is looked for by its
    // bare name.
    const Case cases[] = {
        {"eyes above the cap", R"({"height": 1.8, "eyeHeight": 2.0})", "eyeHeight"},
        {"a giant", R"({"height": 4.0})", "height"},
        {"colour past 1", R"({"jacketColor": [0.2, 1.5, 0.2]})", "jacketColor"},
        {"colour of two numbers", R"({"laserColor": [1, 0]})", "laserColor"},
        {"aim weight past 1", R"({"chestAimWeight": 1.2})", "chestAimWeight"},
        {"aim target inside the hunter", R"({"aimTargetOffset": [0, 0, 0.5]})", "aimTargetOffset"},
        {"no laser", R"({"laserWidth": 0})", "laserWidth"},
        {"zoom limits crossed", R"({"lookCamera": {"minFov": 50, "maxFov": 20}})", "lookCamera.maxFov"},
        {"camera place of two numbers", R"({"spectatorCamera": {"position": [1, 2]}})", "spectatorCamera.position"},
        {"misspelt camera field", R"({"hunterCamera": {"fov": 30}})", "fov"},
        {"unknown field", R"({"laserColour": [1, 0, 0]})", "laserColour"},
        {"text for a number", R"({"loseTime": "slow"})", "loseTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder dir("bothunter");
        dir.Write(game::BotHunterConfig::kFile, c.text);
        // Caught by hand instead of with EXPECT_THROW, because the message is examined as well as
        // the type.
        try {
            game::BotHunterConfig::Load(dir.path());
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("bot_hunter.json"), std::string::npos) << message;
            // The search is case-sensitive: a message that spoke only of "eyeHeight" would not
            // satisfy the "height" row.
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
        // The scene falls back to the built-in values instead.
        const game::BotHunterConfig fallback = game::BotHunterConfig::LoadOrDefault(dir.path());
        EXPECT_FLOAT_EQ(fallback.laserWidth, game::BotHunterConfig{}.laserWidth);
    }
}

TEST(BotHunterConfig, AFileNamesOnlyWhatItChanges) {
    test_support::TempFolder dir("bothunter");
    dir.Write(game::BotHunterConfig::kFile,
              R"({"height": 1.7, "capColor": [0.5, 0.1, 0.1, 0.5], "lookCamera": {"maxFov": 25}})");
    const game::BotHunterConfig c = game::BotHunterConfig::Load(dir.path());
    // Comparing with a default-constructed config lets the built-in numbers change without an edit
    // here.
    const game::BotHunterConfig defaults;
    EXPECT_FLOAT_EQ(c.height, 1.7f);
    EXPECT_FLOAT_EQ(c.capColor.r, 0.5f);
    // The fourth number of a colour is its alpha.
    EXPECT_FLOAT_EQ(c.capColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.lookCamera.maxFov, 25.0f);
    // The rest of that camera, and everything else, keeps its built-in value.
    EXPECT_FLOAT_EQ(c.lookCamera.minFov, defaults.lookCamera.minFov);
    EXPECT_FLOAT_EQ(c.lookCamera.position.x, defaults.lookCamera.position.x);
    EXPECT_FLOAT_EQ(c.lookCamera.lookAtOffset.y, defaults.lookCamera.lookAtOffset.y);
    EXPECT_FLOAT_EQ(c.eyeHeight, defaults.eyeHeight);
}

TEST(BotHunterConfig, AMissingFileFallsBackToTheBuiltInValues) {
    test_support::TempFolder dir("bothunter");
    // The same empty folder shows both behaviours: Load reports the absence, LoadOrDefault hides
    // it.
    EXPECT_THROW(game::BotHunterConfig::Load(dir.path()), engine::ContentError);
    EXPECT_FLOAT_EQ(game::BotHunterConfig::LoadOrDefault(dir.path()).height, game::BotHunterConfig{}.height);
}

}  // namespace
