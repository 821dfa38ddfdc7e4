#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnvironment.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/PopupReload.h"
#include "game/ui/GUIManager.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::PopupReload;

// Coarse frames: the countdown does not depend on the frame length, and UI frames are slow in debug builds.
constexpr float kDt = 0.1f;
using game::UiPanelType;

// The reload popup over a stand-in lose screen, with rewarded ads that pay at
// once (ads switched off) so the reward path runs inside the press.
class HuntGunPopupReload : public panelstest::PanelsTest {
protected:
    HuntGunPopupReload() {
        MakeAudio();
        Gui().panelLayouts.Register(UiPanelType::PopupReload, PopupReload::Layout());
        RegisterTestPanel(UiPanelType::LoseScreen);
        engine.Subsystem<game::GameEnvironment>().services.shouldShowAds = [] { return false; };
    }

    // A play screen as far as the popup sees it: the instance and its touchpad.
    game::AimTouchPad& OpenPlayScreen() {
        engine::GameObject& go = engine.CreateGameObject("PlayScreen");
        go.SetActive(false);  // never runs a frame: only Reload is asked of it
        auto& screen = go.AddComponent<game::PlayScreen>();
        auto& pad = engine.CreateGameObject("Touchpad", &go.transform()).AddComponent<game::AimTouchPad>();
        pad.allowAim = false;
        screen.touchpad = &pad;
        game::PlayScreen::Instance = &screen;
        return pad;
    }

    bool LoseShown() {
        for (game::UIPanel* panel : Gui().showingPopups())
            if (panel->GetId() == UiPanelType::LoseScreen) return true;
        game::UIPanel* screen = Gui().GetCurrentScreen();
        return screen && screen->GetId() == UiPanelType::LoseScreen;
    }
    std::string TimerText() { return PopupReload::Instance->timerText->text(); }
    float Fill() { return PopupReload::Instance->timerFill->fillAmount(); }
};

TEST_F(HuntGunPopupReload, CountdownShowsWholeSecondsRoundedUpAndEndsInTheLoseScreen) {
    PopupReload* popup = PopupReload::Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupReload::Instance.get(), popup);
    EXPECT_EQ(TimerText(), "5");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);

    struct Check {
        float at;  // seconds since the popup opened
        const char* text;
    };
    const Check checks[] = {{0.5f, "5"}, {1.5f, "4"}, {2.5f, "3"}, {3.5f, "2"}, {4.5f, "1"}, {4.9f, "1"}};
    float elapsed = 0.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.at);
        StepSeconds(c.at - elapsed, kDt);
        elapsed = c.at;
        ASSERT_TRUE(PopupReload::Instance);
        EXPECT_EQ(TimerText(), c.text);
        EXPECT_NEAR(Fill(), (PopupReload::Timer - c.at) / PopupReload::Timer, 0.02f);
        EXPECT_FALSE(LoseShown());
    }
    StepSeconds(0.3f, kDt);
    EXPECT_EQ(popup->timerText->text(), "0");
    EXPECT_FLOAT_EQ(popup->timerFill->fillAmount(), 0.0f);
    EXPECT_FALSE(PopupReload::Instance);
    EXPECT_TRUE(LoseShown());
}

TEST_F(HuntGunPopupReload, RewardRefillsAndClosesOnlyWhileThePlayScreenIsOpen) {
    struct Case {
        const char* name;
        bool playScreenOpen;
    };
    for (const Case c : {Case{"play screen open", true}, Case{"play screen gone", false}}) {
        SCOPED_TRACE(c.name);
        game::PlayScreen::Instance = nullptr;
        game::AimTouchPad* pad = c.playScreenOpen ? &OpenPlayScreen() : nullptr;
        Sounds().Clear();
        PopupReload* popup = PopupReload::Show();
        ASSERT_NE(popup, nullptr);
        StepSeconds(1.2f, kDt);

        popup->Reload();
        if (c.playScreenOpen) {
            EXPECT_TRUE(pad->allowAim);
            EXPECT_EQ(Sounds().CountPlays("Reload"), 1);
            EXPECT_FALSE(PopupReload::Instance);
            // The countdown went with the popup: no lose screen later.
            StepSeconds(5.0f, kDt);
            EXPECT_FALSE(LoseShown());
        } else {
            EXPECT_EQ(Sounds().CountPlays("Reload"), 0);
            EXPECT_EQ(PopupReload::Instance.get(), popup);
            EXPECT_EQ(TimerText(), "4");
            // Left to its countdown.
            StepSeconds(4.0f, kDt);
            EXPECT_FALSE(PopupReload::Instance);
            EXPECT_TRUE(LoseShown());
        }
    }
}

TEST_F(HuntGunPopupReload, RefuseClosesAndShowsTheLoseScreenAndAShowingAgainStartsAFreshCountdown) {
    PopupReload* popup = PopupReload::Show();
    ASSERT_NE(popup, nullptr);
    StepSeconds(2.0f, kDt);
    popup->Refuse();
    EXPECT_FALSE(PopupReload::Instance);
    EXPECT_TRUE(LoseShown());

    StepSeconds(1.0f, kDt);
    popup = PopupReload::Show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TimerText(), "5");
    StepSeconds(4.2f, kDt);
    EXPECT_TRUE(PopupReload::Instance);
    EXPECT_EQ(TimerText(), "1");
}

}  // namespace
