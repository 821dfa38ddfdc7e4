#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::ScrollSnap;
using engine::UIBuilder;
using engine::Vector2;
using uitest::Screen;
using uitest::UiTest;

// A 600 x 600 vertical scroll view in the screen centre (its top edge at y = 1260)
// over a 2000-unit column of content: the content can move up by 1400.
class UiScrollTest : public UiTest {
protected:
    UiScrollTest() : canvas(MakeCanvas("c")), scroll(UIBuilder::CreateScrollView(canvas.transform(), "s", {600, 600})) {
        scroll.content()->set_sizeDelta({0, 2000});
        Step();
    }
    float y() const { return scroll.content()->anchoredPosition().y; }

    engine::Canvas& canvas;
    ScrollRect& scroll;
};

TEST_F(UiScrollTest, UiScrollClampedStaysInsideTheView) {
    scroll.set_movementType(ScrollRect::MovementType::Clamped);
    scroll.set_inertia(false);
    // The drag starts where the finger has passed the drag threshold and follows it from there.
    Drag({Screen(0, -250), Screen(0, -200), Screen(0, 100), Screen(0, 250)});
    EXPECT_NEAR(y(), 450, 0.05f);
    Drag({Screen(0, -290), Screen(0, -279), Screen(0, 290)});
    Drag({Screen(0, -290), Screen(0, -279), Screen(0, 290)});
    Drag({Screen(0, -290), Screen(0, -279), Screen(0, 290)});
    EXPECT_NEAR(y(), 1400, 0.05f);  // the bottom of the content reached the bottom of the view
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);
    Drag({Screen(0, 290), Screen(0, 200), Screen(0, -290)});
    Drag({Screen(0, 290), Screen(0, 200), Screen(0, -290)});
    Drag({Screen(0, 290), Screen(0, 200), Screen(0, -290)});
    Drag({Screen(0, 290), Screen(0, 200), Screen(0, -290)});
    EXPECT_NEAR(y(), 0, 0.05f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(scroll.content()->anchoredPosition().x, 0.0f);  // the disabled axis never moves

    scroll.set_verticalNormalizedPosition(0.25f);
    EXPECT_NEAR(y(), 1050, 0.05f);
}

TEST_F(UiScrollTest, UiScrollElasticOvershootsUnderTheFingerAndSpringsBack) {
    scroll.set_inertia(false);
    input.QueuePointerDown(Screen(0, 0));
    Step();
    input.QueuePointerMove(Screen(0, -100));
    Step();
    input.QueuePointerMove(Screen(0, -200));
    Step();
    // Dragged 100 down past the top: the content follows less than the finger.
    EXPECT_LT(y(), -20.0f);
    EXPECT_GT(y(), -100.0f);
    EXPECT_NEAR(y(), -ScrollRect::RubberDelta(100, 600), 0.5f);
    input.QueuePointerUp(Screen(0, -200));
    Step(60);
    EXPECT_NEAR(y(), 0, 0.5f);
}

TEST_F(UiScrollTest, UiScrollInertiaGlidesAfterAFlickAndStops) {
    scroll.set_movementType(ScrollRect::MovementType::Clamped);
    Drag({Screen(0, -200), Screen(0, -170), Screen(0, -140), Screen(0, -110), Screen(0, -80)});
    const float released = y();
    EXPECT_GT(scroll.velocity().y, 100.0f);
    Step(10);
    const float glided = y();
    EXPECT_GT(glided, released + 10);
    Step(600);
    EXPECT_FLOAT_EQ(scroll.velocity().y, 0.0f);
    const float settled = y();
    Step(5);
    EXPECT_FLOAT_EQ(y(), settled);
    // A new press stops the glide.
    scroll.set_velocity({0, 500});
    input.QueuePointerDown(Screen(0, 0));
    Step();
    EXPECT_FLOAT_EQ(scroll.velocity().y, 0.0f);
    input.QueuePointerUp(Screen(0, 0));
    Step();
}

TEST_F(UiScrollTest, UiScrollSnapBringsAChildToTheContentOrigin) {
    RectTransform& row = UIBuilder::CreateRect(scroll.content()->transform(), "row");
    row.SetAnchors({0.5f, 1}, {0.5f, 1});
    row.set_sizeDelta({500, 100});
    row.set_anchoredPosition({0, -1000});
    ui.UpdateLayout();

    const Vector2 target = ScrollSnap::Target(scroll, row);
    EXPECT_NEAR(target.x, 0, 1e-3f);  // not a scrolling axis: kept
    EXPECT_NEAR(target.y, 1000, 0.05f);
    ScrollSnap::SnapTo(scroll, row);
    EXPECT_NEAR(y(), 1000, 0.05f);
    EXPECT_NEAR(row.worldRect().center().y, 1260, 0.05f);  // the row's centre now sits at the view's top

    // Tweened: nothing during the delay, there at the end, the callback once.
    scroll.set_verticalNormalizedPosition(1.0f);
    int done = 0;
    row.set_anchoredPosition({0, -500});
    ScrollSnap::SnapTo(scroll, row, 0.5f, 0.25f, [&done] { ++done; });
    Step(12);
    EXPECT_NEAR(y(), 0, 0.05f);
    Step(36);
    EXPECT_NEAR(y(), 500, 0.05f);
    EXPECT_EQ(done, 1);
    Step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(UiScrollTest, UiScrollHorizontalNormalizedPositionAndSmallContent) {
    scroll.set_horizontal(true);
    scroll.set_vertical(false);
    RectTransform& content = *scroll.content();
    content.SetAnchors({0, 1}, {0, 1});
    content.set_pivot({0, 1});
    content.set_sizeDelta({1800, 600});
    content.set_anchoredPosition({0, 0});
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.0f, 1e-4f);  // left end showing
    scroll.set_horizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(content.anchoredPosition().x, -1200, 0.05f);
    scroll.set_horizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content.anchoredPosition().x, -600, 0.05f);
    EXPECT_NEAR(content.anchoredPosition().y, 0, 1e-4f);
    // Content narrower than the view cannot scroll: a drag springs back.
    content.set_sizeDelta({300, 600});
    content.set_anchoredPosition({0, 0});
    scroll.set_inertia(false);
    Drag({Screen(-200, 0), Screen(-150, 0), Screen(0, 0)});
    Step(60);
    EXPECT_NEAR(content.anchoredPosition().x, 0, 0.5f);
}

TEST_F(UiScrollTest, UiScrollViewportClipsTheContent) {
    RectTransform& row = UIBuilder::CreateRect(scroll.content()->transform(), "row");
    row.SetAnchors({0.5f, 1}, {0.5f, 1});
    row.set_sizeDelta({500, 100});
    row.set_anchoredPosition({0, -50});
    row.gameObject().AddComponent<engine::Image>();
    RectTransform& far = UIBuilder::CreateRect(scroll.content()->transform(), "far");
    far.SetAnchors({0.5f, 1}, {0.5f, 1});
    far.set_sizeDelta({500, 100});
    far.set_anchoredPosition({0, -1500});
    far.gameObject().AddComponent<engine::Image>();
    const engine::FrameDrawList f = Draw();
    // Background, (clear) viewport image, the visible row; the far row is clipped away.
    ASSERT_EQ(f.overlay.size(), 2u);
    // A press below the view does not reach the far row through the content.
    for (const auto& hit : ui.RaycastAll(Screen(0, -500))) EXPECT_NE(hit.gameObject.get(), &far.gameObject());
}

}  // namespace
