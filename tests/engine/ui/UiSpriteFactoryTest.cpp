#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpritePainter.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::SpriteFactory;
using engine::SpritePainter;
using engine::Texture;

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
    for (int i = 0; i <= static_cast<int>(SpriteFactory::Icon::Arrow); ++i) {
        const auto icon = static_cast<SpriteFactory::Icon>(i);
        const auto sprite = f.IconSprite(icon, 64);
        ASSERT_TRUE(sprite && sprite->texture()) << SpriteFactory::IconName(icon);
        EXPECT_EQ(sprite->texture()->width(), 64);
        const Coverage c = Measure(*sprite->texture());
        const int total = 64 * 64;
        EXPECT_GT(c.opaque, total / 40) << SpriteFactory::IconName(icon) << ": draws something solid";
        EXPECT_GT(c.partial, 20) << SpriteFactory::IconName(icon) << ": soft edges";
        EXPECT_GT(c.clear, total / 10) << SpriteFactory::IconName(icon) << ": not a filled square";
        // Made once, then shared.
        EXPECT_EQ(f.IconSprite(icon, 64), sprite);
    }
    EXPECT_NE(f.IconSprite(SpriteFactory::Icon::Coin, 64), f.IconSprite(SpriteFactory::Icon::Coin, 128));
}

TEST(UiSprites, ShapesForPanelsAndBadges) {
    SpriteFactory f;
    const auto rr = f.RoundedRect(20);
    ASSERT_TRUE(rr->hasBorder());
    EXPECT_FLOAT_EQ(rr->border().x, 23.0f);
    const Texture& t = *rr->texture();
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
    p.Circle({20, 20}, 10.5f, Color(1, 0, 0, 1));
    // A pixel whose centre sits on the edge is half covered; one just inside, almost fully.
    EXPECT_NEAR(p.Pixel(30, 19).a, 0.5f, 0.05f);
    EXPECT_GT(p.Pixel(29, 19).a, 0.99f);
    EXPECT_FLOAT_EQ(p.Pixel(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(p.Pixel(35, 35).a, 0.0f);
    p.Circle({20, 20}, 4, Color(1, 1, 1, 1), SpritePainter::Mode::Erase);
    EXPECT_FLOAT_EQ(p.Pixel(20, 20).a, 0.0f);
    // Half-transparent paint over red blends.
    p.Polygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, Color(0, 0, 1, 0.5f));
    const Color c = p.Pixel(20, 27);
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 1.0f, 1e-5f);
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
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(first->texture()->width(), 64);
    EXPECT_GT(first->texture()->GetPixel(32, 32).r, 0.99f);
    EXPECT_LT(first->texture()->GetPixel(1, 1).a, 0.05f);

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

}  // namespace
