/*
 * Checks that Utils scrolls a ScrollRect until a chosen child reaches the content's starting
 * origin or the middle of the view, at once or by a delayed tween. ScrollView builds a 400 by 600
 * view over a 400 by 2000 content holding one item. Positions are compared in the view's space,
 * where scrolling the content shows up as movement of the item.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Utils.h"

namespace {

using engine::Engine;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

struct ScrollView {
    Engine e;
    engine::ScrollRect* scroller;
    RectTransform* content;
    RectTransform* item;
    Vector3 origin;  // where the content's origin sits, in the scroll view's space

    ScrollView() {
        engine::GameObject& view = e.CreateGameObject("view");
        view.AddComponent<RectTransform>().set_sizeDelta({400, 600});
        scroller = &view.AddComponent<engine::ScrollRect>();
        // Keeps the scroll view from limiting the content's position itself, so the tests measure
        // where the snap puts it.
        scroller->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
        engine::GameObject& c = e.CreateGameObject("content", &view.transform());
        content = &c.AddComponent<RectTransform>();
        content->set_sizeDelta({400, 2000});
        engine::GameObject& i = e.CreateGameObject("item", &c.transform());
        item = &i.AddComponent<RectTransform>();
        item->set_anchoredPosition({120, -700});
        scroller->set_content(content);
        // Read after the layout is set and then kept, because a snap moves the content and the
        // starting place could not be read back later.
        origin = InView(*content);
    }
    Vector3 InView(const RectTransform& r) const {
        return scroller->transform().InverseTransformPoint(r.transform().position());
    }
};

TEST(GameCoreUtilsSnapTo, BringsTheChildToTheContentOriginOnTheScrolledAxes) {
    for (bool horizontal : {true, false}) {
        ScrollView v;
        v.scroller->set_horizontal(horizontal);
        bool done = false;
        game::Utils::SnapTo(*v.scroller, *v.item, 0.0f, 0.0f, [&] { done = true; });
        // With no duration and no delay, the move and the callback are finished before SnapTo
        // returns, without an engine step.
        EXPECT_TRUE(done);
        const Vector3 at = v.InView(*v.item);
        EXPECT_NEAR(at.y, v.origin.y, 1e-3f);
        // A locked axis keeps the child where it was.
        EXPECT_NEAR(at.x, horizontal ? v.origin.x : v.origin.x + 120.0f, 1e-3f) << horizontal;
    }
}

TEST(GameCoreUtilsSnapTo, TweensAfterTheDelayThenCallsBack) {
    ScrollView v;
    bool done = false;
    // The tween lasts 0.5 s after a 0.25 s delay. Two steps of 0.25 s leave it under way, and
    // three more pass its end at 0.75 s.
    game::Utils::SnapTo(*v.scroller, *v.item, 0.5f, 0.25f, [&] { done = true; });
    v.e.Step(0.25f);
    v.e.Step(0.25f);
    EXPECT_FALSE(done);
    EXPECT_GT(v.InView(*v.item).y, v.origin.y - 700.0f);  // on its way
    for (int i = 0; i < 3; ++i) v.e.Step(0.25f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(v.InView(*v.item).y, v.origin.y, 1e-3f);
    EXPECT_NEAR(v.InView(*v.item).x, v.origin.x, 1e-3f);
}

TEST(GameCoreUtilsSnapTo, SnapToCentreShowsTheChildWholeAndKeepsTheViewCovered) {
    struct Case {
        float itemY;   // the item's place in the 2000-high content, from its centre
        bool centred;  // else it sits near an end, which meets the view's edge
    };
    // The content reaches 1000 from its centre and the view 300, so the content can shift by 700
    // before an edge shows. Items at 250 and -400 can be centred; one at 940 stops at 240, where
    // its top edge at 290 is still in view.
    const Case cases[] = {{250.0f, true}, {-400.0f, true}, {940.0f, false}, {-940.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemY);
        ScrollView v;
        v.scroller->set_horizontal(false);
        v.item->set_sizeDelta({100.0f, 100.0f});
        v.item->set_anchoredPosition({120.0f, c.itemY});
        bool done = false;
        game::Utils::SnapToCentre(*v.scroller, *v.item, 0.0f, 0.0f, [&] { done = true; });
        EXPECT_TRUE(done);
        const engine::Rect view = v.scroller->viewBounds();
        const engine::Rect content = v.scroller->contentBounds();
        const Vector3 at = v.InView(*v.item);
        // 50 is half the item's height, so its whole height is checked against the view.
        EXPECT_GE(at.y - 50.0f, view.yMin() - 1e-3f);
        EXPECT_LE(at.y + 50.0f, view.yMax() + 1e-3f);
        EXPECT_LE(content.yMin(), view.yMin() + 1e-3f) << "the content still covers the view";
        EXPECT_GE(content.yMax(), view.yMax() - 1e-3f) << "the content still covers the view";
        if (c.centred) {
            EXPECT_NEAR(at.y, view.center().y, 1e-3f);
        }
    }
}

}  // namespace
