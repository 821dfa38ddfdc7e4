/*
 * Checks that Utils::SnapTo scrolls the content until the chosen child sits where the content's
 * origin was, on the axes the scroller may move. ScrollView builds the view, content and item from
 * parent to child and notes that origin before anything scrolls. The tests then measure in the
 * view's own space, once with no duration and once over several frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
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
        // No limits on movement, so nothing pulls the content back from where SnapTo puts it.
        scroller->set_movementType(engine::ScrollRect::MovementType::Unrestricted);
        engine::GameObject& c = e.CreateGameObject("content", &view.transform());
        content = &c.AddComponent<RectTransform>();
        content->set_sizeDelta({400, 2000});
        engine::GameObject& i = e.CreateGameObject("item", &c.transform());
        item = &i.AddComponent<RectTransform>();
        // Off the origin on both axes, so a move along either one shows.
        item->set_anchoredPosition({120, -700});
        scroller->set_content(content);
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
        // With no duration and no delay, the move and the callback are both done before the call
        // returns.
        game::Utils::SnapTo(*v.scroller, *v.item, 0.0f, 0.0f, [&] { done = true; });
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
    // Delay and tween take 0.75 seconds together: after two steps, at 0.5, the item has left its
    // start but not arrived; three more reach 1.25, past the end.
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

}  // namespace
