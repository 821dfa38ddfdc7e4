/*
 * Drives an aim touch pad with queued pointer and key input and checks when pressing and releasing
 * scope and fire. Pad builds a small UI scene in its own engine, and its two callbacks count
 * presses in downs and releases in ups. Input is only queued by a test; a Step must follow before
 * its effect can be checked. Every test, and every row of a case table, starts with a new Pad, so
 * counts begin at zero and no held press carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/hunt/AimTouchPad.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// On a 540 x 960 screen: the aim button is 160 px square at the centre.
const engine::Vector2 kOnButton{270.0f, 480.0f};
const engine::Vector2 kOffButton{100.0f, 850.0f};

// A full-screen pad with the aim button drawn over it, as the play screen lays it out.
struct Pad {
    engine::Engine engine;
    // Bound to the engine declared above it, so engine has to stay the earlier member.
    engine::Input& input = engine.Subsystem<engine::Input>();
    game::AimTouchPad* pad = nullptr;
    engine::GameObject* button = nullptr;
    int downs = 0;
    int ups = 0;

    Pad() {
        // The points used by the tests are pixels of this 540 x 960 screen, so changing the size
        // moves the button away from them.
        engine.Subsystem<engine::UISystem>().SetScreenSize(540, 960);
        engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine, "Canvas");
        engine::Image& area = engine::UIBuilder::CreateImage(canvas.transform(), "Touchpad");
        area.set_color(engine::Color(1, 1, 1, 0));
        engine::UIBuilder::Stretch(*area.rectTransform());
        pad = &area.gameObject().AddComponent<game::AimTouchPad>();
        engine::Image& aim = engine::UIBuilder::CreateImage(area.transform(), "AimButton");
        // Centred on (270, 480), this covers x 190 to 350 and y 400 to 560, so a point such as
        // (300, 600) misses the button by 40 px.
        aim.rectTransform()->set_sizeDelta({160.0f, 160.0f});
        button = &aim.gameObject();
        pad->aimButton = button;
        // Both callbacks capture this, so a Pad must stay where it was built; a copy would still
        // count into the first one.
        pad->onAimButtonPointerDown = [this] { ++downs; };
        pad->onAimButtonPointerUp = [this] { ++ups; };
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Press at the first point, move through the others one frame each, release at the last.
    void Gesture(const std::vector<engine::Vector2>& path) {
        input.QueuePointerDown(path.front());
        Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            input.QueuePointerMove(path[i]);
            Step();
        }
        input.QueuePointerUp(path.back());
        Step();
    }
};

TEST(HunterAimTouchPad, OnlyAPressThatBeginsOnTheButtonScopesAndItsReleaseFiresAnywhere) {
    struct Case {
        const char* name;
        bool allowAim;
        std::vector<engine::Vector2> path;
        int downs, ups;
    };
    // In every row ups equals downs: where the press begins and allowAim decide both, and the
    // place of the lift changes neither.
    const Case cases[] = {
        {"tap on the button", true, {kOnButton}, 1, 1},
        {"press on the button, lift elsewhere", true, {kOnButton, {300, 600}, kOffButton}, 1, 1},
        {"press elsewhere, lift on the button", true, {kOffButton, {200, 600}, kOnButton}, 0, 0},
        {"press elsewhere and drag", true, {kOffButton, {150, 800}}, 0, 0},
        {"button refused", false, {kOnButton}, 0, 0},
        {"button refused, lifted elsewhere", false, {kOnButton, kOffButton}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pad p;
        p.pad->allowAim = c.allowAim;
        p.input.QueuePointerDown(c.path.front());
        p.Step();
        // The button hides while it is held, so the scope overlay shows alone.
        EXPECT_EQ(p.button->activeSelf(), c.downs == 0);
        EXPECT_EQ(p.pad->IsAimButtonPress(), c.downs == 1);
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            p.input.QueuePointerMove(c.path[i]);
            p.Step();
        }
        p.input.QueuePointerUp(c.path.back());
        p.Step();
        EXPECT_EQ(p.downs, c.downs);
        EXPECT_EQ(p.ups, c.ups);
        EXPECT_TRUE(p.button->activeSelf());
        EXPECT_FALSE(p.pad->IsAimButtonPress());
    }
}

TEST(HunterAimTouchPad, ADragThatStartsOnTheButtonAlsoTurnsTheView) {
    Pad p;
    p.input.QueuePointerDown(kOnButton);
    p.Step();
    // The pointer goes from (270, 480) to (282, 475), and the axes are expected to give that step
    // in pixels, 12 and -5, with no scaling. They are read before another frame runs.
    p.input.QueuePointerMove(kOnButton + engine::Vector2{12.0f, -5.0f});
    p.Step();
    EXPECT_FLOAT_EQ(p.input.GetAxis(engine::TouchPad::kHorizontalAim), 12.0f);
    EXPECT_FLOAT_EQ(p.input.GetAxis(engine::TouchPad::kVerticalAim), -5.0f);
    p.input.QueuePointerUp(kOnButton);
    p.Step();
    EXPECT_EQ(p.ups, 1);
}

TEST(HunterAimTouchPad, AForcedReleaseFiresOnlyWhileTheButtonIsHeld) {
    Pad p;
    // Called with no press held, so the release has nothing to end and must not count.
    p.pad->OnPointerUp(nullptr);
    EXPECT_EQ(p.ups, 0);

    p.input.QueuePointerDown(kOnButton);
    p.Step();
    // No Step follows before the checks: the release callback and the button's return must both
    // happen inside this call.
    p.pad->OnPointerUp(nullptr);
    EXPECT_EQ(p.ups, 1);
    EXPECT_TRUE(p.button->activeSelf());
    // The finger's real lift afterwards fires nothing more.
    p.input.QueuePointerUp(kOnButton);
    p.Step();
    EXPECT_EQ(p.downs, 1);
    EXPECT_EQ(p.ups, 1);
}

TEST(HunterAimTouchPad, HoldingSpaceScopesAndReleasingItFires) {
    struct Case {
        const char* name;
        bool allowAim;
        int downs, ups;
    };
    const Case cases[] = {{"allowed", true, 1, 1}, {"refused", false, 0, 0}};
    // Space, the right mouse button and the pressed wheel all hold the scope.
    const engine::KeyCode keys[] = {engine::KeyCode::Space, engine::KeyCode::MouseRight, engine::KeyCode::MouseMiddle};
    for (engine::KeyCode key : keys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(static_cast<int>(key));
            Pad p;
            p.pad->allowAim = c.allowAim;
            p.input.QueueKeyDown(key);
            // Ten frames with the key down must still give a single press, so holding does not
            // scope again on each frame.
            p.Step(10);
            EXPECT_EQ(p.downs, c.downs);
            EXPECT_EQ(p.ups, 0);
            EXPECT_EQ(p.button->activeSelf(), c.downs == 0);
            p.input.QueueKeyUp(key);
            p.Step();
            EXPECT_EQ(p.downs, c.downs);
            EXPECT_EQ(p.ups, c.ups);
            EXPECT_TRUE(p.button->activeSelf());
        }
    }
}

TEST(HunterAimTouchPad, OnlyTheKeyThatScopedLetsGoOfTheScope) {
    Pad p;
    p.input.QueueKeyDown(engine::KeyCode::MouseRight);
    p.Step();
    // Stops here if the right button did not scope, since the Space checks below mean nothing
    // without a held scope.
    ASSERT_EQ(p.downs, 1);
    // Space pressed and let go meanwhile neither scopes again nor fires.
    p.input.QueueKeyDown(engine::KeyCode::Space);
    p.Step();
    p.input.QueueKeyUp(engine::KeyCode::Space);
    p.Step();
    EXPECT_EQ(p.downs, 1);
    EXPECT_EQ(p.ups, 0);
    p.input.QueueKeyUp(engine::KeyCode::MouseRight);
    p.Step();
    EXPECT_EQ(p.ups, 1);
}

// The pointer press begins off the button, so its lift belongs to a drag and must leave the key's
// hold alone; ups reaches 1 only once Space is let go.
TEST(HunterAimTouchPad, AFingerLiftDoesNotEndAPressHeldBySpace) {
    Pad p;
    p.input.QueueKeyDown(engine::KeyCode::Space);
    p.Step();
    ASSERT_EQ(p.downs, 1);
    // Looking around with the mouse while Space holds the scope.
    p.Gesture({kOffButton, {150, 800}});
    EXPECT_EQ(p.ups, 0);
    EXPECT_TRUE(p.pad->IsAimButtonPress());
    p.input.QueueKeyUp(engine::KeyCode::Space);
    p.Step();
    EXPECT_EQ(p.ups, 1);
}

TEST(HunterAimTouchPad, IsPointerOnAimButtonFollowsThePointerAndTheButtonsVisibility) {
    Pad p;
    p.input.QueuePointerMove(kOnButton);
    p.Step();
    EXPECT_TRUE(p.pad->IsPointerOnAimButton());
    p.input.QueuePointerMove(kOffButton);
    p.Step();
    EXPECT_FALSE(p.pad->IsPointerOnAimButton());
    p.input.QueuePointerMove(kOnButton);
    p.Step();
    // The pointer still rests on the button, so hiding it is the only change that can turn the
    // answer to false.
    p.button->SetActive(false);
    p.Step();
    EXPECT_FALSE(p.pad->IsPointerOnAimButton());
}

}  // namespace
