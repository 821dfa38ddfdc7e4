/*
 * Checks the quads and texture coordinates that Image produces for its filled, sliced,
 * aspect-keeping and rotated or mirrored forms. The drawing tests place one image at the centre of
 * a 1080 x 1920 screen, change its settings, call Draw() and read the overlay list of the frame it
 * returns. Settings carry over from one Draw() to the next within a test, so the order of the
 * steps matters. The clamp test and the sweep test use no fixture and draw nothing: the sweep test
 * compares the static radial functions with each other in a unit square.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Image;
using engine::QuadDraw;
using engine::Rect;
using engine::Sprite;
using engine::Texture;
using engine::Vector2;
using engine::Vector4;
using uitest::UiTest;

// Reads each value back through the getter: 1.5 becomes 1 and -0.25 becomes 0, while the two
// limits and 0.3 come back unchanged.
TEST(UiImage, FillAmountIsClampedWhenSet) {
    engine::Engine e;
    e.Subsystem<engine::UISystem>();
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(e, "c");
    Image& img = engine::UIBuilder::CreateImage(canvas.transform(), "img");
    const struct {
        float set, read;
    } cases[] = {{1.5f, 1.0f}, {-0.25f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        img.set_fillAmount(c.set);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.read) << c.set;
    }
}

// One row of the linear fill table: the settings to apply and the single quad they must give.
struct LinearFillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    float fill;
    Rect screen;  // of the 400 x 200 image centred on a 1080 x 1920 screen
    // Position and size as fractions of the whole texture, not of the sprite: {0.25, 0, 0.125, 1}
    // spans u from 0.25 to 0.375.
    Rect uv;
};

// The image covers x 340..740 and y 860..1060, and its sprite covers u 0.25..0.75. A quarter fill
// from the right therefore keeps the last 100 units, x 640..740, and the last quarter of the
// sprite, u 0.625..0.75. Position and texture must be cut by the same share, or the picture would
// be squeezed instead of cropped.
TEST_F(UiTest, UiImageLinearFillsCutTheRectAndTheTexture) {
    auto tex = std::make_shared<Texture>(64, 32);
    auto sprite = Sprite::Create(tex, Rect(16, 0, 32, 32));  // the middle half of the texture
    const LinearFillCase cases[] = {
        {"left", Image::FillMethod::Horizontal, Image::Left, 0.25f, {340, 860, 100, 200}, {0.25f, 0, 0.125f, 1}},
        {"right", Image::FillMethod::Horizontal, Image::Right, 0.25f, {640, 860, 100, 200}, {0.625f, 0, 0.125f, 1}},
        {"bottom", Image::FillMethod::Vertical, Image::Bottom, 0.5f, {340, 860, 400, 100}, {0.25f, 0, 0.5f, 0.5f}},
        {"top", Image::FillMethod::Vertical, Image::Top, 0.5f, {340, 960, 400, 100}, {0.25f, 0.5f, 0.5f, 0.5f}},
    };
    engine::Canvas& canvas = MakeCanvas("c");
    Image& img = MakeImage(canvas.transform(), "img", {0, 0}, {400, 200});
    img.set_sprite(sprite);
    img.set_type(Image::Type::Filled);
    for (const LinearFillCase& c : cases) {
        img.set_fillMethod(c.method);
        img.set_fillOrigin(c.origin);
        img.set_fillAmount(c.fill);
        const engine::FrameDrawList f = Draw();
        ASSERT_EQ(f.overlay.size(), 1u) << c.name;
        const QuadDraw& q = f.overlay[0];
        EXPECT_FALSE(q.useCorners);
        EXPECT_NEAR(q.x0, c.screen.xMin(), 0.05f) << c.name;
        EXPECT_NEAR(q.x1, c.screen.xMax(), 0.05f) << c.name;
        EXPECT_NEAR(q.y0, c.screen.yMin(), 0.05f) << c.name;
        EXPECT_NEAR(q.y1, c.screen.yMax(), 0.05f) << c.name;
        EXPECT_NEAR(q.u0, c.uv.xMin(), 1e-5f) << c.name;
        EXPECT_NEAR(q.u1, c.uv.xMax(), 1e-5f) << c.name;
        EXPECT_NEAR(q.v0, c.uv.yMin(), 1e-5f) << c.name;
        EXPECT_NEAR(q.v1, c.uv.yMax(), 1e-5f) << c.name;
        EXPECT_EQ(q.texture, tex);
    }
    // An empty fill must give no quad at all, rather than one of zero width.
    img.set_fillAmount(0.0f);
    EXPECT_TRUE(Draw().overlay.empty());
}

// Whether `p` lies in the triangle (a, b, c), edges included.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Cross product of the vectors from o to u and from o to v; its sign tells on which side of
    // the line o-u the point v lies.
    auto side = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool neg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
    const bool pos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
    // Only a mix of signs means outside, so the test works for triangles wound either way. The
    // 1e-6 tolerance counts points on an edge as inside.
    return !(neg && pos);
}

// Compares three things for each case: one point that must be filled and one that must not, then
// the triangles against RadialCovers all the way round, then the winding of the triangles.
TEST(UiImage, RadialFillSweepsFromItsOriginInItsDirection) {
    // Points on a circle around the centre, by clock position.
    const auto at = [](float degrees) {
        // Angles are mathematical: 0 is 3 o'clock and they grow counter-clockwise, so the bottom
        // is 270. A clockwise quarter from the bottom runs from 270 down to 180, which takes in
        // 190 but not 350.
        const float r = degrees * 3.14159265f / 180.0f;
        return Vector2{0.5f + 0.4f * std::cos(r), 0.5f + 0.4f * std::sin(r)};
    };
    const struct {
        const char* name;
        float fill;
        int origin;
        bool clockwise;
        float inside;   // math angle of a point that must be filled
        float outside;  // and of one that must not
    } cases[] = {
        {"bottom, clockwise, a quarter reaches 9 o'clock", 0.25f, Image::Radial360Bottom, true, 190.0f, 350.0f},
        {"bottom, counter-clockwise, a quarter reaches 3 o'clock", 0.25f, Image::Radial360Bottom, false, 350.0f,
         190.0f},
        {"top, clockwise: 12 to 3 first", 0.25f, Image::Radial360Top, true, 10.0f, 170.0f},
        {"right, clockwise, half: the lower half", 0.5f, Image::Radial360Right, true, 270.0f, 90.0f},
        {"left, counter-clockwise, an eighth", 0.125f, Image::Radial360Left, false, 200.0f, 160.0f},
        {"almost full leaves a sliver before the origin", 0.97f, Image::Radial360Bottom, true, 0.0f, 272.0f},
    };
    // In the 0.97 case the sweep is 349.2 degrees, clockwise from 270 round to 280.8. The gap left
    // is 270..280.8, which is why 272 must stay empty.
    for (const auto& c : cases) {
        EXPECT_TRUE(Image::RadialCovers(at(c.inside), c.fill, c.origin, c.clockwise)) << c.name;
        EXPECT_FALSE(Image::RadialCovers(at(c.outside), c.fill, c.origin, c.clockwise)) << c.name;
        // The triangles drawn for an untextured image cover the same points.
        const auto pieces = Image::RadialPieces(c.fill, c.origin, c.clockwise);
        int checked = 0;
        for (int i = 0; i < 720; ++i) {
            // The quarter-degree offset keeps the samples off the multiples of 45 where edges and
            // corners lie, so rounding on a shared border cannot decide the result.
            const float deg = static_cast<float>(i) * 0.5f + 0.25f;
            const Vector2 p = at(deg);
            bool inPieces = false;
            for (const auto& q : pieces) inPieces = inPieces || InTriangle(p, q[0], q[1], q[2]);
            const bool covered = Image::RadialCovers(p, c.fill, c.origin, c.clockwise);
            EXPECT_EQ(inPieces, covered) << c.name << " at " << deg;
            ++checked;
            // One mismatch is enough; stopping here avoids a message for each of the remaining
            // samples.
            if (inPieces != covered) break;
        }
        EXPECT_EQ(checked, 720);
        for (const auto& q : pieces) {
            // Twice the signed area, positive for counter-clockwise corners. The winding must hold
            // for clockwise fills too, and zero is let through.
            const float area = (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[1].y - q[0].y) * (q[2].x - q[0].x);
            EXPECT_GE(area, 0.0f) << c.name << ": pieces wind counter-clockwise";
        }
    }
    EXPECT_TRUE(Image::RadialPieces(0.0f, 0, true).empty());
    // The start, the four corners and the return to the start are six outline points, which make
    // five triangles around the centre.
    EXPECT_EQ(Image::RadialPieces(1.0f, 0, true).size(), 5u);  // start, four corners, back to start
    // A quarter from a square's edge midpoint to the next corner and on is not a quarter of the area:
    // the angle, not the area, follows the fill amount (0.125 ends exactly in a corner).
    const auto eighth = Image::RadialPieces(0.125f, Image::Radial360Bottom, true);
    // A second piece here would be an empty sliver beyond the corner.
    ASSERT_EQ(eighth.size(), 1u);
    // The corners are the centre (0.5, 0.5), the bottom midpoint (0.5, 0) and the corner (0, 0).
    // Summing x makes the check independent of the order in which they are listed.
    EXPECT_NEAR(eighth[0][0].x + eighth[0][1].x + eighth[0][2].x, 0.5f + 0.5f + 0.0f, 1e-5f);
}

// Origin and direction are not set, so the expected shapes rest on the defaults, bottom and
// clockwise. A fill of 0.3 is 108 degrees, from 270 past the corner at 225 to 162.
TEST_F(UiTest, UiImageRadialFillDrawsWedgesOrAMaskedSprite) {
    engine::Canvas& canvas = MakeCanvas("c");
    Image& plain = MakeImage(canvas.transform(), "plain", {0, 0}, {200, 200});
    plain.set_type(Image::Type::Filled);
    plain.set_fillMethod(Image::FillMethod::Radial360);
    plain.set_fillAmount(0.3f);
    engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 2u);  // bottom to the 7:30 corner, then on to past 9 o'clock
    for (const QuadDraw& q : f.overlay) {
        EXPECT_TRUE(q.useCorners);
        EXPECT_EQ(q.texture, nullptr);
        EXPECT_NEAR(q.cx[0], 540, 0.05f);  // every wedge starts at the centre
        EXPECT_NEAR(q.cy[0], 960, 0.05f);
    }

    // A textured sprite is cut by a mask of its own, drawn as one quad.
    plain.set_sprite(ui.sprites().Circle(64));
    f = Draw();
    ASSERT_EQ(f.overlay.size(), 1u);
    ASSERT_TRUE(plain.fillMask());
    EXPECT_EQ(f.overlay[0].texture, plain.fillMask());
    // This reference is read again after the fill amount changes, so the last check relies on the
    // mask being repainted in place.
    const Texture& mask = *plain.fillMask();
    // Takes fractions of the mask with v counted from the bottom. Both must stay below 1, since 1
    // would index one past the last pixel.
    const auto alphaAt = [&](float u, float v) {
        return mask.GetPixel(static_cast<int>(u * mask.width()), static_cast<int>(v * mask.height())).a;
    };
    EXPECT_GT(alphaAt(0.3f, 0.2f), 0.9f);   // just clockwise of the bottom
    EXPECT_LT(alphaAt(0.7f, 0.2f), 0.1f);   // just counter-clockwise of it
    EXPECT_GT(alphaAt(0.15f, 0.5f), 0.9f);  // 9 o'clock
    EXPECT_LT(alphaAt(0.5f, 0.85f), 0.1f);  // 12 o'clock
    const auto version = mask.version();
    Draw();
    EXPECT_EQ(plain.fillMask()->version(), version);  // unchanged fill: the mask is kept
    // 0.6 is 216 degrees, so the sweep now passes 12 o'clock, which lies 180 degrees from the
    // bottom.
    plain.set_fillAmount(0.6f);
    Draw();
    EXPECT_GT(alphaAt(0.5f, 0.85f), 0.9f);
}

// The 10 pixel borders of a 40 pixel texture end at u 0.25 and 0.75. On a 300 x 100 image the
// corners stay 10 x 10 and the middle takes the rest, 280 x 80. The indices rely on the draw
// order: 0 is the bottom left piece and 4 the middle.
TEST_F(UiTest, UiImageSlicedKeepsTheBorderUnstretched) {
    auto tex = std::make_shared<Texture>(40, 40);
    auto sprite = Sprite::Create(tex, Vector4(10, 10, 10, 10));
    engine::Canvas& canvas = MakeCanvas("c");
    Image& img = MakeImage(canvas.transform(), "img", {0, 0}, {300, 100});
    img.set_sprite(sprite);
    img.set_type(Image::Type::Sliced);
    engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 9u);
    const QuadDraw& bottomLeft = f.overlay[0];
    EXPECT_NEAR(bottomLeft.x1 - bottomLeft.x0, 10, 0.05f);
    EXPECT_NEAR(bottomLeft.y1 - bottomLeft.y0, 10, 0.05f);
    EXPECT_NEAR(bottomLeft.u1, 0.25f, 1e-5f);
    const QuadDraw& middle = f.overlay[4];
    EXPECT_NEAR(middle.x1 - middle.x0, 280, 0.05f);
    EXPECT_NEAR(middle.y1 - middle.y0, 80, 0.05f);
    EXPECT_NEAR(middle.u0, 0.25f, 1e-5f);
    EXPECT_NEAR(middle.u1, 0.75f, 1e-5f);
    img.set_fillCenter(false);
    EXPECT_EQ(Draw().overlay.size(), 8u);
    // Smaller than its borders: they shrink together.
    img.set_fillCenter(true);
    // Two borders of 10 need 20 units but only 10 are there, so each is scaled by a half to 5.
    img.rectTransform()->set_sizeDelta({10, 100});
    f = Draw();
    ASSERT_FALSE(f.overlay.empty());
    EXPECT_NEAR(f.overlay[0].x1 - f.overlay[0].x0, 5, 0.05f);
}

// A 100 x 50 sprite is twice as wide as high, so in a 400 x 400 rect it is drawn 400 x 200,
// centred on y 960. The rect itself keeps its size until SetNativeSize() makes it one unit per
// texture pixel.
TEST_F(UiTest, UiImageKeepsTheSpriteRatioAndNativeSize) {
    auto tex = std::make_shared<Texture>(100, 50);
    engine::Canvas& canvas = MakeCanvas("c");
    Image& img = MakeImage(canvas.transform(), "img", {0, 0}, {400, 400});
    img.set_sprite(Sprite::Create(tex));
    img.set_preserveAspect(true);
    engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 1u);
    EXPECT_NEAR(f.overlay[0].x1 - f.overlay[0].x0, 400, 0.05f);
    EXPECT_NEAR(f.overlay[0].y1 - f.overlay[0].y0, 200, 0.05f);
    EXPECT_NEAR((f.overlay[0].y0 + f.overlay[0].y1) * 0.5f, 960, 0.05f);
    img.SetNativeSize();
    EXPECT_NEAR(img.rectTransform()->size().x, 100, 1e-3f);
    EXPECT_NEAR(img.rectTransform()->size().y, 50, 1e-3f);
    EXPECT_FLOAT_EQ(img.preferredWidth(), 100);
}

TEST_F(UiTest, UiImageRotatedDrawsCornersAndMirroredFlipsTheTexture) {
    engine::Canvas& canvas = MakeCanvas("c");
    Image& img = MakeImage(canvas.transform(), "img", {0, 0}, {200, 100});
    img.transform().set_localEulerAngles({0, 0, 90});
    engine::FrameDrawList f = Draw();
    ASSERT_EQ(f.overlay.size(), 1u);
    ASSERT_TRUE(f.overlay[0].useCorners);
    // The corner at (-100, -50) from the centre turns to (50, -100), which is (590, 860) on
    // screen.
    EXPECT_NEAR(f.overlay[0].cx[0], 590, 0.05f);  // bottom-left corner turned a quarter
    EXPECT_NEAR(f.overlay[0].cy[0], 860, 0.05f);
    // The rotation is undone first so that the mirrored image is axis-aligned again and can be
    // drawn without corners.
    img.transform().set_localEulerAngles({0, 0, 0});
    img.transform().set_localScale({-1, 1, 1});
    f = Draw();
    ASSERT_EQ(f.overlay.size(), 1u);
    EXPECT_FALSE(f.overlay[0].useCorners);
    // Mirroring keeps x0 below x1 and swaps u0 and u1 instead.
    EXPECT_LT(f.overlay[0].x0, f.overlay[0].x1);
    EXPECT_FLOAT_EQ(f.overlay[0].u0, 1.0f);
    EXPECT_FLOAT_EQ(f.overlay[0].u1, 0.0f);
}

}  // namespace
