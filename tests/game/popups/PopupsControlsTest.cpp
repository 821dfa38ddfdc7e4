/*
 * Drives the control choices of the settings popup, their storage, and the Escape key. The popup
 * tests use a light stage with only the panel manager, while the persistence test launches the
 * whole game twice over one folder. A choice goes from the popup into the game manager's controls,
 * raises the setting event, and is written under a key of its own, apart from the game record.
 * Reading it back tolerates broken text and values that do not fit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonValue.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/data/ControlSettings.h"
#include "game/data/Database.h"
#include "game/popups/PopupPanels.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/services/PopupConsent.h"
#include "game/ui/GUIManager.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PanelStage.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::ControlSettings;
using game::PopupSetting;

// Counts setting events on top of the shared panel stage. The listener is registered under this
// object's address, which is also what removes it.
struct Stage : test_support::PanelStage {
    int settingUpdates = 0;

    Stage() : PanelStage(&game::RegisterPopupPanels) {
        hub().OnUpdateSetting.AddListener(this, [this] { ++settingUpdates; });
    }
    ~Stage() {
        // The callback writes to this object, so it must be removed before the object goes. The
        // instance is looked up again because it may be null by now.
        if (game::EventGlobalManager* h = game::EventGlobalManager::Instance()) h->OnUpdateSetting.RemoveListener(this);
    }
    // Press and release are queued in separate frames, so a later call is seen as a new press and
    // not as a key still held.
    void Esc() {
        engine().Subsystem<engine::Input>().QueueKeyDown(engine::KeyCode::Escape);
        Step();
        engine().Subsystem<engine::Input>().QueueKeyUp(engine::KeyCode::Escape);
        Step();
    }
};

// An unset reference counts as inactive.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

TEST(PopupsControls, EachControlSwitchAppliesAtOnceAndShowsItsState) {
    // Pointers to members let one body check both switches: which method to call, which flag it
    // flips, and which two indicators show it.
    struct Case {
        const char* name;
        void (PopupSetting::*flip)();
        bool ControlSettings::*state;
        engine::Ref<engine::GameObject> PopupSetting::*on;
        engine::Ref<engine::GameObject> PopupSetting::*off;
    };
    const Case cases[] = {
        {"invert look", &PopupSetting::SwitchInvertLook, &ControlSettings::invertLook, &PopupSetting::invertLookOn,
         &PopupSetting::invertLookOff},
        {"colour-safe", &PopupSetting::SwitchColourSafe, &ControlSettings::colourSafe, &PopupSetting::colourSafeOn,
         &PopupSetting::colourSafeOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case starts the counter at zero, so the expected totals of 1 and 2
        // are exact. They also show that opening the popup raises no event.
        Stage g;
        PopupSetting* popup = PopupSetting::Show();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(g.gm().controls.*c.state);  // off on a fresh install
        EXPECT_FALSE(Active(popup->*c.on));
        EXPECT_TRUE(Active(popup->*c.off));
        (popup->*c.flip)();
        EXPECT_TRUE(g.gm().controls.*c.state);
        EXPECT_EQ(g.settingUpdates, 1) << "the outlines and the view hear of it at once";
        EXPECT_TRUE(Active(popup->*c.on));
        EXPECT_FALSE(Active(popup->*c.off));
        (popup->*c.flip)();
        EXPECT_FALSE(g.gm().controls.*c.state);
        EXPECT_EQ(g.settingUpdates, 2);
    }
}

TEST(PopupsControls, LookSpeedStepsThroughItsChoicesAndWrapsAround) {
    Stage g;
    PopupSetting* popup = PopupSetting::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->lookSpeedText);
    // Starts at the default, climbs to x3, wraps to the lowest choice and climbs back. The eighth
    // entry repeats the first, which proves the cycle has exactly seven choices.
    const char* shown[] = {"x1", "x1.5", "x2", "x3", "x0.25", "x0.5", "x0.75", "x1"};
    const float values[] = {1.0f, 1.5f, 2.0f, 3.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(g.gm().controls.lookSensitivity, values[i]);
        EXPECT_EQ(popup->lookSpeedText->text(), shown[i]);
        popup->StepLookSpeed();
    }
}

TEST(PopupsControls, ChoicesLastAcrossRunsInTheirOwnKeyAndTheRecordKeepsItsShape) {
    TempDir dir;
    std::string recordBefore;
    {
        // The inner scope ends this run before the second launch opens the same folder, so the
        // later values can come only from storage.
        Launch run(dir.path());
        run.LoadSplash();
        run.StepSeconds(2.0f);
        PopupSetting* popup = PopupSetting::Show();
        ASSERT_NE(popup, nullptr);
        popup->StepLookSpeed();
        popup->SwitchInvertLook();
        popup->SwitchColourSafe();
        // Saved the moment they are chosen, before any save point of the record.
        engine::PlayerPrefs store(dir.path());
        // This store is opened on the folder separately while the game still runs, so it shows
        // what has been written out and not what the game holds in memory.
        ASSERT_TRUE(store.HasKey(ControlSettings::prefsKey));
        ControlSettings stored;
        std::string problem;
        ASSERT_TRUE(ControlSettings::FromJson(store.GetString(ControlSettings::prefsKey), stored, problem)) << problem;
        EXPECT_EQ(stored, run.gm()->controls);
    }
    Launch again(dir.path());
    again.LoadSplash();
    again.StepSeconds(1.0f);
    const ControlSettings& controls = again.gm()->controls;
    // One step up from the default 1 gives 1.5.
    EXPECT_FLOAT_EQ(controls.lookSensitivity, 1.5f);
    EXPECT_TRUE(controls.invertLook);
    EXPECT_TRUE(controls.colourSafe);

    // The record's setting member still has exactly its own fields, in their order.
    engine::PlayerPrefs store(dir.path());
    const engine::JsonValue record = engine::JsonValue::Parse(store.GetString(game::Database::dataKey));
    std::string keys;
    // Joins the names in stored order with a space after each, so an added, missing or moved field
    // changes the string. The expected text therefore ends in a space too.
    for (const auto& [key, value] : record.Find("setting")->AsObject()) keys += key + " ";
    EXPECT_EQ(keys,
              "androidPnIndexes enablePn requestedPn haptic soundVolume musicVolume highPerformance "
              "iOsTrackingRequested ");
    // Searches the raw text, so the control's name may not appear anywhere in the record, not just
    // in its setting member.
    EXPECT_EQ(store.GetString(game::Database::dataKey).find("invertLook"), std::string::npos);
}

TEST(PopupsControls, AStoredTextThatCannotBeReadIsToldKeptAndReadAsDefaults) {
    // The first is not JSON at all. The other two are valid JSON, an array and a string, but not
    // the object that holds the choices.
    const char* bad[] = {"not json", "[1, 2]", "\"x1\""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TempDir dir;
        {
            engine::PlayerPrefs store(dir.path());
            store.SetString(ControlSettings::prefsKey, text);
            ASSERT_TRUE(store.Save());
        }
        engine::PlayerPrefs store(dir.path());
        test_support::LogCapture log;
        EXPECT_EQ(ControlSettings::Load(store), ControlSettings{});
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ControlSettings: the stored choices cannot be read"));
        // Loading must not overwrite the text it failed to read.
        EXPECT_EQ(store.GetString(ControlSettings::prefsKey), text);
    }
    // Values out of range are brought into it; fields of the wrong type keep their defaults.
    ControlSettings read;
    std::string problem;
    // Reading succeeds although two fields do not fit: 40 is lowered to 10, and the number 1 is
    // not a boolean, so invertLook stays false. The good field beside them is still taken.
    ASSERT_TRUE(
        ControlSettings::FromJson(R"({"lookSensitivity": 40, "invertLook": 1, "colourSafe": true})", read, problem));
    EXPECT_FLOAT_EQ(read.lookSensitivity, 10.0f);
    EXPECT_FALSE(read.invertLook);
    EXPECT_TRUE(read.colourSafe);
}

TEST(PopupsBackKey, EscClosesTheTopPopupOnlyAndLeavesOneThatMustBeAnswered) {
    Stage g;
    PopupSetting* setting = PopupSetting::Show();
    // Shown second, so it lies on top of the settings popup and must be the first to close.
    game::PopupRate* rate = game::PopupRate::Show();
    ASSERT_TRUE(setting && rate);
    ASSERT_EQ(g.gui().GetTopPopup(), rate);
    g.Esc();
    EXPECT_FALSE(g.ShowingPopup(rate));
    EXPECT_TRUE(g.ShowingPopup(setting));
    EXPECT_TRUE(g.gm().data.user.rated) << "closing the rating popup in any way rates";
    g.Esc();
    EXPECT_FALSE(g.ShowingPopup(setting));
    g.Esc();  // nothing open: nothing happens
    EXPECT_EQ(g.gui().GetTopPopup(), nullptr);

    // Nothing is answered here, so Escape has to leave this popup open even though it is the top
    // one.
    game::PopupConsent* consent = game::PopupConsent::Show([] {});
    ASSERT_NE(consent, nullptr);
    g.Esc();
    EXPECT_TRUE(g.ShowingPopup(consent));
}

}  // namespace
