/*
 * Draws shapes, icons and the tests' own pictures, then reads pixels back and checks alpha and
 * colour, so no reference images are needed. SpriteFactory hands out shared sprites, while
 * SpritePainter collects strokes in pixel coordinates and Finish turns them into a texture.
 * Painting waits until something reads the pixels, so most checks on a texture also set off the
 * painting. Coverage is compared with distance formulas written separately here, which have to
 * match the strokes beside them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpritePainter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::SpriteFactory;
using engine::SpritePainter;
using engine::Texture;
using engine::Vector2;

struct Coverage {
    int opaque = 0;   // alpha above 0.95
    int partial = 0;  // an antialiased edge
    int clear = 0;
};

Coverage Measure(const Texture& t) {
    Coverage c;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const float a = t.GetPixel(x, y).a;
            if (a > 0.95f)
                ++c.opaque;
            else if (a > 0.02f)
                ++c.partial;
            else
                ++c.clear;
        }
    return c;
}

TEST(UiSprites, EveryIconIsASmallAntialiasedPicture) {
    SpriteFactory f;
    // Casting 0 up to Arrow relies on the icons being numbered without gaps; an icon with a higher
    // value than Arrow is not visited.
    for (int i = 0; i <= static_cast<int>(SpriteFactory::Icon::Arrow); ++i) {
        const auto icon = static_cast<SpriteFactory::Icon>(i);
        const auto sprite = f.IconSprite(icon, 64);
        ASSERT_TRUE(sprite && sprite->texture()) << SpriteFactory::IconName(icon);
        EXPECT_EQ(sprite->texture()->width(), 64);
        const Coverage c = Measure(*sprite->texture());
        const int total = 64 * 64;
        // Of the 4096 pixels more than 102 must be solid and, further down, more than 409 empty:
        // loose limits that leave room to redraw an icon.
        EXPECT_GT(c.opaque, total / 40) << SpriteFactory::IconName(icon) << ": draws something solid";
        EXPECT_GT(c.partial, 20) << SpriteFactory::IconName(icon) << ": soft edges";
        EXPECT_GT(c.clear, total / 10) << SpriteFactory::IconName(icon) << ": not a filled square";
        // Made once, then shared.
        EXPECT_EQ(f.IconSprite(icon, 64), sprite);
    }
    // The same icon in two sizes is two sprites; a lookup by icon alone would return the 64-pixel
    // one for both.
    EXPECT_NE(f.IconSprite(SpriteFactory::Icon::Coin, 64), f.IconSprite(SpriteFactory::Icon::Coin, 128));
}

TEST(UiSprites, ShapesForPanelsAndBadges) {
    SpriteFactory f;
    const auto rr = f.RoundedRect(20);
    ASSERT_TRUE(rr->hasBorder());
    EXPECT_FLOAT_EQ(rr->border().x, 23.0f);
    const Texture& t = *rr->texture();
    // Pixel (1, 1) lies outside the curve, while (1, half the height) below lies on the straight
    // side. Together they tell a round corner from an empty margin.
    EXPECT_LT(t.GetPixel(1, 1).a, 0.05f);  // the corner is cut round
    EXPECT_GT(t.GetPixel(t.width() / 2, t.height() / 2).a, 0.99f);
    EXPECT_GT(t.GetPixel(1, t.height() / 2).a, 0.4f);              // the straight edge reaches the side
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).r, 1.0f);  // white, to be tinted

    const auto ring = f.Ring(100, 0.1f);
    EXPECT_LT(ring->texture()->GetPixel(50, 50).a, 0.05f);  // hollow
    EXPECT_GT(ring->texture()->GetPixel(50, 5).a, 0.9f);    // on the band
    const auto circle = f.Circle(100);
    EXPECT_GT(circle->texture()->GetPixel(50, 50).a, 0.99f);
    EXPECT_LT(circle->texture()->GetPixel(3, 3).a, 0.05f);
    const auto outline = f.RoundedRectOutline(20, 4);
    EXPECT_LT(outline->texture()->GetPixel(outline->texture()->width() / 2, outline->texture()->height() / 2).a, 0.05f);
    EXPECT_EQ(f.White(), f.White());
}

TEST(UiSprites, PainterEdgesAreAntialiasedAndEraseCuts) {
    SpritePainter p(40, 40);
    // Pixel (30, 19) has its centre at (30.5, 19.5), 10.51 from the circle's centre, so its
    // coverage is 0.5 - 0.01 = 0.49. Pixel (29, 19) is 9.51 away, almost a whole pixel inside, and
    // clamps to 1.
    p.Circle({20, 20}, 10.5f, Color(1, 0, 0, 1));
    // A pixel whose centre sits on the edge is half covered; one just inside, almost fully.
    EXPECT_NEAR(p.Pixel(30, 19).a, 0.5f, 0.05f);
    EXPECT_GT(p.Pixel(29, 19).a, 0.99f);
    EXPECT_FLOAT_EQ(p.Pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(35, 35).a, 0.0f);
    // The hole of radius 4 has to stay clear of pixel (20, 27), about 7.5 from the centre, which
    // must still be full red for the blend below.
    p.Circle({20, 20}, 4, Color(1, 1, 1, 1), SpritePainter::Mode::Erase);
    EXPECT_FLOAT_EQ(p.Pixel(20, 20).a, 0.0f);
    // Half-transparent paint over red blends.
    p.Polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, Color(0, 0, 1, 0.5f));
    // Half blue over opaque red gives red 1 * 0.5 = 0.5, blue 0.5 and alpha 0.5 + 1 * 0.5 = 1.
    const Color c = p.Pixel(20, 27);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 1.0f, 1e-5f);
    // Inside is negative. The long side is the line x + y = 10: (2, 2) sums to 4 and is inside,
    // (8, 8) sums to 16 and is outside.
    EXPECT_LT(SpritePainter::PolygonDistance({{0, 0}, {10, 0}, {0, 10}}, {2, 2}), 0.0f);
    EXPECT_GT(SpritePainter::PolygonDistance({{0, 0}, {10, 0}, {0, 10}}, {8, 8}), 0.0f);
    const auto tex = p.Finish("t");
    EXPECT_EQ(tex->width(), 40);
    EXPECT_NEAR(tex->GetPixel(20, 27).a, 1.0f, 1e-5f);
}

// A picture of the caller's own is painted once per name and size; a panel built again
// gets the same sprite without painting.
TEST(UiSprites, PaintedPicturesArePaintedOncePerNameAndSize) {
    SpriteFactory f;
    int paints = 0;
    auto disc = [&paints](SpritePainter& p) {
        ++paints;
        p.Circle({p.width() * 0.5f, p.height() * 0.5f}, p.width() * 0.4f, Color(1, 0, 0, 1));
    };
    const auto first = f.Painted("disc", 64, 64, disc);
    EXPECT_EQ(f.Painted("disc", 64, 64, disc), first);
    // No pixel has been read yet, so this also shows that the callback runs inside Painted; only
    // the filling of pixels is left for later.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(first->texture()->width(), 64);
    EXPECT_GT(first->texture()->GetPixel(32, 32).r, 0.99f);
    EXPECT_LT(first->texture()->GetPixel(1, 1).a, 0.05f);

    // First the same name in another size, then another name in the same size, so each half of the
    // key is changed alone.
    const struct {
        const char* name;
        int size;
    } others[] = {{"disc", 32}, {"other", 64}};
    for (const auto& o : others) {
        SCOPED_TRACE(o.name);
        const auto made = f.Painted(o.name, o.size, o.size, disc);
        EXPECT_NE(made, first);
        EXPECT_EQ(made->texture()->width(), o.size);
    }
    EXPECT_EQ(paints, 3);
}

// Every pixel's coverage is half a pixel minus its centre's signed distance to the
// shape's edge, clamped to 0..1, worked out here in doubles for each kind of shape.
TEST(UiSprites, PainterCoverageFollowsTheDistanceToTheEdge) {
    using Distance = std::function<double(double, double)>;
    // Distance from a point to the nearest point of a segment. t is the position along it, held to
    // 0..1 so that points past an end measure to that end, which gives strokes round caps. With
    // both ends equal len2 is 0, and t is set to 0 instead of 0 / 0.
    const auto segment = [](double px, double py, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        return std::hypot(px - (ax + dx * t), py - (ay + dy * t));
    };
    const std::vector<Vector2> arrow = {{20, 60}, {44, 60}, {44, 30}, {58, 30}, {32, 4}, {6, 30}, {20, 30}};
    const auto polygon = [segment](const std::vector<Vector2>& pts, double px, double py) {
        double best = 1e9;
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[j], b = pts[i];
            best = std::min(best, segment(px, py, a.x, a.y, b.x, b.y));
            // Even-odd test: every edge crossing the point's horizontal line to its right flips
            // inside, whichever way round the points run. An edge with both ends on one side, a
            // level one included, fails the first comparison, so the division never sees a.y - b.y
            // as zero.
            if ((b.y > py) != (a.y > py) && px < (a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x) inside = !inside;
        }
        return inside ? -best : best;
    };
    // Each case pairs a stroke with a formula for the same shape, negative inside; a number
    // changed in paint must be changed in distance too.
    struct Case {
        const char* shape;
        std::function<void(SpritePainter&)> paint;
        Distance distance;
    };
    const Color white(1, 1, 1, 1);
    const Case cases[] = {
        {"circle",
         [&](SpritePainter& p) {
             p.Circle({31.3f, 30.8f}, 22.6f, white);
         },
         [](double x, double y) { return std::hypot(x - 31.3, y - 30.8) - 22.6; }},
        {"small circle",
         [&](SpritePainter& p) {
             p.Circle({10, 10}, 1.2f, white);
         },
         [](double x, double y) { return std::hypot(x - 10, y - 10) - 1.2; }},
        {"ring",
         [&](SpritePainter& p) {
             // The radius runs to the middle of the band, so a width of 7.4 reaches 3.7 to either
             // side of 20.
             p.Ring({32, 32}, 20, 7.4f, white);
         },
         [](double x, double y) { return std::abs(std::hypot(x - 32, y - 32) - 20) - 3.7; }},
        {"thin ring",
         [&](SpritePainter& p) {
             p.Ring({30, 33}, 25.5f, 1.0f, white);
         },
         [](double x, double y) { return std::abs(std::hypot(x - 30, y - 33) - 25.5) - 0.5; }},
        {"rounded box", [&](SpritePainter& p) { p.RoundedBox(Rect(6.5f, 10, 50, 40), 9, white); },
         [](double x, double y) {
             // The box has its centre at (31.5, 30) and half sizes 25 and 20; less the radius 9
             // that leaves a core of 16 by 11.
             const double qx = std::abs(x - 31.5) - 16, qy = std::abs(y - 30) - 11;
             // The first term is the distance outside that core, the second the negative depth
             // within it; at most one of them is not zero.
             return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 9;
         }},
        {"diagonal stroke",
         [&](SpritePainter& p) {
             p.Segment({4, 8}, {60, 50}, 6.6f, white);
         },
         [segment](double x, double y) { return segment(x, y, 4, 8, 60, 50) - 3.3; }},
        {"dot stroke",
         [&](SpritePainter& p) {
             p.Segment({30, 30}, {30, 30}, 9, white);
         },
         [segment](double x, double y) { return segment(x, y, 30, 30, 30, 30) - 4.5; }},
        {"concave polygon", [&](SpritePainter& p) { p.Polygon(arrow, white); },
         [&](double x, double y) { return polygon(arrow, x, y); }},
        {"polygon the other way round",
         [&](SpritePainter& p) { p.Polygon(std::vector<Vector2>(arrow.rbegin(), arrow.rend()), white); },
         [&](double x, double y) { return polygon(arrow, x, y); }},
        {"shape of its own",
         [&](SpritePainter& p) {
             // This sum is not a true distance: straight across an edge it grows by 1.41 a pixel.
             // The painter has to use the value as given, which makes the soft edge about 0.7
             // pixel wide.
             p.Shape(
                 Rect(0, 0, 64, 64), [](Vector2 q) { return std::abs(q.x - 32.0f) + std::abs(q.y - 32.0f) - 20.0f; },
                 white);
         },
         [](double x, double y) { return std::abs(x - 32) + std::abs(y - 32) - 20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        SpritePainter painter(64, 64);
        c.paint(painter);
        const std::shared_ptr<Texture> tex = painter.Finish(c.shape);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double want = std::clamp(0.5 - c.distance(x + 0.5, y + 0.5), 0.0, 1.0);
                // One and a half steps of 1/255, about 0.006, leave room for rounding to eight
                // bits but not for an edge that is off by a hundredth of a pixel.
                if (std::abs(tex->GetPixel(x, y).a - want) > 1.5 / 255.0) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A finished picture is painted the first time anything reads it, once, and comes
// out the same as the painter would have shown it read straight away.
TEST(UiSprites, APictureIsPaintedWhenFirstRead) {
    const auto paint = [](SpritePainter& p) {
        p.Circle({20, 20}, 15, Color(0.9f, 0.3f, 0.1f, 1));
        p.Ring({20, 20}, 10, 3, Color(0.1f, 0.2f, 0.9f, 0.5f));
        p.Circle({20, 20}, 4, Color(1, 1, 1, 1), SpritePainter::Mode::Erase);
    };
    SpritePainter read(40, 40);
    paint(read);
    read.Pixel(0, 0);  // painted on the painter, before it is finished
    const std::shared_ptr<Texture> now = read.Finish("now");
    EXPECT_TRUE(now->painted());

    SpritePainter later(40, 40);
    paint(later);
    const std::shared_ptr<Texture> tex = later.Finish("later");
    EXPECT_FALSE(tex->painted());
    EXPECT_EQ(tex->width(), 40);
    // Taken before the first read, so that the comparison below spans the moment of painting.
    const unsigned long long version = tex->version();
    EXPECT_EQ(tex->pixels(), now->pixels());
    EXPECT_TRUE(tex->painted());
    EXPECT_EQ(tex->version(), version);  // being painted is not a change a backend must upload again

    // Strokes added after a read land on top of what was read.
    SpritePainter more(40, 40);
    more.Circle({20, 20}, 15, Color(1, 0, 0, 1));
    EXPECT_NEAR(more.Pixel(20, 20).r, 1.0f, 1e-5f);
    more.Circle({20, 20}, 5, Color(0, 0, 1, 1));
    EXPECT_NEAR(more.Pixel(20, 20).b, 1.0f, 1e-5f);
    EXPECT_NEAR(more.Finish("more")->GetPixel(20, 20).b, 1.0f, 1e-5f);

    // The factory's pictures wait for a reader too, whichever way it reads.
    SpriteFactory f;
    const std::vector<std::function<void(const Texture&)>> readers = {
        [](const Texture& t) { t.GetPixel(0, 0); },
        [](const Texture& t) { (void)t.pixels(); },
        [](const Texture& t) { (void)t.storedPixels(); },
    };
    for (std::size_t i = 0; i < readers.size(); ++i) {
        // Sizes 32, 33 and 34: sprites are shared by size, so a repeated one would bring back a
        // texture the previous reader had already painted.
        const int size = 32 + static_cast<int>(i);  // a fresh picture for each reader
        const auto coin = f.IconSprite(SpriteFactory::Icon::Coin, size);
        EXPECT_FALSE(coin->texture()->painted());
        readers[i](*coin->texture());
        EXPECT_TRUE(coin->texture()->painted());
        EXPECT_GT(coin->texture()->GetPixel(size / 2, size / 2).a, 0.99f);
    }
}

}  // namespace
