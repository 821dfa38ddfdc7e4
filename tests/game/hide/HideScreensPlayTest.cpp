/*
 * Runs the hide play screen in a live engine and checks what the player would see: the name over
 * the hider, the marker that follows it, the searching notice, the win banner and the settings
 * opened with Esc. Every test builds its own Screens fixture, shows the screen for that fixture's
 * hider and then steps frames, because the marker and the notice change as frames pass. What Show,
 * WinNotif or an event does at once is checked before the next step. Marker positions are judged
 * by projecting the hider's chest through the same camera.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "game/core/EventGlobalManager.h"
#include "game/popups/PopupSetting.h"
#include "game/progression/ConfettiFx.h"
#include "tests/game/hide/HideScreensTestSupport.h"

namespace {

using namespace hide_screens_test;

// Takes the indicator's position as a screen point and drops its depth, so that it compares
// directly with what Expected projects.
engine::Vector2 MarkerAt(const HidePlayScreen& screen) {
    const engine::Vector3 p = screen.playerIndicator->transform().position();
    return {p.x, p.y};
}

// The lift is in world units and is added before projecting, so the same lift covers fewer pixels
// as the hider moves away. A lift of 0 gives the chest itself. The chest must exist, as it is
// dereferenced here.
engine::Vector2 Expected(const engine::Camera& cam, const Character& c, float lift) {
    const engine::Vector3 s = cam.WorldToScreenPoint(c.Chest()->position() + engine::Vector3::up() * lift);
    return {s.x, s.y};
}

// Half a pixel of slack on each axis, checked apart so that a failure tells which axis is off.
void ExpectNear(engine::Vector2 a, engine::Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 0.5f);
    EXPECT_NEAR(a.y, b.y, 0.5f);
}

TEST(HidePlayScreen, TheNameOverTheHiderIsYouForTheDefaultNameOrNone) {
    struct Case {
        // No value means a save without a name, which is a different case from an empty one.
        std::optional<std::string> name;
        const char* shown;
    };
    const Case cases[] = {
        {std::string("Player"), "You"},
        {std::string(""), "You"},
        {std::nullopt, "You"},
        {std::string("Ana"), "Ana"},
        // Only the default name itself is replaced.
        {std::string("player"), "player"},
        {std::string("Player 2"), "Player 2"},
    };
    Screens s;
    for (const Case& c : cases) {
        // Quotes go round a name that is present, so an empty name and a missing one read
        // differently in a failure.
        SCOPED_TRACE(c.name ? "\"" + *c.name + "\"" : std::string("no name"));
        // Set before Show, since the text is read right after it with no frame between. The
        // fixture is shared by the cases, so Show must also replace the name left by the case
        // before.
        s.gm().data.user.name = c.name;
        HidePlayScreen* screen = HidePlayScreen::Show(*s.character);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(HidePlayScreen::Instance.get(), screen);
        EXPECT_EQ(screen->playerNameTxt->text(), c.shown);
        s.Step();
    }
}

TEST(HidePlayScreen, TheMarkerFloatsTwoScalesAboveTheChestWhereverHiderAndCameraGo) {
    Screens s;
    Character& hider = *s.character;
    // Two scales at 1.5 make the lift 2 * 1.5 = 3.0, the value given to Expected below. At scale 1
    // a fixed lift of 2 would pass as well.
    hider.transform().set_localScale(engine::Vector3::one() * 1.5f);
    hider.transform().set_position({0.4f, 0.0f, 2.0f});
    HidePlayScreen* screen = HidePlayScreen::Show(hider);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(hider.Chest(), nullptr);
    // In place before the first frame.
    ExpectNear(MarkerAt(*screen), Expected(*s.camera, hider, 3.0f));
    s.Step();
    ExpectNear(MarkerAt(*screen), Expected(*s.camera, hider, 3.0f));

    // All three axes change, so the distance to the camera does too, and with it the pixels that
    // the lift covers.
    hider.transform().set_position({-1.0f, 0.3f, 4.0f});
    s.Step();
    ExpectNear(MarkerAt(*screen), Expected(*s.camera, hider, 3.0f));

    // Only the camera turns here: a marker updated just when the hider moves would be left behind.
    s.camera->transform().set_rotation(engine::Quaternion::Euler(5.0f, -10.0f, 0.0f));
    s.Step();
    ExpectNear(MarkerAt(*screen), Expected(*s.camera, hider, 3.0f));
    // The marker is where the hider is on screen: above its chest, below the top.
    const engine::Vector2 chest = Expected(*s.camera, hider, 0.0f);
    // Screen y grows upwards, so the higher point has the larger y.
    EXPECT_GT(MarkerAt(*screen).y, chest.y);

    // Behind the camera there is no marker; in view again, it is back in place.
    s.camera->transform().set_rotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    s.Step();
    // A point behind the camera still projects to some screen position, so the marker has to be
    // switched off, not merely moved.
    EXPECT_FALSE(screen->playerIndicator->gameObject().activeSelf());
    s.camera->transform().set_rotation(engine::Quaternion::identity());
    s.Step();
    EXPECT_TRUE(screen->playerIndicator->gameObject().activeSelf());
    ExpectNear(MarkerAt(*screen), Expected(*s.camera, hider, 3.0f));

    // Once the hider is gone the marker stays where it was.
    const engine::Vector2 last = MarkerAt(*screen);
    // From here on the hider must not be read, which is why its last marker position was taken
    // first.
    s.engine().Destroy(hider.gameObject());
    s.Step(2);
    ExpectNear(MarkerAt(*screen), last);
}

TEST(HidePlayScreen, SearchingRunsUntilTheWinBannerPopsWithConfetti) {
    Screens s;
    HidePlayScreen* screen = HidePlayScreen::Show(*s.character);
    ASSERT_NE(screen, nullptr);
    // These references are used again after the second Show, which works because that call returns
    // the same screen.
    engine::GameObject& searching = *screen->searchingText;
    engine::Transform& banner = *screen->winText;
    EXPECT_TRUE(searching.activeInHierarchy());
    EXPECT_FALSE(banner.gameObject().activeSelf());

    // The notice counts its dots up to three and starts over.
    std::set<std::string> texts;
    const engine::Text* words = nullptr;
    // Looks for the text by its prefix, as the notice may hold other texts; with several matches
    // the last one is kept.
    for (const engine::Text* t : searching.GetComponentsInChildren<engine::Text>())
        if (t->text().rfind(HidePlayScreen::kSearchingText, 0) == 0) words = t;
    ASSERT_NE(words, nullptr);
    // The text is read before the step, so the very first one counts too. The set drops repeats:
    // it proves which texts appear, and that no fourth dot does, but not their order or timing.
    for (int i = 0; i < 150; ++i) {
        texts.insert(words->text());
        s.Step();
    }
    EXPECT_EQ(texts, (std::set<std::string>{"Searching", "Searching.", "Searching..", "Searching..."}));

    screen->WinNotif();
    EXPECT_FALSE(searching.activeSelf());
    EXPECT_TRUE(banner.gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(banner.localScale().x, 0.0f) << "the banner pops from nothing";
    ASSERT_NE(screen->confettiFx.get(), nullptr);
    EXPECT_TRUE(screen->confettiFx->isPlaying());
    // The overshoot shows only midway, so the largest scale is tracked over the frames. The final
    // scale alone would also suit an ease that never passes 1.
    float most = 0.0f;
    for (int i = 0; i < 40; ++i) {
        s.Step();
        most = std::max(most, banner.localScale().x);
    }
    EXPECT_GT(most, 1.01f) << "out-back: past full size before it settles";
    EXPECT_NEAR(banner.localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(banner.localScale().y, 1.0f, 1e-4f);

    // The next hide level starts searching again.
    HidePlayScreen* again = HidePlayScreen::Show(*s.character);
    // The screen is reused, so Show itself has to undo what WinNotif did.
    EXPECT_EQ(again, screen);
    EXPECT_TRUE(searching.activeSelf());
    EXPECT_FALSE(banner.gameObject().activeSelf());
}

// Once the hunter's bullet is on its way to the hider the search is over: the
// notice is gone for the bullet's close-up and stays gone.
TEST(HidePlayScreen, SearchingGoesWhenTheBulletIsOnItsWay) {
    Screens s;
    HidePlayScreen* screen = HidePlayScreen::Show(*s.character);
    ASSERT_NE(screen, nullptr);
    engine::GameObject& searching = *screen->searchingText;
    s.Step(3);
    ASSERT_TRUE(searching.activeInHierarchy());
    game::EventGlobalManager* hub = game::EventGlobalManager::Instance();
    ASSERT_NE(hub, nullptr);
    // Dispatched by hand, as no hunter fires in this fixture. The check follows without a step, so
    // the notice must go during the dispatch.
    hub->OnLastShotStart.Dispatch();
    EXPECT_FALSE(searching.activeSelf());
    s.Step(60);
    hub->OnLastShotEnd.Dispatch();
    s.Step(3);
    EXPECT_FALSE(searching.activeSelf());
    // The marker still follows the hider it was over.
    EXPECT_TRUE(screen->playerIndicator->gameObject().activeSelf());
}

// The desktop's Esc is the phone's back button: while hiding it opens the settings too.
TEST(HidePlayScreen, EscOpensTheSettingsAndASecondEscClosesThemBackToTheHiding) {
    Screens s;
    HidePlayScreen* screen = HidePlayScreen::Show(*s.character);
    ASSERT_NE(screen, nullptr);
    s.Step();
    // Down and up get a frame each, so the second call is a new key press and not a key still
    // held.
    const auto esc = [&s] {
        s.input().QueueKeyDown(engine::KeyCode::Escape);
        s.Step();
        s.input().QueueKeyUp(engine::KeyCode::Escape);
        s.Step();
    };
    ASSERT_EQ(s.gui().GetTopPopup(), nullptr);
    esc();
    game::PopupSetting* settings = game::PopupSetting::Instance.get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(s.gui().GetTopPopup(), settings);
    esc();
    EXPECT_EQ(s.gui().GetTopPopup(), nullptr);
    // The popup lay over the hide screen without replacing it as the current one.
    EXPECT_EQ(s.gui().GetCurrentScreen(), screen);
}

}  // namespace
