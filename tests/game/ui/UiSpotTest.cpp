/*
 * Checks that table rows describing a place on the screen end up as the right rectangle, text and
 * image. Each test builds objects in its own engine, under a page stretched over a 1080 by 1920
 * screen, applies or builds a row, and reads the result back from the RectTransform. ExpectPlaced
 * holds the comparison that the spot, label and box checks share.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiSpot.h"

namespace {

class UiSpotTest : public ::testing::Test {
protected:
    UiSpotTest() { engine.Subsystem<engine::UISystem>().SetScreenSize(1080, 1920); }

    // Makes a new root and page at each call. The objects belong to the fixture's engine, so the
    // returned reference is good for the length of the test.
    engine::Transform& Page() {
        engine::RectTransform& page =
            engine::UIBuilder::CreateRect(engine.CreateGameObject("Root").transform(), "Page");
        engine::UIBuilder::Stretch(page);
        return page.transform();
    }

    engine::Engine engine;
};

// Both anchor corners must equal the one anchor point, because only then is sizeDelta the
// element's size rather than a difference from its parent's. Exact comparison works since the
// numbers are stored, not computed.
void ExpectPlaced(const engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 size) {
    EXPECT_EQ(rect.anchorMin().x, anchor.x);
    EXPECT_EQ(rect.anchorMin().y, anchor.y);
    EXPECT_EQ(rect.anchorMax().x, anchor.x);
    EXPECT_EQ(rect.anchorMax().y, anchor.y);
    EXPECT_EQ(rect.anchoredPosition().x, at.x);
    EXPECT_EQ(rect.anchoredPosition().y, at.y);
    EXPECT_EQ(rect.sizeDelta().x, size.x);
    EXPECT_EQ(rect.sizeDelta().y, size.y);
}

// A stretched element hung at a spot takes the spot's anchor, offset and size;
// a spot without a size leaves the size the element was made with.
TEST_F(UiSpotTest, HangsAnElementAtItsAnchorOffsetAndSize) {
    // size is what the element must end up with, which differs from the spot's own when the spot
    // has none. WidthOnly shows that one zero side does not count as "no size": 1080 by 0 replaces
    // 55 by 66.
    struct Case {
        game::UiSpot spot;
        engine::Vector2 size;
    };
    const Case cases[] = {
        {{"BottomRight", {1.0f, 0.0f}, {-230.0f, 330.0f}, {300.0f, 300.0f}}, {300.0f, 300.0f}},
        {{"TopLeft", {0.0f, 1.0f}, {90.0f, -390.0f}, {70.0f, 280.0f}}, {70.0f, 280.0f}},
        {{"WidthOnly", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 0.0f}}, {1080.0f, 0.0f}},
        {{"KeepsItsSize", {1.0f, 1.0f}, {-240.0f, -90.0f}}, {55.0f, 66.0f}},
    };
    engine::Transform& page = Page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot.name);
        engine::RectTransform& rect = engine::UIBuilder::CreateRect(page, c.spot.name);
        engine::UIBuilder::Stretch(rect);
        // Values that no spot sets, so a field Apply leaves untouched shows up. KeepsItsSize
        // expects exactly this 55 by 66 back, but not the 7, 8 offset.
        rect.set_sizeDelta({55.0f, 66.0f});
        rect.set_anchoredPosition({7.0f, 8.0f});
        // Apply returns the very element it was given, which lets calls be chained.
        EXPECT_EQ(&c.spot.Apply(rect), &rect);
        ExpectPlaced(rect, c.spot.anchor, c.spot.at, c.size);
    }
}

TEST_F(UiSpotTest, AnObjectWithoutRectTransformIsLeftAlone) {
    engine::GameObject& plain = engine.CreateGameObject("Plain");
    // The GameObject overload must cope with a missing RectTransform and must not add one.
    game::UiSpot{"Plain", {1.0f, 1.0f}, {10.0f, 10.0f}, {20.0f, 20.0f}}.Apply(plain);
    EXPECT_EQ(plain.GetComponent<engine::RectTransform>(), nullptr);
}

// Table labels and boxes carry the row's name and look, and let presses through.
TEST_F(UiSpotTest, LabelsAndBoxesAreBuiltFromTheirRow) {
    engine::Transform& page = Page();
    constexpr game::UiLabel kLabel{
        {"HeadShotNotif", {0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 200.0f}}, "HEADSHOT!", 120, {1.0f, 0.3f, 0.18f}};
    engine::Text& text = kLabel.Build(page);
    EXPECT_EQ(text.gameObject().name(), "HeadShotNotif");
    EXPECT_EQ(text.text(), "HEADSHOT!");
    EXPECT_EQ(text.fontSize(), 120);
    EXPECT_FLOAT_EQ(text.color().g, 0.3f);
    EXPECT_FALSE(text.raycastTarget());
    ExpectPlaced(*text.rectTransform(), {0.5f, 0.5f}, {0.0f, 420.0f}, {1000.0f, 200.0f});

    constexpr game::UiBox kBox{
        {"BulletCounter", {1.0f, 0.0f}, {-520.0f, 270.0f}, {200.0f, 100.0f}}, {0.08f, 0.1f, 0.18f, 0.6f}, 40};
    engine::Image& box = kBox.Build(page);
    EXPECT_EQ(box.gameObject().name(), "BulletCounter");
    EXPECT_FLOAT_EQ(box.color().a, 0.6f);
    EXPECT_EQ(box.type(), engine::Image::Type::Sliced);
    EXPECT_FALSE(box.raycastTarget());
    ExpectPlaced(*box.rectTransform(), {1.0f, 0.0f}, {-520.0f, 270.0f}, {200.0f, 100.0f});

    // A filling label covers its box whatever the row's spot says.
    engine::Text& inside =
        game::UiLabel{{"BulletText", {0.0f, 1.0f}, {5.0f, 5.0f}, {9.0f, 9.0f}}, "x0", 64}.BuildFilling(box.transform());
    // Anchors at 0 and 1 with no size difference and no offset mean the box's full area; the row's
    // 5, 5 and 9 by 9 must leave no trace.
    const engine::RectTransform& r = *inside.rectTransform();
    EXPECT_EQ(r.anchorMin().x, 0.0f);
    EXPECT_EQ(r.anchorMin().y, 0.0f);
    EXPECT_EQ(r.anchorMax().x, 1.0f);
    EXPECT_EQ(r.anchorMax().y, 1.0f);
    EXPECT_EQ(r.sizeDelta().x, 0.0f);
    EXPECT_EQ(r.anchoredPosition().y, 0.0f);
}

}  // namespace
