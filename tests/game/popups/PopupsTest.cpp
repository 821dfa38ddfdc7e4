/*
 * Checks the settings, rating, notification, no-internet and tutorial popups from what they show
 * to what they save. Most tests use Stage, which runs the popups over the panel manager alone, and
 * a fresh one is made wherever counts or saved flags must start clean. The dismissal test uses
 * Game, which launches everything, because there the level flow decides whether the rating popup
 * appears. Popups close over time and are reused, so tests step the clock after closing and expect
 * the same object from the next Show. Stored data is read back separately from the live record to
 * prove that a change was really saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupPanels.h"
#include "game/popups/PopupRate.h"
#include "game/popups/PopupSetting.h"
#include "game/popups/PopupTutorial.h"
#include "game/ui/GUIManager.h"
#include "sdk/haptics/HapticType.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/PanelStage.h"

namespace {

using flow_test::Launch;
using flow_test::TempDir;
using game::UiPanelType;

// The popups over the panel manager alone, from the templates the Splash scene registers.
struct Stage : test_support::PanelStage {
    // Counts every setting event since the stage was built, so tests can compare it before and
    // after a switch.
    int settingUpdates = 0;

    Stage() : PanelStage(&game::RegisterPopupPanels) {
        hub().OnUpdateSetting.AddListener(this, [this] { ++settingUpdates; });
    }
    ~Stage() {
        // The callback captures this object and must not outlive it. The manager may already be
        // gone, hence the null check.
        if (game::EventGlobalManager* h = game::EventGlobalManager::Instance()) h->OnUpdateSetting.RemoveListener(this);
    }
    bool Showing(game::UIPanel* panel) { return ShowingPopup(panel); }
    // A missing record fails the test but does not stop it: the caller gets default data and
    // carries on, since a function that returns a value cannot use a fatal assertion.
    game::GameData Saved() {
        auto stored = Stored();
        EXPECT_TRUE(stored.has_value());
        return stored ? *stored : game::GameData{};
    }
    // Counts one kind of vibration over the whole life of the stage, so a test has to expect
    // running totals, not the effect of the last action.
    int Felt(sdk::HapticType type) {
        const auto all = Vibrations();
        return static_cast<int>(std::count(all.begin(), all.end(), type));
    }
};

// The whole game started over a fresh data folder, for what the level flow does with a popup.
struct Game {
    // Declared before the launch, which needs its path. Members are destroyed in reverse order, so
    // the folder outlives the game that writes to it.
    TempDir dir;
    Launch launch{dir.path()};

    Game() {
        launch.LoadSplash();
        // Gives start-up time to finish before a test touches the level flow.
        launch.StepSeconds(2.0f);
    }
    game::GameManager& gm() { return *launch.gm(); }
    game::GUIManager& gui() { return *game::GUIManager::Instance(); }
    // Only compares pointers with the list of showing popups, so a null or closed panel simply is
    // not found.
    bool Showing(game::UIPanel* panel) {
        auto popups = gui().showingPopups();
        return std::find(popups.begin(), popups.end(), panel) != popups.end();
    }
    game::GameData Stored() {
        auto stored = launch.Stored();
        EXPECT_TRUE(stored.has_value());
        return stored ? *stored : game::GameData{};
    }
};

// False for an unset reference as well as for an inactive object.
bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

TEST(PopupsSetting, EachSwitchFlipsItsSettingSavesDispatchesAndShowsOneIndicator) {
    struct Case {
        const char* name;
        void (game::PopupSetting::*flip)();
        // Sound and music are stored as volumes and vibration as a flag, so each case says for
        // itself what "on" means: above zero, or true.
        bool (*isOn)(const game::SettingData&);
        engine::Ref<engine::GameObject> game::PopupSetting::*on;
        engine::Ref<engine::GameObject> game::PopupSetting::*off;
    };
    const Case cases[] = {
        {"sound", &game::PopupSetting::SwitchSound, [](const game::SettingData& s) { return s.soundVolume > 0.0f; },
         &game::PopupSetting::soundOn, &game::PopupSetting::soundOff},
        {"music", &game::PopupSetting::SwitchMusic, [](const game::SettingData& s) { return s.musicVolume > 0.0f; },
         &game::PopupSetting::musicOn, &game::PopupSetting::musicOff},
        {"vibrate", &game::PopupSetting::SwitchVibrate, [](const game::SettingData& s) { return s.haptic; },
         &game::PopupSetting::vibrateOn, &game::PopupSetting::vibrateOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage g;
        game::PopupSetting* popup = game::PopupSetting::Show();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(game::PopupSetting::Instance.get(), popup);
        EXPECT_TRUE(g.Showing(popup));
        ASSERT_TRUE(c.isOn(g.gm().data.setting));  // a new record has everything on
        EXPECT_TRUE(Active(popup->*c.on));
        EXPECT_FALSE(Active(popup->*c.off));

        // Taken after the popup is shown, so anything raised while opening it does not count
        // against the switch.
        const int before = g.settingUpdates;
        (popup->*c.flip)();
        EXPECT_FALSE(c.isOn(g.gm().data.setting));
        // The live record and the stored one are checked apart: a switch that changed only memory
        // would pass the line above and fail here.
        EXPECT_FALSE(c.isOn(g.Saved().setting));
        EXPECT_EQ(g.settingUpdates, before + 1);
        EXPECT_FALSE(Active(popup->*c.on));
        EXPECT_TRUE(Active(popup->*c.off));

        // Twice returns to on (a volume of exactly 1), saved again.
        (popup->*c.flip)();
        EXPECT_TRUE(c.isOn(g.Saved().setting));
        EXPECT_EQ(g.settingUpdates, before + 2);
        EXPECT_TRUE(Active(popup->*c.on));
        EXPECT_FALSE(Active(popup->*c.off));
    }
    // The table only asks whether a volume is above zero. This part pins the exact values, 0 and
    // 1, and shows that turning music off leaves sound alone.
    Stage g;
    game::PopupSetting* popup = game::PopupSetting::Show();
    ASSERT_NE(popup, nullptr);
    popup->SwitchSound();
    popup->SwitchSound();
    EXPECT_EQ(g.Saved().setting.soundVolume, 1.0f);
    popup->SwitchMusic();
    EXPECT_EQ(g.Saved().setting.musicVolume, 0.0f);
    EXPECT_EQ(g.Saved().setting.soundVolume, 1.0f);  // the others are untouched
}

TEST(PopupsSetting, TheVibrationSwitchIsFeltOnlyWhenItTurnsVibrationOn) {
    Stage g;
    game::PopupSetting* popup = game::PopupSetting::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(g.gm().data.setting.haptic);
    popup->SwitchVibrate();
    EXPECT_EQ(g.Felt(sdk::HapticType::RigidImpact), 0) << "turned off: nothing to feel";
    popup->SwitchVibrate();
    // The total is still 1 after two flips, so switching off added nothing and switching on added
    // one.
    EXPECT_EQ(g.Felt(sdk::HapticType::RigidImpact), 1) << "turned on: felt once";
    // The other switches are not felt.
    popup->SwitchSound();
    popup->SwitchMusic();
    EXPECT_EQ(g.Felt(sdk::HapticType::RigidImpact), 1);
}

TEST(PopupsSetting, ShowingAgainReflectsASettingChangedElsewhere) {
    Stage g;
    game::PopupSetting* popup = game::PopupSetting::Show();
    ASSERT_NE(popup, nullptr);
    popup->Close();
    // Closing is not instant. The instance is cleared only once this time has passed, and only
    // then does the next Show count as a reopening.
    g.StepSeconds(1.0f);
    EXPECT_EQ(game::PopupSetting::Instance.get(), nullptr);
    // Written straight into the record with no event raised, so the indicators can be right only
    // if Show reads the settings again.
    g.gm().data.setting.musicVolume = 0.0f;
    g.gm().data.setting.haptic = false;
    game::PopupSetting* again = game::PopupSetting::Show();
    EXPECT_EQ(again, popup);
    EXPECT_TRUE(Active(again->soundOn));
    EXPECT_TRUE(Active(again->musicOff));
    EXPECT_FALSE(Active(again->musicOn));
    EXPECT_TRUE(Active(again->vibrateOff));
}

TEST(PopupsRate, OpensWithFiveStarsAndSetStarLightsThatMany) {
    Stage g;
    game::PopupRate* popup = game::PopupRate::Show();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->sprStarOn && popup->sprStarOff);
    ASSERT_NE(popup->sprStarOn, popup->sprStarOff);
    // Reads the sprites at each call, so the same lambda can be used before and after the rating
    // changes.
    auto lit = [popup] {
        std::vector<bool> out;
        for (const auto& star : popup->imgStar) out.push_back(star && star->sprite() == popup->sprStarOn);
        return out;
    };
    EXPECT_EQ(popup->starCount(), 5);
    EXPECT_EQ(lit(), std::vector<bool>(5, true));
    popup->SetStar(2);
    EXPECT_EQ(popup->starCount(), 2);
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false, false, false}));
    // The loop below dereferences all five images, so an unset one has to stop the test here.
    for (const auto& star : popup->imgStar) ASSERT_TRUE(star);
    EXPECT_EQ(popup->imgStar[4]->sprite(), popup->sprStarOff);

    // What a player sees of each star: its picture's middle under its colour. An unlit
    // star is grey, not a dimmed gold.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const engine::Image& star = *popup->imgStar[static_cast<std::size_t>(i)];
        const engine::Texture& picture = *star.sprite()->texture();
        const engine::Rect& r = star.sprite()->rect();
        // Samples inside the sprite's own rectangle, halfway across and three tenths of the way
        // up, so it also works when the sprite is only part of a larger texture.
        const engine::Color texel =
            picture.GetPixel(static_cast<int>(r.x + r.width * 0.5f), static_cast<int>(r.y + r.height * 0.3f));
        const engine::Color shown = texel * star.color();
        // The gap between the strongest and weakest channel measures how coloured the pixel is. A
        // grey of (0.5, 0.5, 0.5) gives 0, while a gold of (1, 0.8, 0.2) gives 0.8 and still 0.4
        // when dimmed by half, so dimming alone would fail the unlit limit of 0.08.
        const float spread = std::max({shown.r, shown.g, shown.b}) - std::min({shown.r, shown.g, shown.b});
        if (i < 2)
            EXPECT_GT(spread, 0.4f) << "lit: gold";
        else
            EXPECT_LT(spread, 0.08f) << "unlit: grey";
    }

    // Reopened, it starts from five again.
    popup->OnCancelRate();
    // Lets the popup finish closing, so that the next Show opens it afresh.
    g.StepSeconds(1.0f);
    EXPECT_EQ(game::PopupRate::Show(), popup);
    EXPECT_EQ(lit(), std::vector<bool>(5, true));
}

TEST(PopupsRate, GoodRatingOpensTheStorePagePoorOneThanksEitherWayRatedAndSaved) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        Stage g;
        ASSERT_FALSE(g.gm().data.user.rated);
        game::PopupRate* popup = game::PopupRate::Show();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> opened;
        // Replaces the real opener, so no browser starts and the test can see which addresses were
        // asked for. Returning true reports that the page opened.
        popup->openUrl = [&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        popup->SetStar(stars);
        popup->OnConfirmRate();

        EXPECT_FALSE(g.Showing(popup));
        EXPECT_TRUE(g.gm().data.user.rated);
        EXPECT_TRUE(g.Saved().user.rated);
        // The panel is null if no notice has been made on this stage, and the cast keeps it null,
        // so each branch below checks before using it.
        auto* notice = dynamic_cast<game::PopupNotification*>(g.gui().GetPanel(UiPanelType::PopupNotification));
        // Four and five stars go to the store. One, two and three get only the thank-you notice.
        if (stars > 3) {
            const std::string url = "https://play.google.com/store/apps/details?id=" + g.gm().gameSetting.packageName;
            EXPECT_EQ(opened, std::vector<std::string>{url});
            EXPECT_FALSE(g.gm().gameSetting.packageName.empty());
            EXPECT_TRUE(engine::UrlOpener::IsWellFormedHttpsUrl(url));
            EXPECT_TRUE(notice == nullptr || !g.Showing(notice));
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_NE(notice, nullptr);
            EXPECT_TRUE(g.Showing(notice));
            ASSERT_TRUE(notice->txtMessage);
            EXPECT_EQ(notice->txtMessage->text(), "Thank you for your feedback!");
            // Just past the point where the notice must have closed on its own.
            g.StepSeconds(3.1f);
            EXPECT_FALSE(g.Showing(notice));
        }
    }
}

TEST(PopupsRate, DismissingWithoutRatingStillMarksRatedAndLevelFourDoesNotReopenIt) {
    struct Case {
        const char* name;
        void (*dismiss)(game::PopupRate&);
    };
    const Case cases[] = {
        {"decline", [](game::PopupRate& p) { p.OnCancelRate(); }},
        {"close button", [](game::PopupRate& p) { p.Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        // Reaching level 4 offers the rating popup.
        g.gm().data.user.level = 3;
        // Moves from level 3 to 4, with the rating flag still unset in a fresh game, so the offer
        // appears.
        g.gm().NextLevel(false);
        game::PopupRate* popup = game::PopupRate::Instance.get();
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> opened;
        // Records any request to open a page. Neither way of dismissing may cause one.
        popup->openUrl = [&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        c.dismiss(*popup);
        g.launch.StepSeconds(1.0f);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(g.gm().data.user.rated);
        EXPECT_EQ(game::PopupRate::Instance.get(), nullptr);
        EXPECT_FALSE(g.Showing(popup));

        // A bonus level keeps level 4: reaching it again offers nothing.
        g.gm().NextLevel(true);
        // Set back by hand so that the next win reaches level 4 a second time. The only difference
        // from the first time is that the player now counts as rated.
        g.gm().data.user.level = 3;
        g.gm().NextLevel(false);
        EXPECT_EQ(game::PopupRate::Instance.get(), nullptr);
        EXPECT_FALSE(g.Showing(popup));
        // Saves explicitly, so the check below is about the flag being part of the record and not
        // about when the popup writes it.
        g.gm().SaveData();
        EXPECT_TRUE(g.Stored().user.rated);
    }
}

TEST(PopupsNotice, ShowsTheMessageAndASecondOneKeepsItsFullDuration) {
    Stage g;
    game::PopupNotification* first = game::PopupNotification::Show("first", 3.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->txtMessage);
    EXPECT_EQ(first->txtMessage->text(), "first");
    g.StepSeconds(2.0f);
    EXPECT_TRUE(g.Showing(first));

    // Shown at 2 s, so it is due to close at 5 s. The first message's timer would have ended at 3
    // s: the check at 4 s fails if that timer is still running, and the one at 5.2 s fails if the
    // new timer never ends.
    game::PopupNotification* second = game::PopupNotification::Show("second", 3.0f);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->txtMessage->text(), "second");
    // Past the first message's end, the second still shows.
    g.StepSeconds(2.0f);
    EXPECT_TRUE(g.Showing(second));
    EXPECT_EQ(second->txtMessage->text(), "second");
    g.StepSeconds(1.2f);
    EXPECT_FALSE(g.Showing(second));
}

TEST(PopupsNotice, NoInternetClosesItselfAfterThreeSeconds) {
    Stage g;
    game::PopupNoInternet* popup = game::PopupNoInternet::Show();
    ASSERT_NE(popup, nullptr);
    // The two steps bracket the three seconds: still open at 2.8 s, closed by 3.2 s.
    g.StepSeconds(2.8f);
    EXPECT_TRUE(g.Showing(popup));
    g.StepSeconds(0.4f);
    EXPECT_FALSE(g.Showing(popup));
    // Shown again later, it closes again on its own.
    EXPECT_EQ(game::PopupNoInternet::Show(), popup);
    EXPECT_TRUE(g.Showing(popup));
    g.StepSeconds(3.2f);
    EXPECT_FALSE(g.Showing(popup));
}

TEST(PopupsReuse, EveryPopupIsMadeOnceAndReused) {
    Stage g;
    struct Case {
        // The popups' Show functions differ in return type and arguments. Lambdas without captures
        // turn them into one plain function pointer that returns the common base.
        UiPanelType id;
        game::UIPanel* (*show)();
    };
    const Case cases[] = {
        {UiPanelType::PopupSetting, []() -> game::UIPanel* { return game::PopupSetting::Show(); }},
        {UiPanelType::PopupRate, []() -> game::UIPanel* { return game::PopupRate::Show(); }},
        {UiPanelType::PopupNotification, []() -> game::UIPanel* { return game::PopupNotification::Show("x", 1.0f); }},
        {UiPanelType::PopupNoInternet, []() -> game::UIPanel* { return game::PopupNoInternet::Show(); }},
        {UiPanelType::PopupTutorial, []() -> game::UIPanel* { return game::PopupTutorial::Show(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.id));
        game::UIPanel* first = c.show();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetId(), c.id);
        first->Close();
        // Waits for the close to finish, so the second call reopens the popup instead of finding
        // it still showing.
        g.StepSeconds(1.0f);
        game::UIPanel* second = c.show();
        EXPECT_EQ(second, first);
        // The panel manager must also know the popup under its id as this same object, not as a
        // second copy.
        EXPECT_EQ(g.gui().GetPanel(c.id), first);
        second->Close();
        g.StepSeconds(1.0f);
    }
    EXPECT_EQ(game::PopupTutorial::Instance.get(), nullptr);
}

}  // namespace
