#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UITouchPad.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::PointerEventData;
using engine::UIBuilder;
using engine::Vector2;
using uitest::Screen;
using uitest::UiTest;

Button& MakeButton(UiTest& t, engine::Transform& parent, const std::string& name, Vector2 at, Vector2 size,
                   int& clicks) {
    Button& b = UIBuilder::CreateButton(parent, name, name, size);
    b.GetComponent<engine::RectTransform>()->set_anchoredPosition(at);
    b.onClick.AddListener(&b, [&clicks] { ++clicks; });
    (void)t;
    return b;
}

TEST_F(UiTest, UiEventsRaycastListsFrontToBack) {
    Canvas& back = MakeCanvas("back", 0);
    Canvas& front = MakeCanvas("front", 5);
    int unused = 0;
    Button& under = MakeButton(*this, back.transform(), "under", {0, 0}, {300, 300}, unused);
    Button& over = MakeButton(*this, front.transform(), "over", {0, 0}, {200, 200}, unused);
    Image& later = MakeImage(back.transform(), "later sibling", {0, 0}, {100, 100});
    Step();
    const auto hits = ui.RaycastAll(Screen(0, 0));
    // over (canvas 5); then in canvas 0 the later sibling, then the button's label
    // (not a raycast target, so absent), then the button.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject.get(), &over.gameObject());
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[1].gameObject.get(), &later.gameObject());
    EXPECT_EQ(hits[2].gameObject.get(), &under.gameObject());
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // Off the front button, only what lies below remains.
    const auto side = ui.RaycastAll(Screen(130, 0));
    ASSERT_EQ(side.size(), 1u);
    EXPECT_EQ(side[0].gameObject.get(), &under.gameObject());
    EXPECT_TRUE(ui.eventSystem().IsPointerOverGameObject(Screen(130, 0)));
    EXPECT_FALSE(ui.eventSystem().IsPointerOverGameObject(Screen(400, 0)));
}

TEST_F(UiTest, UiEventsClickNeedsPressAndReleaseOnTheSameButton) {
    Canvas& canvas = MakeCanvas("c");
    int aClicks = 0, bClicks = 0;
    MakeButton(*this, canvas.transform(), "a", {-200, 0}, {200, 100}, aClicks);
    MakeButton(*this, canvas.transform(), "b", {200, 0}, {200, 100}, bClicks);
    Step();

    Click(Screen(-200, 0));
    EXPECT_EQ(aClicks, 1);
    // Released on the other button: no click for either.
    Drag({Screen(-200, 0), Screen(200, 0)});
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);
    // Slid off and back on before release: still a click.
    Drag({Screen(-200, 0), Screen(-200, 300), Screen(-210, 10)});
    EXPECT_EQ(aClicks, 2);
    // Press and release inside one frame.
    input.QueuePointerDown(Screen(200, 0));
    input.QueuePointerUp(Screen(200, 0));
    Step();
    EXPECT_EQ(bClicks, 1);
    // Pressed on nothing, released on a button: no click.
    Drag({Screen(0, 500), Screen(200, 0)});
    EXPECT_EQ(bClicks, 1);
}

TEST_F(UiTest, UiEventsHigherCanvasTakesTheClick) {
    Canvas& back = MakeCanvas("back", 0);
    Canvas& front = MakeCanvas("front", 1);
    int backClicks = 0, frontClicks = 0;
    MakeButton(*this, back.transform(), "back", {0, 0}, {400, 400}, backClicks);
    MakeButton(*this, front.transform(), "front", {0, 0}, {200, 200}, frontClicks);
    Step();
    Click(Screen(0, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    Click(Screen(150, 0));
    EXPECT_EQ(backClicks, 1);
    // Lower the front canvas below the back one: the order flips.
    front.set_sortingOrder(-1);
    Click(Screen(0, 0));
    EXPECT_EQ(backClicks, 2);
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiTest, UiEventsAButtonRaisedAboveAFadeByItsOwnCanvasTakesTheClick) {
    Canvas& screen = MakeCanvas("screen", 0);
    int clicks = 0;
    Button& hint = MakeButton(*this, screen.transform(), "hint", {0, 0}, {200, 200}, clicks);
    Canvas& fade = MakeCanvas("fade", 10);
    Image& dim = UIBuilder::CreateImage(fade.transform(), "dim", {}, Color(0, 0, 0, 0.6f));
    UIBuilder::Stretch(*dim.rectTransform());
    // The button carries a canvas of its own, off until the hint needs it.
    Canvas& own = hint.gameObject().AddComponent<Canvas>();
    Step();
    Click(Screen(0, 0));
    EXPECT_EQ(clicks, 0);  // the fade covers it
    own.set_overrideSorting(true);
    own.set_sortingOrder(fade.sortingOrder() + 1);
    Click(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    const auto hits = ui.RaycastAll(Screen(0, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), &hint.gameObject());
    EXPECT_EQ(hits[0].sortingOrder, 11);
    // Switching the override off puts it back under the fade.
    own.set_overrideSorting(false);
    Click(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, UiEventsCanvasGroupsLetClicksThroughOrDisableControls) {
    Canvas& canvas = MakeCanvas("c");
    int backClicks = 0, frontClicks = 0;
    MakeButton(*this, canvas.transform(), "back", {0, 0}, {400, 400}, backClicks);
    engine::RectTransform& overlay = UIBuilder::CreateRect(canvas.transform(), "overlay");
    UIBuilder::Stretch(overlay);
    CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();
    Button& front = MakeButton(*this, overlay.transform(), "front", {0, 0}, {200, 200}, frontClicks);
    Step();

    // Invisible but still blocking: the front button takes the click.
    group.set_alpha(0.0f);
    Click(Screen(0, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    // Not blocking: the click passes through to what is behind.
    group.set_blocksRaycasts(false);
    EXPECT_EQ(ui.RaycastAll(Screen(0, 0)).size(), 1u);
    Click(Screen(0, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    // Blocking but not interactable: caught, and nothing happens.
    group.set_blocksRaycasts(true);
    group.set_interactable(false);
    EXPECT_FALSE(front.IsInteractable());
    EXPECT_TRUE(front.interactable());
    Click(Screen(0, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    // The button's own switch does the same.
    group.set_interactable(true);
    front.set_interactable(false);
    Click(Screen(0, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    front.set_interactable(true);
    front.Press();
    EXPECT_EQ(frontClicks, 2);
}

// The game's buttons extend the pointer hooks; a companion component on the
// same object (a press animation) hears them too.
class HookedButton final : public Button {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData& e) override {
        Button::OnPointerDown(e);
        log->push_back("button down");
    }
    void OnPointerUp(PointerEventData& e) override {
        Button::OnPointerUp(e);
        log->push_back("button up");
    }
};

class PressAnim final : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("anim down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("anim up"); }
};

TEST_F(UiTest, UiEventsPointerHooksReachEveryHandlerOnTheObject) {
    Canvas& canvas = MakeCanvas("c");
    Image& img = MakeImage(canvas.transform(), "btn", {0, 0}, {200, 200});
    std::vector<std::string> log;
    HookedButton& b = img.gameObject().AddComponent<HookedButton>();
    b.log = &log;
    b.onClick.AddListener(&b, [&log] { log.push_back("click"); });
    PressAnim& anim = img.gameObject().AddComponent<PressAnim>();
    anim.log = &log;
    // A press on a child that handles nothing goes up to the button.
    MakeImage(img.transform(), "icon", {0, 0}, {50, 50});
    Step();
    input.QueuePointerDown(Screen(0, 0));
    Step();
    EXPECT_TRUE(b.isPointerDown());
    input.QueuePointerUp(Screen(0, 0));
    Step();
    const std::vector<std::string> want = {"button down", "anim down", "button up", "anim up", "click"};
    EXPECT_EQ(log, want);
}

TEST_F(UiTest, UiEventsDraggingAScrollViewCancelsTheButtonPress) {
    Canvas& canvas = MakeCanvas("c");
    engine::ScrollRect& scroll = UIBuilder::CreateScrollView(canvas.transform(), "scroll", {600, 600});
    scroll.content()->set_sizeDelta({0, 2000});
    int clicks = 0;
    Button& row = MakeButton(*this, scroll.content()->transform(), "row", {0, -100}, {500, 150}, clicks);
    row.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    Step();
    const engine::Rect rowRect = row.GetComponent<engine::RectTransform>()->worldRect();
    const Vector2 onRow = rowRect.center();
    // A small wobble stays a click.
    Drag({onRow, onRow + Vector2{4, 3}});
    EXPECT_EQ(clicks, 1);
    // Past the drag threshold the scroll view takes over.
    const float before = scroll.content()->anchoredPosition().y;
    Drag({onRow, onRow + Vector2{0, 30}, onRow + Vector2{0, 80}});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(scroll.content()->anchoredPosition().y, before + 40);
}

TEST_F(UiTest, UiEventsTouchPadYieldsToUiOnTop) {
    Canvas& canvas = MakeCanvas("c");
    Image& padImage = MakeImage(canvas.transform(), "pad", {0, 0}, {1000, 1000});
    padImage.set_color(Color(1, 1, 1, 0));
    engine::UITouchPad& pad = padImage.gameObject().AddComponent<engine::UITouchPad>();
    Image& aim = MakeImage(padImage.transform(), "aim", {300, 300}, {100, 100});
    (void)aim;
    int clicks = 0;
    MakeButton(*this, canvas.transform(), "scan", {-300, -300}, {150, 150}, clicks);
    Step();
    EXPECT_TRUE(pad.Contains(Screen(0, 0)));
    EXPECT_TRUE(pad.Contains(Screen(300, 300)));     // its own child counts as the pad
    EXPECT_FALSE(pad.Contains(Screen(-300, -300)));  // the button on top takes it
    EXPECT_FALSE(pad.Contains(Screen(600, 0)));      // off the pad
    input.QueuePointerDown(Screen(0, 0));
    Step();
    EXPECT_TRUE(pad.captured());
    input.QueuePointerUp(Screen(0, 0));
    input.QueuePointerDown(Screen(-300, -300));
    Step();
    EXPECT_FALSE(pad.captured());
    input.QueuePointerUp(Screen(-300, -300));
    Step();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
