/*
 * Drives a button with simulated pointer input and direct show and hide calls, then checks its
 * scale, alpha, active state, clicks and sounds. QoButton takes the click, while its ButtonAnim
 * handles the press scale, the sound and the show and hide animations. Input is queued and takes
 * effect in the next frame, and animations are followed by stepping time a little past their
 * length.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/QoButton.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::ButtonAnim;
using game::QoButton;
using panelstest::PanelsTest;

class PanelsButtonTest : public PanelsTest {
protected:
    PanelsButtonTest()
        : canvas(engine::UIBuilder::CreateCanvas(engine, "Canvas")),
          button(QoButton::Create(canvas.transform(), "Play", "PLAY", {400, 160})),
          anim(*button.buttonAnim) {
        MakeAudio();
        button.onClick.AddListener(this, [this] { ++clicks; });
        Step();
    }

    engine::Vector2 Center() { return button.gameObject().GetComponent<engine::RectTransform>()->worldRect().center(); }
    void Press() {
        // The queue is read when a frame runs, so press and release each need their own Step to be
        // seen as separate events.
        input.QueuePointerDown(Center());
        Step();
    }
    void Release(engine::Vector2 at) {
        input.QueuePointerUp(at);
        Step();
    }
    float ScaleX() { return button.transform().localScale().x; }
    int ClickSounds() { return Sounds().CountPlays("Button"); }

    // The order of these three members matters: they are initialised as declared, the button needs
    // the canvas as its parent, and anim is taken from the button.
    engine::Canvas& canvas;
    QoButton& button;
    ButtonAnim& anim;
    int clicks = 0;
};

TEST_F(PanelsButtonTest, PanelsButtonPressScalesDownAndReleaseBackWithTheSound) {
    EXPECT_EQ(anim.btnSound, game::TypeSound::Button);
    Press();
    StepSeconds(0.1f);
    EXPECT_LT(ScaleX(), 1.0f);
    EXPECT_EQ(ClickSounds(), 0);  // nothing on press
    StepSeconds(0.2f);
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-4f);
    // The press scales the button in its plane only; depth stays at 1.
    EXPECT_NEAR(button.transform().localScale().z, 1.0f, 1e-6f);

    Release(Center());
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(clicks, 1);
    StepSeconds(0.3f);
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
}

TEST_F(PanelsButtonTest, PanelsButtonReleaseOffTheButtonStillSoundsButDoesNotClick) {
    Press();
    // The button is 400 wide, so its edge lies 200 from the centre and a release 600 to the right
    // misses it. The pressed button still gets the release and sounds, but a click needs the
    // pointer over it.
    Release(Center() + engine::Vector2(600, 0));
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PanelsButtonTest, PanelsButtonNotInteractableNeitherAnimatesNorSounds) {
    struct Case {
        const char* name;
        bool ownSwitch;
        bool group;
    };
    // Each case turns off one switch and leaves the other on, which proves that either alone is
    // enough to block the button.
    for (const Case& c : {Case{"own switch off", false, true}, Case{"canvas group off", true, false}}) {
        SCOPED_TRACE(c.name);
        button.set_interactable(c.ownSwitch);
        anim.CanvasGroup().set_interactable(c.group);
        Press();
        StepSeconds(0.3f);
        EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
        Release(Center());
        StepSeconds(0.1f);
        EXPECT_EQ(ClickSounds(), 0);
        EXPECT_EQ(clicks, 0);
    }
    // Interactable again: the sound comes back.
    button.set_interactable(true);
    anim.CanvasGroup().set_interactable(true);
    Press();
    Release(Center());
    EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(PanelsButtonTest, PanelsButtonPressAnimationNoneLeavesTheScale) {
    anim.pressAnimType = ButtonAnim::PressAnimType::None;
    Press();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    Release(Center());
    // The sound does not depend on the press animation.
    EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(PanelsButtonTest, PanelsButtonShowAnimationsEndVisibleAtFullSize) {
    using Show = ButtonAnim::ShowAnimType;
    for (Show type : {Show::None, Show::FadeIn, Show::FromScale}) {
        for (bool separate : {false, true}) {
            if (separate && type != Show::FromScale) continue;
            // The last digit tells a separate-axis run (1) from a joint one (0). Only FromScale is
            // run both ways, which makes four runs in all.
            SCOPED_TRACE(static_cast<int>(type) * 10 + separate);
            button.Hide(true);
            EXPECT_FALSE(button.gameObject().activeSelf());
            anim.showAnimType = type;
            anim.separateAxisShowAnim = separate;
            anim.initScale = {0.4f, 0.6f};
            anim.showAnimXAxisEasingType = game::EasingType::OutBack;
            button.Show();
            EXPECT_TRUE(button.gameObject().activeSelf());
            if (type != Show::None) {
                Step();
                // A fade shows in the alpha and a scale animation in the scale, so one condition
                // serves both types.
                const bool moving = anim.CanvasGroup().alpha() < 1.0f || ScaleX() < 1.0f;
                EXPECT_TRUE(moving);
            }
            StepSeconds(anim.showAnimTime + 0.05f);
            EXPECT_FLOAT_EQ(anim.CanvasGroup().alpha(), 1.0f);
            EXPECT_EQ(button.transform().localScale(), engine::Vector3::one());
        }
    }
}

TEST_F(PanelsButtonTest, PanelsButtonHideAnimationsDeactivateAtTheirEnd) {
    using Hide = ButtonAnim::HideAnimType;
    for (Hide type : {Hide::FadeOut, Hide::ToScale}) {
        SCOPED_TRACE(static_cast<int>(type));
        button.Show(true);
        anim.hideAnimType = type;
        anim.targetScale = {0.2f, 0.2f};
        button.Hide();
        StepSeconds(anim.hideAnimTime * 0.5f);
        EXPECT_TRUE(button.gameObject().activeSelf());
        StepSeconds(anim.hideAnimTime * 0.5f + 0.05f);
        EXPECT_FALSE(button.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(anim.CanvasGroup().alpha(), 0.0f);
        if (type == Hide::ToScale) {
            // The hidden button keeps its target scale of 0.2, so a later show has to restore the
            // size itself; the instant show at the end checks this.
            EXPECT_NEAR(ScaleX(), 0.2f, 1e-4f);
        }
    }
    // Hide type None and instant hides deactivate at once.
    button.Show(true);
    anim.hideAnimType = Hide::None;
    button.Hide();
    EXPECT_FALSE(button.gameObject().activeSelf());
    // An instant show stands at full size and alpha.
    button.Show(true);
    EXPECT_FLOAT_EQ(anim.CanvasGroup().alpha(), 1.0f);
    EXPECT_EQ(button.transform().localScale(), engine::Vector3::one());
}

TEST_F(PanelsButtonTest, PanelsButtonAnimationCallbacksRunOnceAtTheEnd) {
    anim.showAnimType = ButtonAnim::ShowAnimType::FromScale;
    anim.hideAnimType = ButtonAnim::HideAnimType::ToScale;
    anim.unscaleTime = false;
    int shown = 0;
    int hidden = 0;
    anim.ShowAnim([&] { ++shown; });
    StepSeconds(0.2f);
    EXPECT_EQ(shown, 0);
    StepSeconds(0.3f);
    EXPECT_EQ(shown, 1);
    // In game time: nothing moves while the game is paused.
    engine.time().set_timeScale(0.0f);
    anim.HideAnim([&] { ++hidden; });
    StepSeconds(1.0f);
    EXPECT_EQ(hidden, 0);
    anim.unscaleTime = true;
    anim.HideAnim([&] { ++hidden; });
    StepSeconds(0.5f);
    // One, not two: the second hide replaces the one stalled by the paused game, whose callback
    // does not run in this time.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
}

}  // namespace
