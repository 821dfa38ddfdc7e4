/*
 * Checks the gun model content file and the guns and bullets built from it. The plain tests run
 * the shipped file through the content reader, first as it is and then with one piece of text
 * swapped, and compare the reported problems. The fixture tests build a gun under a view object,
 * look at what each skin carries, and change the skin and trail in the user data to see the gun
 * and its bullets follow. The last test calls the build without models, so that it depends on the
 * content folder set in the environment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/GameEnvironment.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/hunt/Bullet.h"
#include "game/hunt/Gun.h"
#include "game/hunt/GunBreathing.h"
#include "game/hunt/GunModels.h"
#include "game/hunt/GunTemplate.h"
#include "tests/game/hunt/HuntGunTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using game::BulletTrailSkin;
using game::GunSkin;
using guntest::GunTest;

// A file that cannot be opened gives an empty string, not an error. The caller notices because its
// search for the text to swap then finds nothing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Collect mode gathers the problems in a list, and the model that was read is dropped. The path
// passed to Parse comes back as the prefix of the messages; the text itself is in memory, so
// edited copies need no file.
std::vector<std::string> Problems(const std::string& text) {
    engine::ContentReader reader({}, engine::ContentReader::Mode::Collect);
    game::GunModels::Read(reader.Parse(text, "content/game/gun_models.json"));
    return reader.errors();
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(HuntGunModels, ShippedFileGivesEverySkinAndTrailALookOfItsOwn) {
    EXPECT_EQ(game::GunModels::Validate(guntest::ContentDir()), std::vector<std::string>{});
    const game::GunModels m = game::GunModels::Load(guntest::ContentDir());
    EXPECT_EQ(m.types.size(), 4u);
    std::set<std::string> looks;
    // Walks the enum rather than the file, so a skin added to the enum without a model fails here.
    for (const auto& entry : engine::EnumEntries<GunSkin>()) {
        SCOPED_TRACE(std::string(entry.name));
        const game::GunModels::SkinModel* skin = m.FindSkin(entry.value);
        ASSERT_NE(skin, nullptr);
        // A skin is its colours plus its own details: no two alike.
        std::ostringstream look;
        // The key holds colour names with their values, then part names. Shapes are left out, so
        // two skins with equal palettes must differ in the name of some part.
        for (const auto& [name, c] : skin->palette) look << name << c.r << c.g << c.b << ';';
        for (const auto& p : skin->parts) look << p.name << ';';
        EXPECT_TRUE(looks.insert(look.str()).second);
    }
    for (const auto& entry : engine::EnumEntries<BulletTrailSkin>())
        EXPECT_NE(m.FindTrail(entry.value), nullptr) << entry.name;
}

TEST(HuntGunModels, BadFilesAreReportedWithWhatIsWrong) {
    const std::string shipped = ReadFile(guntest::ContentDir() / game::GunModels::kFile);
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::vector<std::string> expected;  // parts of the reported problems
    };
    // One edit can cause two problems: renaming Pistol3 to Pistol2 both doubles Pistol2 and leaves
    // Pistol3 without a model, so a row lists every message part to look for.
    const Case cases[] = {
        {"skin listed twice, another missing",
         "\"id\": \"Pistol3\"",
         "\"id\": \"Pistol2\"",
         {"gun skin Pistol2 is listed twice", "no model for gun skin Pistol3"}},
        {"colour the palette lacks",
         "\"color\": \"grip\"",
         "\"color\": \"chrome\"",
         {"\"chrome\", which its palette lacks"}},
        {"unknown shape", "\"shape\": \"Cone\"", "\"shape\": \"Pyramid\"", {"unknown shape \"Pyramid\""}},
        {"trail missing", "\"id\": \"Trail6\"", "\"id\": \"Trail5\"", {"no look for bullet trail Trail6"}},
        {"reload sound after the clip", "\"soundAt\": 0.35", "\"soundAt\": 3", {"within the clip's length"}},
        {"misspelt field", "\"gunOffset\"", "\"gunOfset\"", {"gunOfset"}},
        {"unknown gun type",
         "\"Pistol\": {",
         "\"Revolver\": {",
         {"unknown gun type \"Revolver\"", "no model for gun type Pistol"}},
    };
    // The unedited file has to give no problems first, or one found below could come from the file
    // rather than from the edit.
    ASSERT_EQ(Problems(shipped), std::vector<std::string>{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        // If the content file is reworded, this stops the test instead of letting a case run on
        // unchanged text.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const std::vector<std::string> problems = Problems(text);
        for (const std::string& part : c.expected) EXPECT_TRUE(AnyContains(problems, part)) << part;
        // rfind with position 0 can match only at the start, so this is a prefix test: each
        // message has to say which file it is about.
        for (const std::string& p : problems) EXPECT_EQ(p.rfind("content/game/gun_models.json: ", 0), 0u) << p;
    }
}

class HuntGunTemplate : public GunTest {
protected:
    game::Gun& Build() {
        engine::GameObject& view = engine.CreateGameObject("View");
        return game::GunTemplate::Build(engine, &view.transform(), Models());
    }
};

TEST_F(HuntGunTemplate, EverySkinHasAnAnimatedModelMuzzleAndBulletAndNoColliderInTheWay) {
    game::Gun& gun = Build();
    game::GunSkinManager& skins = *gun.SkinManager();
    ASSERT_EQ(skins.skinMap.size(), std::size(engine::EnumEntries<GunSkin>()));
    EXPECT_TRUE(gun.impulseSource);
    EXPECT_TRUE(gun.hitFxPrefab);
    EXPECT_NE(gun.gameObject().GetComponentInChildren<game::GunBreathing>(), nullptr);
    // Nothing of the gun may catch the player's own shot.
    EXPECT_TRUE(gun.gameObject().GetComponentsInChildren<engine::Collider>(true).empty());

    for (const auto& [skin, data] : skins.skinMap) {
        SCOPED_TRACE(std::string(engine::EnumName(skin)));
        ASSERT_TRUE(data);
        ASSERT_TRUE(data->animator);
        EXPECT_EQ(&data->animator->gameObject(), &data->gameObject());
        EXPECT_TRUE(data->animator->controller());
        ASSERT_TRUE(data->shootPoint);
        EXPECT_TRUE(data->shootPoint->IsChildOf(data->transform()));
        // Passing true counts inactive objects too, which is needed because skins other than the
        // equipped one are switched off.
        EXPECT_GT(data->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).size(), 3u);

        // Makes the bullet straight from this skin's prefab, so skins that are not equipped are
        // checked too.
        engine::GameObject* made = data->bulletPrefab.Instantiate(engine);
        ASSERT_NE(made, nullptr);
        game::Bullet* bullet = made->GetComponent<game::Bullet>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_TRUE(bullet->model);
        EXPECT_TRUE(bullet->vCamFollow);
        ASSERT_TRUE(bullet->vCam);
        EXPECT_TRUE(bullet->vCam->transform().IsChildOf(*bullet->vCamFollow));
        // An enabled camera would compete for the view as soon as a bullet exists; it has to stay
        // off until the bullet is sent on its flight.
        EXPECT_FALSE(bullet->vCam->enabled());
        auto* trails = made->GetComponentInChildren<game::BulletTrailSkinManager>();
        ASSERT_NE(trails, nullptr);
        EXPECT_EQ(trails->skinMap.size(), std::size(engine::EnumEntries<BulletTrailSkin>()));
        engine.Destroy(*made);
    }
    Step();
}

TEST_F(HuntGunTemplate, GunAndBulletsFollowTheEquippedSkinAndTrail) {
    // Set before the gun is built, which covers the starting choice. The change to Pistol2 further
    // down covers a switch on a gun that already exists, with no call on the gun itself.
    data.user.SetCurrentGunSkin(GunSkin::Rifle3);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail4);
    game::Gun& gun = Build();
    game::GunSkinManager& skins = *gun.SkinManager();
    EXPECT_EQ(skins.CurrentSkin(), skins.skinMap.at(GunSkin::Rifle3).get());
    EXPECT_EQ(gun.Animator(), skins.skinMap.at(GunSkin::Rifle3)->animator.get());

    data.user.SetCurrentGunSkin(GunSkin::Pistol2);
    EXPECT_EQ(gun.ShotPoint(), skins.skinMap.at(GunSkin::Pistol2)->shootPoint.get());
    // Counts over all skins, so a previous model left showing next to the new one fails the test.
    int shown = 0;
    for (const auto& [skin, d] : skins.skinMap) shown += d->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    game::Bullet* bullet = gun.SpawnBullet(engine::Vector3::forward());
    ASSERT_NE(bullet, nullptr);
    auto* trails = bullet->gameObject().GetComponentInChildren<game::BulletTrailSkinManager>();
    ASSERT_NE(trails, nullptr);
    EXPECT_EQ(trails->CurrentSkin(), BulletTrailSkin::Trail4);
    for (const auto& [trail, fx] : trails->skinMap)
        EXPECT_EQ(fx->gameObject().activeSelf(), trail == BulletTrailSkin::Trail4);
    EXPECT_TRUE(trails->skinMap.at(BulletTrailSkin::Trail4)->isPlaying());
}

TEST_F(HuntGunTemplate, WithoutReadableContentPlainGunsStillWork) {
    struct Case {
        const char* name;
        std::filesystem::path contentDir;
    };
    // An empty path and an existing folder that lacks the file are different ways to fail, yet
    // both have to end in a logged error and a usable gun with an entry for each skin.
    const Case cases[] = {{"no content folder", {}}, {"folder without the file", dir.path()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.Subsystem<game::GameEnvironment>().contentDir = c.contentDir;
        test_support::LogCapture log;
        engine::GameObject& view = engine.CreateGameObject("View");
        game::Gun& gun = game::GunTemplate::Build(engine, &view.transform());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "plain guns"));
        EXPECT_EQ(gun.SkinManager()->skinMap.size(), std::size(engine::EnumEntries<GunSkin>()));
        EXPECT_NE(gun.ShotPoint(), nullptr);
        EXPECT_NE(gun.SpawnBullet(engine::Vector3::forward()), nullptr);
    }
    // And with the shipped folder, the shipped looks.
    engine.Subsystem<game::GameEnvironment>().contentDir = guntest::ContentDir();
    // A fresh capture, so the errors logged in the loop above do not count as problems here.
    test_support::LogCapture log;
    engine::GameObject& view = engine.CreateGameObject("View");
    game::Gun& gun = game::GunTemplate::Build(engine, &view.transform());
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_GT(gun.SkinManager()->CurrentSkin()->gameObject().GetComponentsInChildren<engine::MeshRenderer>().size(),
              5u);
}

}  // namespace
