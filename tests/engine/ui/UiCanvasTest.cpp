/*
 * Checks which quads UI canvases put in the overlay draw list, and in what order, with what alpha
 * and clipping. Tests build a small hierarchy, draw a frame and read the list back, identifying
 * images by colour where several could be confused. After a change to sorting, alpha or enabled
 * state they draw again, because an earlier list is a record of its own frame. The last test runs
 * a real engine step to cover the path into the renderer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/null/NullRenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::QuadDraw;
using engine::UIBuilder;
using uitest::UiTest;

// Images are told apart in the draw list by their red channel.
Image& Tagged(UiTest& t, engine::Transform& parent, float tag) {
    Image& img = engine::UIBuilder::CreateImage(parent, "tag" + std::to_string(tag));
    img.rectTransform()->set_sizeDelta({100, 100});
    img.set_color(Color(tag, 0, 0, 1));
    (void)t;
    return img;
}

std::vector<float> Tags(const engine::FrameDrawList& f) {
    // The list is kept in draw order, so the position of a tag shows what is painted over what:
    // later entries cover earlier ones.
    std::vector<float> out;
    for (const QuadDraw& q : f.overlay) out.push_back(q.color.r);
    return out;
}

TEST_F(UiTest, UiCanvasDrawsBySortingOrderThenHierarchy) {
    // The canvases are created out of sorting order, so a list that merely followed creation order
    // would fail.
    Canvas& high = MakeCanvas("high", 10);
    Canvas& low = MakeCanvas("low", -5);
    Canvas& mid = MakeCanvas("mid", 0);
    Image& h = Tagged(*this, high.transform(), 0.9f);
    Tagged(*this, low.transform(), 0.1f);
    Image& m = Tagged(*this, mid.transform(), 0.5f);
    Tagged(*this, m.transform(), 0.6f);    // a child draws after its parent
    Tagged(*this, mid.transform(), 0.7f);  // a later sibling after the earlier one's subtree
    // A nested canvas that overrides sorting is sorted on its own...
    Canvas& nested = UIBuilder::CreateCanvas(engine, "nested", 20, &h.transform());
    nested.set_overrideSorting(true);
    Tagged(*this, nested.transform(), 0.95f);
    // ...one that does not belongs to its parent's order.
    Canvas& inline_ = UIBuilder::CreateCanvas(engine, "inline", -100, &low.transform());
    // The canvas's own order of -100 is ignored without the override. It takes -5 from its parent,
    // so 0.2 comes after 0.1 instead of ahead of everything.
    Tagged(*this, inline_.transform(), 0.2f);

    const std::vector<float> tags = Tags(Draw());
    const std::vector<float> want = {0.1f, 0.2f, 0.5f, 0.6f, 0.7f, 0.9f, 0.95f};
    ASSERT_EQ(tags.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(tags[i], want[i]) << i;
    EXPECT_EQ(nested.renderOrder(), 20);
    EXPECT_EQ(inline_.renderOrder(), -5);

    nested.set_overrideSorting(false);
    EXPECT_EQ(Tags(Draw()).back(), 0.95f);  // still after its parent, now within order 10
    // -10 is now below the -5 of `low`, so the whole `high` canvas moves to the front of the list.
    // The nested canvas no longer overrides sorting and goes with it.
    high.set_sortingOrder(-10);
    EXPECT_FLOAT_EQ(Tags(Draw()).front(), 0.9f);
}

TEST_F(UiTest, UiCanvasGroupAlphaMultipliesAndZeroHidesEverything) {
    Canvas& canvas = MakeCanvas("c");
    engine::RectTransform& panel = UIBuilder::CreateRect(canvas.transform(), "panel");
    CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
    Image& a = Tagged(*this, panel.transform(), 0.1f);
    a.set_color(Color(0.1f, 0, 0, 0.8f));
    // The inner group sits on the same object as image `a`, so it fades that image as well as its
    // child.
    CanvasGroup& inner = a.gameObject().AddComponent<CanvasGroup>();
    Tagged(*this, a.transform(), 0.2f);

    outer.set_alpha(0.5f);
    inner.set_alpha(0.5f);
    engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 2u);
    // Image alpha and both groups multiply: 0.8 * 0.5 * 0.5 = 0.2. The child image has alpha 1 and
    // ends at 0.25.
    EXPECT_NEAR(f.overlay[0].color.a, 0.8f * 0.25f, 1e-6f);
    EXPECT_NEAR(f.overlay[1].color.a, 0.25f, 1e-6f);

    inner.set_ignoreParentGroups(true);
    f = Draw();
    // With the parent groups ignored, only the inner 0.5 is left for the child.
    EXPECT_NEAR(f.overlay[1].color.a, 0.5f, 1e-6f);

    inner.set_ignoreParentGroups(false);
    outer.set_alpha(0.0f);
    f = Draw();
    for (const QuadDraw& q : f.overlay) EXPECT_LE(q.color.a, 0.0f);
    // Fully transparent quads are left out of the list, not submitted with alpha 0.
    EXPECT_TRUE(f.overlay.empty());

    outer.set_alpha(7.0f);
    // Alpha is clamped when set, so 7 reads back as 1.
    EXPECT_FLOAT_EQ(outer.alpha(), 1.0f);
    outer.set_enabled(false);  // a switched-off group does nothing
    outer.set_alpha(0.0f);
    // The outer alpha is 0, yet both images return because a disabled group no longer takes part
    // in the product. The inner group still applies.
    EXPECT_EQ(Draw().overlay.size(), 2u);
}

TEST_F(UiTest, UiCanvasHiddenByInactiveObjectsOrASwitchedOffCanvas) {
    Canvas& canvas = MakeCanvas("c");
    Image& a = Tagged(*this, canvas.transform(), 0.1f);
    Image& b = Tagged(*this, canvas.transform(), 0.2f);
    EXPECT_EQ(Draw().overlay.size(), 2u);
    // Two separate switches are covered: deactivating the object, and disabling just the image
    // component.
    a.gameObject().SetActive(false);
    b.set_enabled(false);
    EXPECT_TRUE(Draw().overlay.empty());
    // `a` is made active again so that the disabled canvas is the only thing left that can hide
    // it.
    a.gameObject().SetActive(true);
    canvas.set_enabled(false);
    EXPECT_TRUE(Draw().overlay.empty());
    canvas.set_enabled(true);
    Canvas& nested = UIBuilder::CreateCanvas(engine, "nested", 0, &canvas.transform());
    Tagged(*this, nested.transform(), 0.3f);
    nested.set_enabled(false);
    // Only `a` is drawn: `b` is still disabled from above, and the nested canvas hides its own
    // image without affecting its parent's.
    EXPECT_EQ(Draw().overlay.size(), 1u);
}

TEST_F(UiTest, UiCanvasMaskClipsWithAScissorAndDropsWhatIsOutside) {
    Canvas& canvas = MakeCanvas("c");
    Image& view = MakeImage(canvas.transform(), "view", {0, 0}, {200, 200});
    view.gameObject().AddComponent<engine::RectMask2D>();
    MakeImage(view.transform(), "inside", {0, 0}, {50, 50});
    // The mask reaches 100 units either side of its centre. This image spans 75 to 125 and is cut
    // by the edge, while the next one spans 375 to 425 and is dropped.
    MakeImage(view.transform(), "across", {100, 0}, {50, 50});
    MakeImage(view.transform(), "outside", {400, 0}, {50, 50});
    const engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 3u);  // the mask's own image, inside, across
    // A mask clips its children, not the image on its own object.
    EXPECT_FALSE(f.overlay[0].clip);
    EXPECT_FALSE(f.overlay[1].clip);  // wholly inside: no scissor needed
    ASSERT_TRUE(f.overlay[2].clip);
    // The scissor is the mask's rectangle in screen pixels, not the image's. Its centre is at
    // (540, 960), so 100 units each way give 440 to 640 and 860 to 1060.
    EXPECT_NEAR(f.overlay[2].clipX0, 440, 0.05f);
    EXPECT_NEAR(f.overlay[2].clipX1, 640, 0.05f);
    EXPECT_NEAR(f.overlay[2].clipY0, 860, 0.05f);
    EXPECT_NEAR(f.overlay[2].clipY1, 1060, 0.05f);
}

TEST(UiCanvas, ReachesTheRendererThroughTheOverlayProvider) {
    engine::Engine e;
    auto& render = e.Subsystem<engine::RenderSystem>();
    render.SetScreenSize(540, 960);
    auto& ui = e.Subsystem<engine::UISystem>();
    Canvas& canvas = UIBuilder::CreateCanvas(e, "c");
    Image& img = UIBuilder::CreateImage(canvas.transform(), "img");
    // Stretched over the canvas, the image's far corner equals the screen size, which makes the
    // quad a direct measure of the canvas.
    UIBuilder::Stretch(*img.rectTransform());
    e.Step(1.0f / 60.0f);
    const engine::FrameDrawList& frame = render.lastFrame();
    ASSERT_EQ(frame.overlay.size(), 1u);
    EXPECT_NEAR(frame.overlay[0].x1, 540, 0.05f);
    EXPECT_NEAR(frame.overlay[0].y1, 960, 0.05f);
    // At 540 by 960 one canvas unit covers half a pixel, yet the stretched quad still fills the
    // screen.
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-6f);
    EXPECT_EQ(ui.screenSize().x, 540.0f);
    // The window resizes the render target; the canvas follows on the next frame.
    render.SetScreenSize(1080, 2400);
    e.Step(1.0f / 60.0f);
    EXPECT_NEAR(render.lastFrame().overlay[0].y1, 2400, 0.05f);
}

}  // namespace
