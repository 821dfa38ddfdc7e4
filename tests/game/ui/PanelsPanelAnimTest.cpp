/*
 * Plays the entry and exit animations of a popup and checks where the window starts, where it ends
 * and how often the completed events fire. Each test gets its popup from Panel(), which shows it,
 * lets it settle and only then sets the animation under test. StartAnimIn() then plays the entry,
 * while Close() plays the exit and deactivates the panel at its end. The listeners added in
 * Panel() bump inDone and outDone, which the tests read between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelAnim.h"
#include "tests/game/ui/PanelsTestSupport.h"

namespace {

using game::PanelAnim;
using game::UiPanelType;
using panelstest::PanelsTest;
using panelstest::TestPanel;
using In = PanelAnim::AnimInType;
using Out = PanelAnim::AnimOutType;

class PanelsAnimTest : public PanelsTest {
protected:
    PanelsAnimTest() { RegisterTestPanel(UiPanelType::PopupSetting, /*animated=*/true); }

    // The popup made and settled at its rest pose, its animation set to `in` / `out`.
    TestPanel& Panel(In in, Out out) {
        TestPanel* panel = Show(UiPanelType::PopupSetting);
        // The popup's first entry has to finish here, before the listeners below are attached, so
        // that it is not counted.
        StepSeconds(1.0f);
        PanelAnim& anim = *panel->panelAnimator;
        anim.animIn = in;
        anim.animOut = out;
        anim.animInTime = 0.4f;
        anim.animOutTime = 0.4f;
        anim.initScale = {0.2f, 0.5f};
        anim.targetScale = {0.3f, 0.1f};
        anim.Setup(*panel);
        // Each call adds a further pair of listeners, so the loops that count completions call
        // RemoveAll() on both events before the next round.
        anim.animInCompletedEvent.AddListener(this, [this] { ++inDone; });
        anim.animOutCompletedEvent.AddListener(this, [this] { ++outDone; });
        return *panel;
    }

    // The rectangle is in screen pixels, with the origin at the bottom left and y pointing up.
    engine::Rect WindowRect(TestPanel& panel) { return panel.panelAnimator->popup->worldRect(); }

    int inDone = 0;
    int outDone = 0;
};

std::string Name(In in) { return "in " + std::to_string(static_cast<int>(in)); }
std::string Name(Out out) { return "out " + std::to_string(static_cast<int>(out)); }

TEST_F(PanelsAnimTest, PanelsAnimEveryEntryEndsAtRestAndFiresOnce) {
    for (In in : {In::FromTop, In::FromLeft, In::FromRight, In::FromBot, In::FadeAlpha, In::FromScale}) {
        for (bool separate : {false, true}) {
            if (separate && in != In::FromScale) continue;
            SCOPED_TRACE(Name(in) + (separate ? " per axis" : ""));
            TestPanel& panel = Panel(in, Out::None);
            PanelAnim& anim = *panel.panelAnimator;
            anim.separateAxisAnimIn = separate;
            // With separate axes, x overshoots its target under OutBack while y moves evenly, yet
            // both must end at 1.
            anim.animInXAxisEasingType = game::EasingType::OutBack;
            anim.animInYAxisEasingType = game::EasingType::Linear;
            const engine::Vector3 rest = anim.initLocalPosition();
            inDone = 0;
            anim.StartAnimIn();
            Step();
            // The types change different things, a position, a scale or the alpha, so a difference
            // in one of them is enough.
            const bool moved = anim.MovingPart().localPosition() != rest ||
                               anim.MovingPart().localScale() != engine::Vector3::one() ||
                               anim.rootGraphic->alpha() < 1.0f;
            EXPECT_TRUE(moved);
            // This ends 13 frames, about 0.22 s, into a 0.4 s entry; the next step takes it to
            // about 0.52 s.
            StepSeconds(0.2f);
            EXPECT_EQ(inDone, 0);
            StepSeconds(0.3f);
            EXPECT_EQ(inDone, 1);
            EXPECT_EQ(anim.MovingPart().localPosition(), rest);
            EXPECT_EQ(anim.MovingPart().localScale(), engine::Vector3::one());
            EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 1.0f);
            StepSeconds(1.0f);
            EXPECT_EQ(inDone, 1);
            anim.animInCompletedEvent.RemoveAll();
            anim.animOutCompletedEvent.RemoveAll();
        }
    }
}

TEST_F(PanelsAnimTest, PanelsAnimEveryExitEndsHiddenAndFiresOnce) {
    for (Out out : {Out::ToTop, Out::ToLeft, Out::ToRight, Out::ToBot, Out::FadeAlpha, Out::ToScale}) {
        SCOPED_TRACE(Name(out));
        TestPanel& panel = Panel(In::None, out);
        outDone = 0;
        panel.Close();
        // Close() only starts the exit. The object must stay active while it plays, or nothing
        // would be seen of it.
        EXPECT_TRUE(panel.gameObject().activeSelf());
        StepSeconds(0.2f);
        EXPECT_TRUE(panel.gameObject().activeSelf());
        EXPECT_EQ(outDone, 0);
        StepSeconds(0.3f);
        EXPECT_EQ(outDone, 1);
        EXPECT_FALSE(panel.gameObject().activeSelf());
        PanelAnim& anim = *panel.panelAnimator;
        const engine::Transform& part = anim.MovingPart();
        switch (out) {
            case Out::FadeAlpha:
                EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 0.0f);
                break;
            case Out::ToScale:
                // The end scale is targetScale with z left at 1.
                EXPECT_EQ(part.localScale(), engine::Vector3(0.3f, 0.1f, 1.0f));
                EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 0.0f);
                break;
            default: {
                EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 0.0f);
                // Just past the screen's edge on its side.
                const engine::Rect box = panel.panelAnimator->popup->worldRect();
                // Distance from the screen edge, 0 when the window just touches it: going up, its
                // lower edge yMin ends at 1920; going left, its right edge xMax ends at 0.
                const float edge = out == Out::ToTop    ? box.yMin() - 1920.0f
                                   : out == Out::ToBot  ? box.yMax()
                                   : out == Out::ToLeft ? box.xMax()
                                                        : box.xMin() - 1080.0f;
                EXPECT_NEAR(edge, 0.0f, 0.5f);
            }
        }
        // The next show starts from the rest pose again.
        Show(UiPanelType::PopupSetting);
        // Checked without a step in between: showing restores position, scale and alpha at once,
        // with the entry set to None.
        EXPECT_EQ(part.localPosition(), anim.initLocalPosition());
        EXPECT_EQ(part.localScale(), engine::Vector3::one());
        EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 1.0f);
        anim.animInCompletedEvent.RemoveAll();
        anim.animOutCompletedEvent.RemoveAll();
    }
}

TEST_F(PanelsAnimTest, PanelsAnimSlidesStartJustPastTheScreenEdge) {
    struct Case {
        In in;
        const char* edge;
    };
    for (const Case& c : {Case{In::FromTop, "top"}, Case{In::FromBot, "bottom"}, Case{In::FromLeft, "left"},
                          Case{In::FromRight, "right"}}) {
        SCOPED_TRACE(c.edge);
        TestPanel& panel = Panel(c.in, Out::None);
        // Taken before StartAnimIn(), which moves the window to its starting place at once,
        // without waiting for a frame.
        const engine::Rect rest = WindowRect(panel);
        panel.panelAnimator->StartAnimIn();
        const engine::Rect start = WindowRect(panel);
        EXPECT_NEAR(start.width, rest.width, 0.01f);
        switch (c.in) {
            case In::FromTop:
                EXPECT_NEAR(start.yMin(), 1920.0f, 0.5f);
                EXPECT_NEAR(start.x, rest.x, 0.01f);
                break;
            case In::FromBot:
                EXPECT_NEAR(start.yMax(), 0.0f, 0.5f);
                break;
            case In::FromLeft:
                EXPECT_NEAR(start.xMax(), 0.0f, 0.5f);
                EXPECT_NEAR(start.y, rest.y, 0.01f);
                break;
            default:
                EXPECT_NEAR(start.xMin(), 1080.0f, 0.5f);
        }
        StepSeconds(1.0f);
    }
}

TEST_F(PanelsAnimTest, PanelsAnimSlideDistanceHoldsOnAScaledScreen) {
    ui.SetScreenSize(540, 960);  // half the reference: half a pixel per canvas unit
    TestPanel& panel = Panel(In::FromTop, Out::ToBot);
    panel.panelAnimator->StartAnimIn();
    // At half a pixel per unit, a move of 960 pixels takes 1920 canvas units, so a distance not
    // converted between the two would miss the edge.
    EXPECT_NEAR(WindowRect(panel).yMin(), 960.0f, 0.5f);
    StepSeconds(1.0f);
    panel.Close();
    StepSeconds(1.0f);
    EXPECT_NEAR(WindowRect(panel).yMax(), 0.0f, 0.5f);
}

TEST_F(PanelsAnimTest, PanelsAnimRealTimeAnimatesWhileTheGameIsPaused) {
    TestPanel& panel = Panel(In::FromScale, Out::ToScale);
    PanelAnim& anim = *panel.panelAnimator;
    engine.time().set_timeScale(0.0f);

    anim.unscaleTime = false;
    anim.StartAnimIn();
    StepSeconds(1.0f);
    EXPECT_EQ(inDone, 0);
    // Scaled time stands still, so x stays at the 0.2 of initScale.
    EXPECT_NEAR(anim.MovingPart().localScale().x, 0.2f, 1e-5f);

    anim.unscaleTime = true;
    // Starts the stuck entry over; the real frame time now carries it through its 0.4 s.
    anim.StartAnimIn();
    StepSeconds(0.5f);
    EXPECT_EQ(inDone, 1);
    EXPECT_EQ(anim.MovingPart().localScale(), engine::Vector3::one());

    panel.Close();
    StepSeconds(0.5f);
    EXPECT_EQ(outDone, 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(PanelsAnimTest, PanelsAnimWaitsForItsDelayAndFollowsItsEasing) {
    TestPanel& panel = Panel(In::FadeAlpha, Out::None);
    PanelAnim& anim = *panel.panelAnimator;
    anim.delayAnimIn = 0.3f;
    anim.animInTime = 1.0f;
    anim.animInEasingType = game::EasingType::Linear;
    anim.StartAnimIn();
    StepSeconds(0.25f);
    // The start pose already applies during the delay: 0.25 s in, the panel is invisible rather
    // than waiting at full alpha.
    EXPECT_FLOAT_EQ(anim.rootGraphic->alpha(), 0.0f);
    // Ends at 0.8 s: 0.3 s of delay and half of the 1 s fade. The 0.02 tolerance covers a little
    // over one frame, which is worth 1/60.
    StepSeconds(0.3f + 0.5f - 0.25f);
    EXPECT_NEAR(anim.rootGraphic->alpha(), 0.5f, 0.02f);

    // A custom curve replaces the easing: this one holds at 0 until the end.
    anim.delayAnimIn = 0.0f;
    anim.animInEasingType = game::EasingType::Custom;
    anim.animInCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    anim.StartAnimIn();
    StepSeconds(0.6f);
    // Linear easing would have reached 0.6 here.
    EXPECT_NEAR(anim.rootGraphic->alpha(), 0.0f, 1e-4f);
}

TEST_F(PanelsAnimTest, PanelsAnimShowingAgainDuringTheExitKeepsThePanel) {
    TestPanel& panel = Panel(In::FromScale, Out::ToTop);
    panel.Close();
    StepSeconds(0.2f);
    // Halfway through the 0.4 s exit. The new show has to cancel it, or its end would deactivate
    // the panel; outDone staying 0 shows that it never completed.
    Show(UiPanelType::PopupSetting);
    StepSeconds(1.0f);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(outDone, 0);
    EXPECT_EQ(inDone, 1);
    EXPECT_EQ(panel.panelAnimator->MovingPart().localPosition(), panel.panelAnimator->initLocalPosition());
}

TEST_F(PanelsAnimTest, PanelsAnimNoneMovesNothingAndFiresNothing) {
    TestPanel& panel = Panel(In::None, Out::None);
    PanelAnim& anim = *panel.panelAnimator;
    const engine::Vector3 rest = anim.MovingPart().localPosition();
    anim.StartAnimIn();
    StepSeconds(1.0f);
    panel.Close();
    // No step before this check: without an exit animation, Close() deactivates the panel straight
    // away.
    EXPECT_FALSE(panel.gameObject().activeSelf());
    StepSeconds(1.0f);
    EXPECT_EQ(anim.MovingPart().localPosition(), rest);
    EXPECT_EQ(inDone, 0);
    EXPECT_EQ(outDone, 0);
}

}  // namespace
