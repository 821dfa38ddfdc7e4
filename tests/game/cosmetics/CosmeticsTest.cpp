/*
 * Builds small gun and trail managers by hand and checks which model or effect is active after
 * each change. The managers are driven directly through SetSkin first, then by sync components
 * that react to the equipped values in data.user, and last by a preview object that reacts to the
 * shop's relays on hub. The fixture's constructor fills the skin catalogue before a test body
 * runs, so the gun manager has configurations to find. The Shown overloads reduce a manager to the
 * list of its active entries, so one comparison proves that the right entry is on and the others
 * are off.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/BulletTrailSkinSync.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/GunSkinSync.h"
#include "game/cosmetics/SkinPreview.h"
#include "game/data/GunSkinConfig.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::BulletTrailSkin;
using game::GunSkin;

// Hand-made managers: a few skin models and trail effects, and a catalogue in
// which one skin (Pistol3) has no entry.
class Cosmetics : public panelstest::PanelsTest {
protected:
    Cosmetics() {
        for (const auto& entry : engine::EnumEntries<GunSkin>()) {
            if (entry.value == GunSkin::Pistol3) continue;
            game::GunSkinConfig c;
            c.id = entry.value;
            // The sound is derived from the skin's own name, Rifle2 giving "Rifle2Shot", so a test
            // can tell from the sound alone which entry was taken.
            c.shotSound = std::string(entry.name) + "Shot";
            cfg->gameCfg.gunSkinConfigGroup.skinConfigs.push_back(c);
        }
    }

    // Puts the manager on a new "Gun" object and one child model under it for each requested skin.
    // It never calls SetSkin, so the caller starts with no skin chosen.
    game::GunSkinManager& Guns(std::initializer_list<GunSkin> withModels) {
        engine::GameObject& gun = engine.CreateGameObject("Gun");
        auto& manager = gun.AddComponent<game::GunSkinManager>();
        for (GunSkin skin : withModels) {
            engine::GameObject& model = engine.CreateGameObject(std::string(engine::EnumName(skin)), &gun.transform());
            manager.skinMap[skin] = &model.AddComponent<game::GunSkinData>();
        }
        return manager;
    }
    game::BulletTrailSkinManager& Trails(std::initializer_list<BulletTrailSkin> withEffects) {
        engine::GameObject& root = engine.CreateGameObject("Trail");
        auto& manager = root.AddComponent<game::BulletTrailSkinManager>();
        for (BulletTrailSkin trail : withEffects) {
            engine::GameObject& fx = engine.CreateGameObject(std::string(engine::EnumName(trail)), &root.transform());
            auto& ps = fx.AddComponent<engine::ParticleSystem>();
            // Without self-starting, an effect that is found playing later was started by the
            // manager.
            ps.main().playOnAwake = false;
            manager.skinMap[trail] = &ps;
        }
        return manager;
    }

    // The skins whose models are showing.
    static std::vector<GunSkin> Shown(const game::GunSkinManager& m) {
        // The result follows the iteration order of skinMap. The tests compare it with one-element
        // lists, so that order does not matter to them.
        std::vector<GunSkin> out;
        for (const auto& [skin, data] : m.skinMap)
            if (data->gameObject().activeSelf()) out.push_back(skin);
        return out;
    }
    // Reads the effect's own active flag, as the gun overload does; whether the effect is playing
    // has to be checked separately.
    static std::vector<BulletTrailSkin> Shown(const game::BulletTrailSkinManager& m) {
        std::vector<BulletTrailSkin> out;
        for (const auto& [trail, fx] : m.skinMap)
            if (fx->gameObject().activeSelf()) out.push_back(trail);
        return out;
    }
};

TEST_F(Cosmetics, GunSkinManagerShowsOneModelAndAlwaysTakesTheConfiguration) {
    // Pistol3 gets a model although the catalogue lacks it, while Smg3 is in the catalogue but
    // gets no model. The two halves of SetSkin can thus fail independently.
    game::GunSkinManager& m = Guns({GunSkin::Sniper1, GunSkin::Rifle2, GunSkin::Pistol3});
    EXPECT_EQ(m.CurrentSkin(), nullptr);
    EXPECT_FALSE(m.CurrentSkinConfig());

    struct Case {
        GunSkin skin;
        GunSkin expectedModel;                 // the model showing afterwards
        std::optional<std::string> shotSound;  // of the configuration taken
    };
    const Case cases[] = {
        {GunSkin::Rifle2, GunSkin::Rifle2, "Rifle2Shot"},
        {GunSkin::Sniper1, GunSkin::Sniper1, "Sniper1Shot"},
        // No model: the sniper stays, the sounds are the SMG's.
        {GunSkin::Smg3, GunSkin::Sniper1, "Smg3Shot"},
        // A model but no catalogue entry: shown, without configuration.
        {GunSkin::Pistol3, GunSkin::Pistol3, std::nullopt},
    };
    // The rows share one manager, so their order matters: the Smg3 row expects the Sniper1 model
    // only because the row before it left that model showing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.skin)));
        m.SetSkin(c.skin);
        EXPECT_EQ(Shown(m), std::vector<GunSkin>{c.expectedModel});
        EXPECT_EQ(m.CurrentSkin(), m.skinMap.at(c.expectedModel).get());
        // A mismatch has to stop the test, because the lines below dereference the configuration
        // whenever the row names a sound. For Pistol3 this also shows that the configuration taken
        // for Smg3 is dropped, not kept.
        ASSERT_EQ(m.CurrentSkinConfig().has_value(), c.shotSound.has_value());
        if (c.shotSound) {
            // Compared with the requested skin, not the visible model: in the Smg3 row the model
            // is Sniper1 but the id is Smg3.
            EXPECT_EQ(m.CurrentSkinConfig()->id, c.skin);
            EXPECT_EQ(m.CurrentSkinConfig()->shotSound, *c.shotSound);
        }
    }
}

TEST_F(Cosmetics, TrailManagerShowsAndPlaysOneEffectAndIgnoresUnknownTrails) {
    game::BulletTrailSkinManager& m =
        Trails({BulletTrailSkin::Default, BulletTrailSkin::Trail2, BulletTrailSkin::Trail5});
    m.SetSkin(BulletTrailSkin::Trail2);
    EXPECT_EQ(Shown(m), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail2});
    EXPECT_TRUE(m.skinMap.at(BulletTrailSkin::Trail2)->isPlaying());
    EXPECT_EQ(m.CurrentSkin(), BulletTrailSkin::Trail2);

    m.SetSkin(BulletTrailSkin::Trail4);  // no effect for it: nothing changes
    EXPECT_EQ(Shown(m), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail2});
    // The gun manager takes a configuration even without a model; here a trail without an effect
    // leaves the current value at Trail2 as well.
    EXPECT_EQ(m.CurrentSkin(), BulletTrailSkin::Trail2);

    m.SetSkin(BulletTrailSkin::Trail5);
    EXPECT_EQ(Shown(m), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail5});
    EXPECT_TRUE(m.skinMap.at(BulletTrailSkin::Trail5)->isPlaying());
}

TEST_F(Cosmetics, SyncComponentsFollowTheEquippedValuesWhileEnabledEachOnlyItsOwn) {
    // Both values are equipped before the sync components exist, so no later change event can
    // account for what they show once added.
    data.user.SetCurrentGunSkin(GunSkin::Rifle2);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail2);
    game::GunSkinManager& guns = Guns({GunSkin::Sniper1, GunSkin::Rifle2, GunSkin::Smg1});
    game::BulletTrailSkinManager& trails =
        Trails({BulletTrailSkin::Default, BulletTrailSkin::Trail2, BulletTrailSkin::Trail5});
    // Added later, on the same objects: picks up its manager and applies at once.
    auto& gunSync = guns.gameObject().AddComponent<game::GunSkinSync>();
    auto& trailSync = trails.gameObject().AddComponent<game::BulletTrailSkinSync>();
    EXPECT_EQ(gunSync.skinManager.get(), &guns);
    EXPECT_EQ(trailSync.skinManager.get(), &trails);
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Rifle2});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail2});

    // Changing the skin leaves the trail alone, and the other way round.
    trails.SetSkin(BulletTrailSkin::Default);
    // The trail manager was just moved by hand to Default while Trail2 is still equipped. If the
    // gun change reached the trail sync, it would put Trail2 back, so Default staying on proves
    // the separation.
    data.user.SetCurrentGunSkin(GunSkin::Smg1);
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Smg1});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Default});
    // The same trick in reverse: the model is Sniper1 while Smg1 is equipped, so a gun sync that
    // reacted to the trail change would show Smg1 again.
    guns.SetSkin(GunSkin::Sniper1);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail5);
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail5});
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Sniper1});

    // Disabled: no longer listening; enabled again: catches up at once.
    gunSync.set_enabled(false);
    trailSync.set_enabled(false);
    // These values differ from what is showing, so a component still listening would give itself
    // away at once.
    data.user.SetCurrentGunSkin(GunSkin::Rifle2);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail2);
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Sniper1});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail5});
    // No value changes between here and the checks, so the sync has to read the equipped values
    // itself on being enabled.
    gunSync.set_enabled(true);
    trailSync.set_enabled(true);
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Rifle2});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail2});
}

TEST_F(Cosmetics, SkinPreviewFollowsTheShopsTabsItemsOpeningAndClosing) {
    data.user.SetCurrentGunSkin(GunSkin::Smg1);
    data.user.SetCurrentBulletTrailSkin(BulletTrailSkin::Trail5);
    game::GunSkinManager& guns = Guns({GunSkin::Sniper1, GunSkin::Rifle2, GunSkin::Smg1});
    game::BulletTrailSkinManager& trails =
        Trails({BulletTrailSkin::Default, BulletTrailSkin::Trail2, BulletTrailSkin::Trail5});
    engine::GameObject& gunStage = engine.CreateGameObject("GunPreview");
    engine::GameObject& trailStage = engine.CreateGameObject("BulletTrailPreview");
    engine::GameObject& go = engine.CreateGameObject("SkinPreview");
    auto& preview = go.AddComponent<game::SkinPreview>();
    // The references are wired after the component is added but before the first Step, which is
    // when the preview is expected to switch both stages off.
    preview.gunPreview = &gunStage;
    preview.bulletTrailPreview = &trailStage;
    preview.gunSkinManager = &guns;
    preview.bulletTrailSkinManager = &trails;
    EXPECT_EQ(game::SkinPreview::Instance(), &preview);

    Step();  // first frame: listening, both stages off
    EXPECT_FALSE(gunStage.activeSelf());
    EXPECT_FALSE(trailStage.activeSelf());

    // Opening applies the equipped pair, Smg1 and Trail5, to the managers. No tab event has been
    // sent yet.
    hub->OnOpenShop.Dispatch();
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Smg1});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail5});

    struct Tab {
        const char* name;
        engine::Relay<>* relay;
        bool gun;
        bool trail;
    };
    const Tab tabs[] = {{"gun tab", &hub->OnSelectGunSkinTab, true, false},
                        {"trail tab", &hub->OnSelectBulletTrailSkinTab, false, true},
                        {"close", &hub->OnCloseShop, false, false}};
    // Each row starts from the stages the previous one left, so a tab must also switch the other
    // stage off. The close row has to be last: the end of the test relies on the gun stage being
    // off.
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.name);
        t.relay->Dispatch();
        EXPECT_EQ(gunStage.activeSelf(), t.gun);
        EXPECT_EQ(trailStage.activeSelf(), t.trail);
    }

    // Both stages are off by now, yet the managers still change their models: previewing a skin
    // does not depend on the stage being visible.
    hub->OnSkinPreview.Dispatch(GunSkin::Rifle2);
    hub->OnBulletTrailSkinPreview.Dispatch(BulletTrailSkin::Trail2);
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Rifle2});
    EXPECT_EQ(Shown(trails), std::vector<BulletTrailSkin>{BulletTrailSkin::Trail2});
    // Previewing does not equip.
    EXPECT_EQ(data.user.CurrentGunSkin(), GunSkin::Smg1);

    // Gone: the shop's relays no longer reach it.
    engine.Destroy(go);
    // A frame passes before the relays fire, so the destruction has been carried out by then.
    Step();
    // Sniper1 differs from the Rifle2 now showing, and the tab event would turn on a stage that is
    // off, so a leftover listener would change one of the values below.
    hub->OnSkinPreview.Dispatch(GunSkin::Sniper1);
    hub->OnSelectGunSkinTab.Dispatch();
    EXPECT_EQ(Shown(guns), std::vector<GunSkin>{GunSkin::Rifle2});
    EXPECT_FALSE(gunStage.activeSelf());
}

}  // namespace
