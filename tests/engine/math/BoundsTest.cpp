/*
 * Checks rays and axis-aligned boxes against values worked out by hand. A Bounds is built from its
 * centre and full size, and the tests read it back as extents, minimum and maximum while it grows.
 * The later tests run tables of points, boxes and rays against one fixed box, covering touching,
 * grazing and inside cases.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

TEST(MathRay, DirectionIsAlwaysNormalized) {
    Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(Vector3(0, 0, 1), ray.direction());
    // The direction (0,0,5) is stored with length 1, so the argument is a true distance: z = 3 + 2
    // = 5. Negative distances go behind the origin.
    EXPECT_EQ(Vector3(1, 2, 5), ray.GetPoint(2));
    EXPECT_EQ(Vector3(1, 2, 2), ray.GetPoint(-1));
    ray.set_direction({3, 4, 0});
    EXPECT_EQ(Vector3(0.6f, 0.8f, 0), ray.direction());
    // (3,4,0) has length 5 and becomes (0.6,0.8,0); five units along it adds (3,4,0) to the
    // origin.
    EXPECT_EQ(Vector3(4, 6, 3), ray.GetPoint(5));
    ray.set_origin(Vector3::zero());
    EXPECT_EQ(Vector3(0.6f, 0.8f, 0), ray.GetPoint(1));
    EXPECT_EQ(Vector3::forward(), Ray().direction());
}

TEST(MathBounds, SizeMinMaxAndGrowth) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    // Extents are half the size, so the box runs from the centre minus (1,2,3) to the centre plus
    // (1,2,3).
    EXPECT_EQ(Vector3(1, 2, 3), b.extents());
    EXPECT_EQ(Vector3(0, 0, 0), b.min());
    EXPECT_EQ(Vector3(2, 4, 6), b.max());

    // Each axis grows on its own: x reaches down to -2 and z up to 10, while y = 1 already fits.
    // Naming the type selects the point overload over the one taking a box.
    b.Encapsulate(Vector3{-2, 1, 10});
    EXPECT_EQ(Vector3(-2, 0, 0), b.min());
    EXPECT_EQ(Vector3(2, 4, 10), b.max());
    // A point already inside changes nothing.
    b.Encapsulate(Vector3{0, 1, 1});
    EXPECT_EQ(Vector3(-2, 0, 0), b.min());

    b.Encapsulate(Bounds({5, 5, 5}, {2, 2, 2}));
    EXPECT_EQ(Vector3(-2, 0, 0), b.min());
    // The added box spans 4 to 6 on each axis, which raises x and y to 6 but leaves z at 10.
    EXPECT_EQ(Vector3(6, 6, 10), b.max());

    // The amount is added to the full size, so each face moves out by half of it, here 1.
    b.Expand(2);
    EXPECT_EQ(Vector3(-3, -1, -1), b.min());
    EXPECT_EQ(Vector3(10, 8, 12), b.size());

    b.SetMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Vector3(0.5f, 0.5f, 0.5f), b.center());
    EXPECT_TRUE(b == Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}));

    // Growing a default box from the origin keeps the origin in it.
    Bounds fromOrigin;
    // A default box is a single point at the origin, not an empty box, so it pulls the origin into
    // the result.
    fromOrigin.Encapsulate(Vector3{2, 2, 2});
    EXPECT_EQ(Vector3::zero(), fromOrigin.min());
}

TEST(MathBounds, ContainsClosestPointAndDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 point;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    };
    // Outside points are clamped per axis: (3,-3,0.5) goes to (1,-1,0.5), a squared distance of 4
    // + 4 = 8. Points inside are their own closest point.
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 0, 0}, 0},
        {{1, 1, 1}, true, {1, 1, 1}, 0},  // corners count as inside
        {{1.0001f, 0, 0}, false, {1, 0, 0}, 1e-8f},
        {{3, 0, 0}, false, {1, 0, 0}, 4},
        {{3, -3, 0.5f}, false, {1, -1, 0.5f}, 8},
        {{-0.5f, 0.25f, -9}, false, {-0.5f, 0.25f, -1}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqrDistance);
        EXPECT_EQ(c.inside, b.Contains(c.point));
        EXPECT_EQ(c.closest, b.ClosestPoint(c.point));
        EXPECT_NEAR(c.sqrDistance, b.SqrDistance(c.point), 1e-6f);
    }
}

TEST(MathBounds, Intersects) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool hit;
    };
    // The fixed box spans -1 to 1. The one centred at x = 2 starts exactly at 1 and still counts
    // as a hit, while 2.01 leaves a gap of 0.01.
    const Case cases[] = {
        {Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true}, {Bounds({2, 0, 0}, {2, 2, 2}), true},  // touching faces
        {Bounds({2.01f, 0, 0}, {2, 2, 2}), false},     {Bounds({0, 0, -3}, {1, 1, 1}), false},
        {Bounds({0, 0, 0}, {10, 0.1f, 0.1f}), true},  // passes through without a corner inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hit, a.Intersects(c.other));
        // The answer must not depend on which box asks.
        EXPECT_EQ(c.hit, c.other.Intersects(a));
    }
}

TEST(MathBounds, IntersectRay) {
    const Bounds b({0, 0, 5}, {2, 2, 2});  // z from 4 to 6
    struct Case {
        const char* what;
        Ray ray;
        bool hit;
        float distance;
    };
    // Distance is where the ray enters the box. The diagonal runs from (-3,-3) to (-1,-1), so 2 *
    // sqrt(2). From inside at z = 5.5 the entry face at z = 4 lies behind, giving -1.5, yet it is
    // a hit; a box wholly behind the ray is a miss.
    const Case cases[] = {
        {"straight on", Ray({0, 0, 0}, {0, 0, 1}), true, 4},
        {"from the side", Ray({-10, 0.5f, 5}, {1, 0, 0}), true, 9},
        {"diagonal", Ray({-3, -3, 5}, {1, 1, 0}), true, 2.82842712f},
        {"starting inside", Ray({0, 0, 5.5f}, {0, 0, 1}), true, -1.5f},
        {"box behind", Ray({0, 0, 0}, {0, 0, -1}), false, 0},
        {"parallel outside", Ray({0, 2, 0}, {0, 0, 1}), false, 0},
        {"passes beside", Ray({0, 0, 0}, {1, 0, 1}), false, 0},
        {"grazes an edge", Ray({1, -5, 5}, {0, 1, 0}), true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value no case can produce, so a miss that writes to the output is noticed.
        float distance = -99;
        EXPECT_EQ(c.hit, b.IntersectRay(c.ray, distance));
        EXPECT_EQ(c.hit, b.IntersectRay(c.ray));
        if (c.hit) {
            EXPECT_NEAR(c.distance, distance, 1e-4f);
        } else {
            EXPECT_EQ(-99.0f, distance);
        }
    }
}

}  // namespace
}  // namespace engine
