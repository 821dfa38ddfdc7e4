/*
 * Checks where layout groups and size fitters put and size rects. Each test attaches the
 * components under test to one shared panel, usually fills it with children, runs a layout pass
 * and compares the resulting rects with sums worked out by hand. Screen y grows upward, so a
 * vertical group starts at the panel's top edge, 1460, and subtracts as it goes down. Changes made
 * to a group, child or text are read only after another pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::ContentSizeFitter;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::Rect;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::UIBuilder;
using engine::Vector2;
using engine::VerticalLayoutGroup;
using uitest::UiTest;

// A 400 x 1000 panel centred on the screen: x 340..740, y 460..1460.
class UiLayoutTest : public UiTest {
protected:
    UiLayoutTest() : panel(UIBuilder::CreateRect(MakeCanvas("c").transform(), "panel")) {
        panel.set_sizeDelta({400, 1000});
    }
    // Adds a child to the panel and records it. A negative preferredHeight, the default, adds no
    // LayoutElement, so a test that later fetches that component must pass a height or add one
    // itself.
    RectTransform& Child(const std::string& name, Vector2 size, float preferredHeight = -1) {
        RectTransform& rt = UIBuilder::CreateRect(panel.transform(), name);
        rt.set_sizeDelta(size);
        if (preferredHeight >= 0) rt.gameObject().AddComponent<LayoutElement>().set_preferredHeight(preferredHeight);
        kids.push_back(&rt);
        return rt;
    }
    RectTransform& panel;
    // In order of creation, which stays the same when siblings are reordered. The pointers do not
    // own the rects and must be dropped once the objects are destroyed.
    std::vector<RectTransform*> kids;
};

// One alignment and the place it must give the first child; the other children are checked
// relative to the first.
struct ColumnCase {
    const char* name;
    TextAnchor alignment;
    float firstTop;   // screen y of the first child's top edge
    float firstLeft;  // and its left edge
};

// With size control and forced expansion off, children keep their own sizes and the spare room
// only shifts them. Vertically the whole stack moves by 0, 360 or 720. Horizontally each child is
// aligned by its own width: the first, 100 wide in 380 of inner width, moves by 0, 140 or 280.
TEST_F(UiLayoutTest, UiLayoutVerticalPlacesWithPaddingSpacingAndAlignment) {
    VerticalLayoutGroup& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.set_padding(RectOffset{10, 10, 30, 40});
    group.set_spacing(15);
    group.set_childControlWidth(false);
    group.set_childControlHeight(false);
    group.set_childForceExpandWidth(false);
    group.set_childForceExpandHeight(false);
    Child("a", {100, 50});
    Child("b", {200, 60});
    Child("c", {150, 70});
    // Content: 50 + 60 + 70 + 2 x 15 = 210, plus 70 of padding, in 1000: 720 spare.
    const ColumnCase cases[] = {
        {"upper left", TextAnchor::UpperLeft, 1460 - 30, 350},
        {"middle centre", TextAnchor::MiddleCenter, 1460 - 30 - 360, 340 + 10 + 140},
        {"lower right", TextAnchor::LowerRight, 1460 - 30 - 720, 340 + 10 + 280},
    };
    for (const ColumnCase& c : cases) {
        group.set_childAlignment(c.alignment);
        ui.UpdateLayout();
        const Rect a = kids[0]->worldRect(), b = kids[1]->worldRect(), k = kids[2]->worldRect();
        EXPECT_NEAR(a.yMax(), c.firstTop, 0.05f) << c.name;
        EXPECT_NEAR(a.xMin(), c.firstLeft, 0.05f) << c.name;
        EXPECT_NEAR(b.yMax(), a.yMin() - 15, 0.05f) << c.name;
        EXPECT_NEAR(k.yMax(), b.yMin() - 15, 0.05f) << c.name;
        EXPECT_NEAR(a.height, 50, 0.05f) << c.name;
        EXPECT_NEAR(k.width, 150, 0.05f) << c.name;
    }
    // 210 of content plus 70 of padding.
    EXPECT_FLOAT_EQ(group.preferredHeight(), 280);
    // The widest child, 200, plus 20 of padding; the widths are not added up in a column.
    EXPECT_FLOAT_EQ(group.preferredWidth(), 220);

    // An inactive child or one that ignores layout leaves no gap.
    kids[1]->gameObject().SetActive(false);
    // The first child's top is at 1460 - 30 = 1430. The third follows it directly, after 50 of
    // height and a single gap of 15.
    group.set_childAlignment(TextAnchor::UpperLeft);
    ui.UpdateLayout();
    EXPECT_NEAR(kids[2]->worldRect().yMax(), 1430 - 50 - 15, 0.05f);
    // Switched back on before it is told to ignore layout, so that the second check depends on the
    // flag alone.
    kids[1]->gameObject().SetActive(true);
    kids[1]->gameObject().AddComponent<LayoutElement>().set_ignoreLayout(true);
    ui.UpdateLayout();
    EXPECT_NEAR(kids[2]->worldRect().yMax(), 1430 - 50 - 15, 0.05f);
}

// Size control and forced expansion are not set here, so the first part rests on both being on by
// default. The children's own 10 x 10 sizes are then replaced by the group.
TEST_F(UiLayoutTest, UiLayoutControlledSizesShareTheRoomByFlexibility) {
    VerticalLayoutGroup& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.set_spacing(10);
    Child("a", {10, 10}, 100);
    Child("b", {10, 10}, 200);
    // Controlled and force-expanded both ways: full width, and the 1000 - 300 - 10 spare split evenly.
    ui.UpdateLayout();
    EXPECT_NEAR(kids[0]->worldRect().width, 400, 0.05f);
    EXPECT_NEAR(kids[0]->worldRect().height, 100 + 345, 0.05f);
    EXPECT_NEAR(kids[1]->worldRect().height, 200 + 345, 0.05f);
    // Not expanded: preferred heights, packed at the top.
    group.set_childForceExpandHeight(false);
    // The second child starts below the first child's 100 and the gap of 10.
    ui.UpdateLayout();
    EXPECT_NEAR(kids[0]->worldRect().height, 100, 0.05f);
    EXPECT_NEAR(kids[1]->worldRect().yMax(), 1460 - 110, 0.05f);
    // Less room than preferred: sizes lerp toward the minimums.
    kids[0]->GetComponent<LayoutElement>()->set_minHeight(50);
    kids[1]->GetComponent<LayoutElement>()->set_minHeight(100);
    // The 75 units above the minimum total are half of the 150 between minimum and preferred, so
    // each child gets half of its own range: 50..100 gives 75 and 100..200 gives 150.
    panel.set_sizeDelta({400, 235});  // half way between the min total 160 and the preferred 310
    ui.UpdateLayout();
    EXPECT_NEAR(kids[0]->worldRect().height, 75, 0.05f);
    EXPECT_NEAR(kids[1]->worldRect().height, 150, 0.05f);
}

// The two children differ in height, 40 and 80, so equal centres at 960 show that each is centred
// on its own across the row.
TEST_F(UiLayoutTest, UiLayoutHorizontalRowAndForceRebuild) {
    HorizontalLayoutGroup& row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.set_spacing(20);
    row.set_childControlWidth(false);
    row.set_childControlHeight(false);
    row.set_childForceExpandWidth(false);
    row.set_childForceExpandHeight(false);
    row.set_childAlignment(TextAnchor::MiddleCenter);
    Child("a", {50, 40});
    Child("b", {70, 80});
    // Seen at once after a forced rebuild, without a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    // 50 + 20 + 70 = 140 in 400: starts 130 from the left.
    EXPECT_NEAR(kids[0]->worldRect().xMin(), 340 + 130, 0.05f);
    EXPECT_NEAR(kids[1]->worldRect().xMin(), 340 + 130 + 70, 0.05f);
    EXPECT_NEAR(kids[0]->worldRect().center().y, 960, 0.05f);
    EXPECT_NEAR(kids[1]->worldRect().center().y, 960, 0.05f);
}

// The fitter replaces the panel's height of 1000 with what the group asks for. The group in turn
// depends on the text, whose height depends on the width it is given, so one pass has to settle
// width before height.
TEST_F(UiLayoutTest, UiLayoutContentSizeFitterGrowsWithItsRowsAndTexts) {
    VerticalLayoutGroup& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.set_childForceExpandHeight(false);
    group.set_spacing(5);
    ContentSizeFitter& fit = panel.gameObject().AddComponent<ContentSizeFitter>();
    fit.set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child("row", {10, 10}, 100);
    ui.UpdateLayout();
    EXPECT_NEAR(panel.size().y, 4 * 100 + 3 * 5, 1e-3f);

    // A text row: its height follows the width the group gives it.
    engine::Text& text =
        UIBuilder::CreateText(panel.transform(), "text", "one two three four five six seven eight nine ten", 40);
    ui.UpdateLayout();
    const float wrapped = text.rectTransform()->size().y;
    EXPECT_GT(wrapped, 2 * 40.0f);  // several lines in 400 units
    // The text is a fifth child, which adds a fourth gap as well as its own height.
    EXPECT_NEAR(panel.size().y, 4 * 100 + 4 * 5 + wrapped, 1e-2f);
    // Only the width is changed; the height is passed back as it is because the fitter sets it. In
    // 1000 units the words need fewer lines.
    panel.set_sizeDelta({1000, panel.sizeDelta().y});
    ui.UpdateLayout();
    EXPECT_LT(text.rectTransform()->size().y, wrapped);
}

using Kids = std::vector<RectTransform*>;

// One change to a settled layout and where one child's top edge must be afterwards.
struct SettledCase {
    const char* name;
    std::function<void(Kids&, VerticalLayoutGroup&)> change;
    int watched;       // which child to look at
    float watchedTop;  // its top edge after the next pass, screen y
};

// Once a layout has settled, passes with nothing new are skipped: each kind of change
// that is no new size must still be laid out on the next pass.
TEST_F(UiLayoutTest, UiLayoutSettledLayoutStillFollowsEveryKindOfChange) {
    const SettledCase cases[] = {
        {"sibling order", [](Kids& k, VerticalLayoutGroup&) { k[1]->transform().SetAsFirstSibling(); }, 0,
         1460 - 60 - 10},
        {"a child moved by its transform",
         [](Kids& k, VerticalLayoutGroup&) {
             // Moves the child 300 down without changing any size. The group must notice and put
             // it back at the top.
             k[0]->transform().set_localPosition(k[0]->transform().localPosition() + engine::Vector3(0, -300, 0));
         },
         0, 1460},
        {"a child switched off", [](Kids& k, VerticalLayoutGroup&) { k[0]->gameObject().SetActive(false); }, 1, 1460},
        {"a layout element switched on",
         [](Kids& k, VerticalLayoutGroup&) { k[0]->GetComponent<LayoutElement>()->set_enabled(true); }, 1, 1460},
        {"the spacing", [](Kids&, VerticalLayoutGroup& g) { g.set_spacing(30); }, 1, 1460 - 50 - 30},
        {"the padding",
         [](Kids&, VerticalLayoutGroup& g) {
             // The offsets are left, right, top and bottom, so only the top padding changes.
             g.set_padding(RectOffset{0, 0, 25, 0});
         },
         0, 1460 - 25},
    };
    for (const SettledCase& c : cases) {
        SCOPED_TRACE(c.name);
        VerticalLayoutGroup& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
        group.set_spacing(10);
        group.set_childControlWidth(false);
        group.set_childControlHeight(false);
        group.set_childForceExpandWidth(false);
        group.set_childForceExpandHeight(false);
        Child("a", {100, 50});
        Child("b", {100, 60});
        // Present in each case but switched off, so it has no effect until the case that enables
        // it; the first child then drops out and the second moves up to 1460.
        LayoutElement& ignore = kids[0]->gameObject().AddComponent<LayoutElement>();
        ignore.set_ignoreLayout(true);
        ignore.set_enabled(false);
        // Repeated passes with no change bring the layout to rest, so that the change below meets
        // a group that would otherwise be skipped.
        for (int i = 0; i < 3; ++i) ui.UpdateLayout();
        // Confirms the common starting point, 1460 and 1400, so that a wrong result below can be
        // blamed on the change.
        ASSERT_NEAR(kids[0]->worldRect().yMax(), 1460, 0.05f);
        ASSERT_NEAR(kids[1]->worldRect().yMax(), 1460 - 50 - 10, 0.05f);
        c.change(kids, group);
        ui.UpdateLayout();
        EXPECT_NEAR(kids[c.watched]->worldRect().yMax(), c.watchedTop, 0.05f);
        // Start the next case from a bare panel.
        for (RectTransform* k : kids) engine.Destroy(k->gameObject());
        // The group goes too, since the next case adds its own to the same panel.
        engine.Destroy(group);
        Step();
        // The next case finds its children at indices 0 and 1 again, and no pointer to a destroyed
        // rect is kept.
        kids.clear();
    }
}

// Text and fitter sit on the panel itself, with no group between them, so the panel's height
// follows the text directly.
TEST_F(UiLayoutTest, UiLayoutSettledTextStillRefitsWhenItsWordsChange) {
    ContentSizeFitter& fit = panel.gameObject().AddComponent<ContentSizeFitter>();
    fit.set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    engine::Text& text = panel.gameObject().AddComponent<engine::Text>();
    text.set_fontSize(40);
    text.set_text("one");
    for (int i = 0; i < 3; ++i) ui.UpdateLayout();
    // Height of a single line at size 40, the measure for both checks below.
    const float oneLine = panel.size().y;
    text.set_text("one two three four five six seven eight nine ten eleven twelve");
    ui.UpdateLayout();
    EXPECT_GT(panel.size().y, 2 * oneLine);  // wrapped in 400 units
    // Half the font size gives lower lines and fits more words on each, so the same text must
    // become clearly shorter though its words have not changed.
    text.set_fontSize(20);
    ui.UpdateLayout();
    EXPECT_LT(panel.size().y, 2 * oneLine);
}

}  // namespace
