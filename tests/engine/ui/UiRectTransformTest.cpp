/*
 * Checks where RectTransform and Canvas place rectangles, comparing layout results with numbers
 * worked out by hand. Tests build a canvas through the UiTest fixture, hang rectangles under it
 * with UIBuilder, change a property and read the result back, mostly through ExpectRect. Two units
 * are in play: sizes, offsets and anchored positions are in canvas units, while worldRect() is in
 * screen pixels, and the two agree while the canvas scale factor is 1, as on the 1080 x 1920
 * screen. Some reads follow a change at once, others come after Step() or ui.UpdateLayout(), and
 * that difference is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;
using engine::UIBuilder;
using engine::Vector2;
using engine::Vector3;
using uitest::UiTest;

// Pixels through a float transform chain: a few hundredths of slack.
constexpr float kPx = 0.05f;

// The checks are EXPECT rather than ASSERT, so one bad rectangle reports all of its wrong edges
// together, and the label tells which rectangle or table row it was.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, kPx) << what;
    EXPECT_NEAR(r.y, y, kPx) << what;
    EXPECT_NEAR(r.width, w, kPx) << what;
    EXPECT_NEAR(r.height, h, kPx) << what;
}

// One row of the anchor table. The first five vectors go into the setters as they are; sizeDelta
// is added to the span between the anchors, so it is the plain size when the anchors coincide and
// a negative value shrinks a stretched rectangle.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect screen;  // expected world rect on a 1080 x 1920 screen, pixels from the bottom-left
};

// The pivot point lands on the anchor reference plus the anchored position, and the size extends
// around it. Bottom-right row: 1080 - 5 = 1075 is the right edge, so x = 1075 - 100 = 975.
// Half-width row: the anchors span 540 to 1080, the middle is 810 + 10 = 820, and x = 820 - 270 =
// 550.
TEST_F(UiTest, UiRectAnchorsPivotAndSizeGiveTheScreenRect) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {30, -40}, {470, 870, 200, 100}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {300, 150}, {20, -10}, {20, 1760, 300, 150}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5}, {975, 5, 100, 50}},
        {"pivot moves the rect around the anchored point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {0, 0},
         {540, 960, 100, 100}},
        {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        {"horizontal stretch along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}},
        {"stretch half the width, offset", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {550, 0, 540, 1920}},
    };
    Canvas& canvas = MakeCanvas("canvas");
    for (const RectCase& c : cases) {
        RectTransform& rt = UIBuilder::CreateRect(canvas.transform(), c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.set_pivot(c.pivot);
        rt.set_sizeDelta(c.sizeDelta);
        rt.set_anchoredPosition(c.anchoredPosition);
        // Read straight after the setters with no frame in between, so the world rectangle has to
        // be right on demand.
        ExpectRect(rt.worldRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height, c.name);
        EXPECT_NEAR(rt.size().x, c.screen.width, 1e-3f) << c.name;
        // Anchored position reads back what was set.
        EXPECT_NEAR(rt.anchoredPosition().x, c.anchoredPosition.x, 1e-4f) << c.name;
        EXPECT_NEAR(rt.anchoredPosition().y, c.anchoredPosition.y, 1e-4f) << c.name;
    }
}

// offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one, so
// negative offsetMax values pull inwards: the width is 1080 - 10 - 30 = 1040 and the height 1920 -
// 20 - 40 = 1860.
TEST_F(UiTest, UiRectOffsetsAndEdgeInsets) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = UIBuilder::CreateRect(canvas.transform(), "r");
    rt.SetAnchors({0, 0}, {1, 1});
    rt.set_offsetMin({10, 20});
    rt.set_offsetMax({-30, -40});
    ExpectRect(rt.worldRect(), 10, 20, 1040, 1860, "offsets");
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-3f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-3f);

    RectTransform& edge = UIBuilder::CreateRect(canvas.transform(), "edge");
    // Each call settles one axis, and the second must leave the first alone. The expected corner
    // is x = 1080 - 15 - 200 = 865 and y = 1920 - 25 - 80 = 1815.
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 15, 200);
    edge.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 25, 80);
    ExpectRect(edge.worldRect(), 1080 - 15 - 200, 1920 - 25 - 80, 200, 80, "right/top edge");
}

TEST_F(UiTest, UiRectChildrenFollowAParentThatResizes) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = UIBuilder::CreateRect(canvas.transform(), "panel");
    panel.set_sizeDelta({400, 400});
    RectTransform& corner = UIBuilder::CreateRect(panel.transform(), "corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.set_pivot({1, 1});
    corner.set_sizeDelta({50, 50});
    RectTransform& fill = UIBuilder::CreateRect(panel.transform(), "fill");
    UIBuilder::Stretch(fill);
    RectTransform& inner = UIBuilder::CreateRect(fill.transform(), "inner");
    inner.SetAnchors({0, 0}, {0, 0});
    inner.set_pivot({0, 0});
    inner.set_sizeDelta({10, 10});

    // The resize comes after the children are built, so numbers left over from the 400 x 400 panel
    // would fail. The panel now spans 240 to 840 across and 860 to 1060 up, which puts the corner
    // child at 790, 1010.
    panel.set_sizeDelta({600, 200});
    ExpectRect(corner.worldRect(), 540 + 300 - 50, 960 + 100 - 50, 50, 50, "corner stays in the corner");
    ExpectRect(fill.worldRect(), 240, 860, 600, 200, "stretched child");
    ExpectRect(inner.worldRect(), 240, 860, 10, 10, "grandchild of a stretched child");
}

// A screen size in pixels and a width/height match value, with the scale and canvas size they
// should give. The canvas size is the screen divided by the scale: 1080 x 2400 at 1.25 gives 864 x
// 1920 units.
struct ScreenCase {
    int width, height;
    float match;
    float scale;
    Vector2 canvasSize;
};

// A match of 0 takes the scale from the width and 1 takes it from the height, against a 1080 x
// 1920 reference. At 1080 x 2400 these are 1.0 and 2400 / 1920 = 1.25; at 540 x 960 both ratios
// are 0.5, so match makes no difference.
TEST_F(UiTest, UiRectReferenceResolutionScalesToTheScreen) {
    const ScreenCase cases[] = {
        {540, 960, 0.0f, 0.5f, {1080, 1920}},
        {540, 960, 1.0f, 0.5f, {1080, 1920}},
        {1080, 2400, 0.0f, 1.0f, {1080, 2400}},
        {1080, 2400, 1.0f, 1.25f, {864, 1920}},
        // Half way in log space: sqrt(1 * 1.25).
        {1080, 2400, 0.5f, std::sqrt(1.25f), {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        ui.SetScreenSize(c.width, c.height);
        Canvas& canvas = MakeCanvas("canvas");
        canvas.set_matchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.canvasSize().x, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(canvas.canvasSize().y, c.canvasSize.y, 1e-2f);

        // A 200 x 100 box 100 units below the top edge, centred.
        RectTransform& box = UIBuilder::CreateRect(canvas.transform(), "box");
        box.SetAnchors({0.5f, 1}, {0.5f, 1});
        box.set_pivot({0.5f, 1});
        box.set_sizeDelta({200, 100});
        box.set_anchoredPosition({0, -100});
        const Rect r = box.worldRect();
        // The same box is checked in both units. Its top is 100 units below the canvas top and it
        // is 100 tall, hence the - 200 here; in pixels, at scale 1.25, its top is at 2400 - 125 =
        // 2275.
        ExpectRect(box.canvasRect(), c.canvasSize.x / 2 - 100, c.canvasSize.y - 200, 200, 100, "in canvas units");
        EXPECT_NEAR(r.width, 200 * c.scale, kPx);
        EXPECT_NEAR(r.height, 100 * c.scale, kPx);
        EXPECT_NEAR(r.yMax(), c.height - 100 * c.scale, kPx);
        EXPECT_NEAR(r.center().x, c.width * 0.5f, kPx);
        // A full-screen stretch covers the screen exactly.
        RectTransform& full = UIBuilder::CreateRect(canvas.transform(), "full");
        UIBuilder::Stretch(full);
        ExpectRect(full.worldRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height), "full");
        // Every case makes its own canvas, so the old one is destroyed and a frame is run before
        // the screen size changes again.
        engine.Destroy(canvas.gameObject());
        Step();
    }
}

// Expand takes the smaller of the width and height ratios and Shrink the larger. For 960 x 540 the
// ratios are 960 / 1080 = 0.889 and 540 / 1920 = 0.281, so the two modes give clearly different
// scales on the same window.
TEST_F(UiTest, UiRectExpandFitsTheWholeReferenceInAnyWindowShape) {
    struct Case {
        int width, height;
        Canvas::ScreenMatchMode mode;
        float scale;
    };
    using M = Canvas::ScreenMatchMode;
    const Case cases[] = {
        {540, 960, M::Expand, 0.5f},
        {1080, 1920, M::Expand, 1.0f},
        {960, 540, M::Expand, 540.0f / 1920.0f},
        {1600, 900, M::Expand, 900.0f / 1920.0f},
        {540, 1260, M::Expand, 0.5f},
        {2520, 1080, M::Expand, 0.5625f},
        {960, 540, M::Shrink, 960.0f / 1080.0f},
        {540, 1260, M::Shrink, 1260.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ui.SetScreenSize(c.width, c.height);
        Canvas& canvas = MakeCanvas("canvas");
        canvas.set_screenMatchMode(c.mode);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
        // Shrink rows skip this check because the larger ratio may leave less than the reference
        // on one axis: 960 x 540 gives a canvas just 607.5 units high.
        if (c.mode == M::Expand) {
            // The reference's 1080 x 1920 units always fit on the screen.
            EXPECT_GE(canvas.canvasSize().x, 1080.0f - 0.01f);
            EXPECT_GE(canvas.canvasSize().y, 1920.0f - 0.01f);
        }
        engine.Destroy(canvas.gameObject());
        Step();
    }
}

// Two canvases share the screen and just one opts into the safe area, so the test shows both that
// the reserved strip is avoided and that the other canvas is unaffected by it.
TEST_F(UiTest, UiRectACanvasFittingTheSafeAreaLaysOutAboveTheReservedBottom) {
    ui.SetScreenSize(540, 960);
    Canvas& fitted = MakeCanvas("fitted");
    fitted.set_screenMatchMode(Canvas::ScreenMatchMode::Expand);
    fitted.set_fitSafeArea(true);
    Canvas& whole = MakeCanvas("whole");
    RectTransform& bottom = UIBuilder::CreateRect(fitted.transform(), "bottom");
    bottom.SetAnchors({0, 0}, {1, 0});
    bottom.set_pivot({0.5f, 0});
    bottom.set_sizeDelta({0, 100});
    RectTransform& full = UIBuilder::CreateRect(whole.transform(), "full");
    UIBuilder::Stretch(full);

    // The strip is reserved after both canvases are laid out, so the fitted one has to rescale.
    // The height ratio 880 / 1920 = 0.458 drops below the width ratio 0.5 and becomes the Expand
    // scale, making the 100-unit bar about 45.8 pixels high.
    ui.ReserveBottom(80);
    Step();
    // 880 pixels of height left: the 1920-unit reference fits them.
    EXPECT_NEAR(fitted.scaleFactor(), 880.0f / 1920.0f, 1e-4f);
    ExpectRect(fitted.pixelRect(), 0, 80, 540, 880, "the fitted canvas");
    ExpectRect(bottom.worldRect(), 0, 80, 540, 100 * 880.0f / 1920.0f, "a bar along its bottom");
    ExpectRect(full.worldRect(), 0, 0, 540, 960, "a canvas that does not fit keeps the screen");
    Vector2 local;
    // Hit testing has to use the shifted canvas too. The bar covers y from 80 to about 125.8, so
    // 90 is inside it and 70 falls in the reserved strip.
    ASSERT_TRUE(bottom.ScreenPointToLocal({270, 90}, local));
    EXPECT_TRUE(bottom.ContainsScreenPoint({270, 90}));
    EXPECT_FALSE(bottom.ContainsScreenPoint({270, 70}));

    ui.ReserveBottom(0);
    Step();
    ExpectRect(bottom.worldRect(), 0, 0, 540, 50, "freed again");
    // An oversized request is capped at half the height, 960 / 2 = 480. The value is read without
    // a Step, so the cap applies at the call or on reading.
    ui.ReserveBottom(5000);
    EXPECT_NEAR(ui.safeArea().y, 480.0f, 1e-3f) << "no more than half the screen is kept";
}

TEST_F(UiTest, UiRectFollowsAScreenResize) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& top = UIBuilder::CreateRect(canvas.transform(), "top");
    top.SetAnchors({0, 1}, {1, 1});
    top.set_pivot({0.5f, 1});
    top.set_sizeDelta({0, 100});
    ui.SetScreenSize(540, 1200);  // 0.5 x by width: the canvas becomes 1080 x 2400 units
    Step();
    ExpectRect(top.worldRect(), 0, 1200 - 50, 540, 50, "top bar after resize");
    // The bar has moved on the screen, but its anchored position is relative to the top anchor and
    // must stay at zero; a resize must not be taken for a move of the transform.
    EXPECT_NEAR(top.anchoredPosition().y, 0, 1e-4f);
}

// The local position is measured from the parent's centre here, so a bottom-left anchor sits at x
// = -540 and an anchored 100 reads as -440. Writing the local position directly, by hand or from a
// tween, has to flow back into the anchored position.
TEST_F(UiTest, UiRectAdoptsMovesOfTheTransformAndTweens) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = UIBuilder::CreateRect(canvas.transform(), "r");
    rt.SetAnchors({0, 0}, {0, 0});
    rt.set_anchoredPosition({100, 100});
    // The transform's local position is the anchor reference plus the anchored position.
    EXPECT_NEAR(rt.transform().localPosition().x, -540 + 100, 1e-3f);
    Vector3 lp = rt.transform().localPosition();
    rt.transform().set_localPosition({lp.x + 50, lp.y, lp.z});
    EXPECT_NEAR(rt.anchoredPosition().x, 150, 1e-3f);

    // The target is 200 above the starting y of 100, so the tween ends at 300. Halfway through it
    // should be near 200, with slack for a frame or two of movement, and the 40 further steps run
    // past the end.
    engine::DOLocalMoveY(rt.transform(), lp.y + 200, 1.0f).SetEase(engine::Ease::Linear);
    Step(30);
    EXPECT_NEAR(rt.anchoredPosition().y, 200, 8.0f);
    Step(40);
    EXPECT_NEAR(rt.anchoredPosition().y, 300, 1e-2f);
    EXPECT_NEAR(rt.worldRect().center().y, 300, 1e-2f);
}

TEST_F(UiTest, UiRectReparentKeepsLocalLayoutOrWorldPlace) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& a = UIBuilder::CreateRect(canvas.transform(), "a");
    a.set_sizeDelta({400, 400});
    a.set_anchoredPosition({-200, 0});
    RectTransform& b = UIBuilder::CreateRect(canvas.transform(), "b");
    b.set_sizeDelta({200, 200});
    b.set_anchoredPosition({300, 300});
    RectTransform& child = UIBuilder::CreateRect(a.transform(), "child");
    child.SetAnchors({0, 0}, {0, 0});
    child.set_pivot({0, 0});
    child.set_sizeDelta({20, 20});
    child.set_anchoredPosition({5, 5});

    // Keeping local values: the child sits at the same spot of its new parent.
    child.transform().SetParent(&b.transform(), false);
    ui.UpdateLayout();
    EXPECT_NEAR(child.anchoredPosition().x, 5, 1e-3f);
    ExpectRect(child.worldRect(), 540 + 300 - 100 + 5, 960 + 300 - 100 + 5, 20, 20, "kept local");

    // Keeping the world place: the anchored position changes instead.
    const Rect before = child.worldRect();
    // The bottom-left of a is at 140, 760, so staying at 745, 1165 means an anchored position of
    // 605, 405 in the new parent.
    child.transform().SetParent(&a.transform(), true);
    ui.UpdateLayout();
    ExpectRect(child.worldRect(), before.x, before.y, 20, 20, "kept world");
}

// Sizes are kept between reads; each change below must still reach a rectangle
// three levels down that was read just before it.
TEST_F(UiTest, UiRectKeptSizesFollowEveryChangeAboveThem) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& panel = UIBuilder::CreateRect(canvas.transform(), "panel");
    panel.set_sizeDelta({400, 400});
    RectTransform& wide = UIBuilder::CreateRect(canvas.transform(), "wide");
    UIBuilder::Stretch(wide);
    RectTransform& fill = UIBuilder::CreateRect(panel.transform(), "fill");
    UIBuilder::Stretch(fill);
    RectTransform& half = UIBuilder::CreateRect(fill.transform(), "half");
    half.SetAnchors({0, 0}, {0.5f, 1});
    half.set_sizeDelta({0, 0});

    // One step of a running sequence. half is the expected size in canvas units, checked both
    // before and after a frame, while corner is in screen pixels and is checked after the frame.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Vector2 half;
        Vector2 corner;  // its bottom-left on the screen once a frame has placed it
    };
    // The changes build on one another, so reordering or removing a row alters the numbers of the
    // rows after it. From the screen resize on, the scale is 0.5: with the 600 x 200 panel centred
    // at 270, 600, the left edge is 270 - 150 = 120 and the bottom 600 - 50 = 550.
    const Change changes[] = {
        {"as built", [] {}, {200, 400}, {340, 760}},
        {"the panel resized",
         [&] {
             panel.set_sizeDelta({600, 200});
         },
         {300, 200},
         {240, 860}},
        {"moved under a full-screen parent",
         [&] { fill.transform().SetParent(&wide.transform(), false); },
         {540, 1920},
         {0, 0}},
        {"the screen resized", [&] { ui.SetScreenSize(540, 1200); }, {540, 2400}, {0, 0}},
        {"its parent moved under the panel",
         [&] { wide.transform().SetParent(&panel.transform(), false); },
         {300, 200},
         {120, 550}},
        {"the panel's width set",
         [&] { panel.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 800); },
         {400, 200},
         {70, 550}},
        {"an inset from an edge",
         [&] {
             // The panel is 800 units wide by now, so wide keeps 700 and half gets 350. The left
             // edge moves by 100 units, or 50 pixels, from 70 to 120.
             wide.set_offsetMin({100, 0});
         },
         {350, 200},
         {120, 550}},
        {"anchors of the middle",
         [&] {
             // fill shrinks to half of 700 x 200 on both axes, 350 x 100, and half takes half of
             // that width, giving 175 x 100.
             fill.SetAnchors({0, 0}, {0.5f, 0.5f});
         },
         {175, 100},
         {120, 550}},
        {"anchors of the panel to the edge",
         [&] { panel.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 100); },
         {175, 50},
         {120, 1150}},
        {"a canvas of its own on the panel",
         [&] { panel.gameObject().AddComponent<Canvas>(); },
         {175, 50},
         {120, 1150}},
    };
    for (const Change& c : changes) {
        c.apply();
        // Read before any frame runs, so a kept size must be dropped by the change itself and not
        // by the next layout pass.
        EXPECT_NEAR(half.size().x, c.half.x, 1e-3f) << c.what;
        EXPECT_NEAR(half.size().y, c.half.y, 1e-3f) << c.what;
        EXPECT_NEAR(half.worldRect().width, c.half.x * canvas.scaleFactor(), kPx) << c.what;
        Step();
        EXPECT_NEAR(half.size().x, c.half.x, 1e-3f) << c.what << ", a frame on";
        EXPECT_NEAR(half.worldRect().x, c.corner.x, kPx) << c.what;
        EXPECT_NEAR(half.worldRect().y, c.corner.y, kPx) << c.what;
    }
}

// Points are offsets from the screen centre, which is also the centre of the rectangle. Unrotated
// it reaches 200 sideways and 50 up; turned by 90 degrees those swap, so the same two directions
// give opposite answers.
TEST_F(UiTest, UiRectContainsScreenPointWithRotationAndScale) {
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& rt = UIBuilder::CreateRect(canvas.transform(), "r");
    rt.set_sizeDelta({400, 100});
    EXPECT_TRUE(rt.ContainsScreenPoint(uitest::Screen(190, 0)));
    EXPECT_FALSE(rt.ContainsScreenPoint(uitest::Screen(0, 60)));
    rt.transform().set_localEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt.ContainsScreenPoint(uitest::Screen(190, 0)));
    EXPECT_TRUE(rt.ContainsScreenPoint(uitest::Screen(0, 190)));
    rt.transform().set_localEulerAngles({0, 0, 0});
    rt.transform().set_localScale({2, 2, 1});
    EXPECT_TRUE(rt.ContainsScreenPoint(uitest::Screen(390, 0)));
    Vector2 local;
    // The local point is in the rectangle's own units, so the scale of 2 is divided out: 390, 10
    // becomes 195, 5. ASSERT stops the test here, as local means nothing if the conversion fails.
    ASSERT_TRUE(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, uitest::Screen(390, 10), local));
    EXPECT_NEAR(local.x, 195, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
    // A zero scale cannot be inverted to map the screen point back, so even the exact centre must
    // count as outside.
    rt.transform().set_localScale({0, 0, 1});
    EXPECT_FALSE(
        engine::RectTransformUtility::RectangleContainsScreenPoint(rt, uitest::Screen(0, 0)));  // squashed flat

    Vector3 corners[4];
    // The scale has to be restored first, or all four corners would collapse onto one point.
    // Around the centre at 540, 960 they then lie 200 to each side and 50 above and below.
    rt.transform().set_localScale({1, 1, 1});
    rt.GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 340, 1e-3f);   // bottom-left
    EXPECT_NEAR(corners[1].y, 1010, 1e-3f);  // top-left
    EXPECT_NEAR(corners[2].x, 740, 1e-3f);   // top-right
    EXPECT_NEAR(corners[3].y, 910, 1e-3f);   // bottom-right
}

}  // namespace
