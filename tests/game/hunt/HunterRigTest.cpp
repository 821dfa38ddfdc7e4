/*
 * Checks how the hunter's settings are read from JSON and how the hunter's object is built from
 * them. The config tests write a small file into a temporary content folder and read it back,
 * through Load, which throws on a bad value, and through LoadOrDefault, which answers the same
 * file with the built-in settings. The template test uses no file: it fills a config in code,
 * instantiates the template and looks at the components and their parents.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VirtualCamera.h"
#include "game/hunt/Gun.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/HunterConfig.h"
#include "game/hunt/HunterTemplate.h"
#include "tests/game/flow/FlowTestSupport.h"

namespace {

using flow_test::TempDir;

// Makes the folder first, because an ofstream creates a file but no directories, and a failed open
// would go unnoticed here.
void WriteHunterFile(const std::filesystem::path& dir, const std::string& text) {
    std::filesystem::create_directories(dir / "game");
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // caller can load the file right away.
    std::ofstream(dir / game::HunterConfig::kFile, std::ios::binary | std::ios::trunc) << text;
}

TEST(HunterConfig, TheShippedFileLoadsAndTheScopeMagnifies) {
    const game::HunterConfig config = game::HunterConfig::Load(flow_test::ContentDir());
    // Only relations are checked, not exact numbers, so the shipped file can be tuned without
    // touching this test. A smaller field of view means a larger picture.
    EXPECT_GT(config.rotationSpeed, 0.0f);
    EXPECT_LT(config.aimFieldOfView, config.fieldOfView);
}

TEST(HunterConfig, BadValuesAreNamedByFileAndField) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // part of the message
    };
    // Each row breaks one rule and keeps its other fields valid, so the message has one field to
    // name. The search is case-sensitive: "fieldOfView" is not found inside "aimFieldOfView", nor
    // "fov" inside either of them.
    const Case cases[] = {
        {"no turning", R"({"rotationSpeed": 0, "fieldOfView": 60, "aimFieldOfView": 15})", "rotationSpeed"},
        {"scope wider than the view", R"({"rotationSpeed": 5, "fieldOfView": 40, "aimFieldOfView": 50})",
         "aimFieldOfView"},
        {"lens past 179 degrees", R"({"rotationSpeed": 5, "fieldOfView": 200, "aimFieldOfView": 15})", "fieldOfView"},
        {"gun offset of two numbers",
         R"({"rotationSpeed": 5, "fieldOfView": 60, "aimFieldOfView": 15, "gunOffset": [1, 2]})", "gunOffset"},
        {"unknown field", R"({"rotationSpeed": 5, "fieldOfView": 60, "aimFieldOfView": 15, "fov": 3})", "fov"},
        {"missing field", R"({"fieldOfView": 60, "aimFieldOfView": 15})", "rotationSpeed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        WriteHunterFile(dir.path(), c.text);
        try {
            game::HunterConfig::Load(dir.path());
            // ADD_FAILURE neither throws nor returns, so the fallback check below and the
            // remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("hunter.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
        // The scene falls back to the built-in values instead.
        const game::HunterConfig fallback = game::HunterConfig::LoadOrDefault(dir.path());
        // Compared with a default-constructed config instead of a number, so the check follows the
        // built-in value if that changes.
        EXPECT_FLOAT_EQ(fallback.rotationSpeed, game::HunterConfig{}.rotationSpeed);
    }
}

TEST(HunterConfig, GoodValuesAreTaken) {
    TempDir dir;
    WriteHunterFile(dir.path(),
                    R"({"rotationSpeed": 7.5, "fieldOfView": 55, "aimFieldOfView": 9, "gunOffset": [0.1, -0.2, 0.3]})");
    const game::HunterConfig config = game::HunterConfig::Load(dir.path());
    EXPECT_FLOAT_EQ(config.rotationSpeed, 7.5f);
    EXPECT_FLOAT_EQ(config.fieldOfView, 55.0f);
    EXPECT_FLOAT_EQ(config.aimFieldOfView, 9.0f);
    // The second number of the array must land in y with its sign kept.
    EXPECT_FLOAT_EQ(config.gunOffset.y, -0.2f);
}

TEST(HunterTemplate, BuildsTheViewWithBothLensesAndTheGunOnIt) {
    engine::Engine engine;
    game::HunterConfig config;
    config.rotationSpeed = 6.0f;
    config.fieldOfView = 50.0f;
    config.aimFieldOfView = 12.0f;
    engine::GameObject* root = game::HunterTemplate::Make(config).Instantiate(engine);
    // The ASSERT checks here are fatal because the lines after them dereference the pointers.
    ASSERT_NE(root, nullptr);
    game::Hunter* hunter = root->GetComponent<game::Hunter>();
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(game::Hunter::Instance(), hunter);
    game::HunterCameraControl* control = hunter->CameraControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(game::HunterCameraControl::Instance.get(), control);
    EXPECT_FLOAT_EQ(control->rotationSpeed, 6.0f);
    EXPECT_TRUE(control->canControl);
    ASSERT_TRUE(control->vCam && control->aimVCam);
    EXPECT_FLOAT_EQ(control->vCam->fieldOfView(), 50.0f);
    EXPECT_FLOAT_EQ(control->aimVCam->fieldOfView(), 12.0f);
    // Both lenses and the gun turn with the view.
    EXPECT_TRUE(control->vCam->transform().IsChildOf(control->transform()));
    EXPECT_TRUE(control->aimVCam->transform().IsChildOf(control->transform()));
    ASSERT_NE(hunter->gun.get(), nullptr);
    EXPECT_TRUE(hunter->gun->transform().IsChildOf(control->transform()));
    // The scope waits switched off, so the normal view goes live first.
    EXPECT_TRUE(control->vCam->enabled());
    EXPECT_FALSE(control->aimVCam->enabled());
}

}  // namespace
