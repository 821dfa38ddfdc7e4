/*
 * Exercises the Color value type: construction, component-wise arithmetic, interpolation and the
 * named colours. Components are plain floats that may leave 0 to 1, and alpha takes part in the
 * arithmetic like the other three. Whole colours are compared with Color's own operators, which
 * allow a small tolerance, while single components are compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"

namespace engine {
namespace {

TEST(MathColor, ThreeValuesAreOpaqueAndNothingIsClamped) {
    const Color c{0.2f, 0.4f, 0.6f};
    EXPECT_EQ(1.0f, c.a);
    EXPECT_EQ(0.0f, Color().a);

    const Color bright{2.5f, -0.5f, 1.0f, 3.0f};
    EXPECT_EQ(2.5f, bright.r);
    EXPECT_EQ(-0.5f, bright.g);
    EXPECT_EQ(3.0f, bright.a);
    const Color sum = Color::white() + Color::white();
    EXPECT_EQ(2.0f, sum.r);
    EXPECT_EQ(2.0f, sum.a);
    const Color diff = Color::black() - Color::white();
    EXPECT_EQ(-1.0f, diff.r);
    // Alpha is subtracted too: black and white both have alpha 1, so the difference has alpha 0.
    EXPECT_EQ(0.0f, diff.a);
    EXPECT_EQ(Color(4, 4, 4, 4), Color::white() * 4.0f);
    // Lerp clamps t, not the colours.
    EXPECT_EQ(Color(3, 0, 0, 1), Color::Lerp(Color(1, 0, 0), Color(3, 0, 0), 5.0f));
    // 1 + (3 - 1) * 2 = 5, past the end colour, where the clamped call above stops at 3.
    EXPECT_EQ(Color(5, 0, 0, 1), Color::LerpUnclamped(Color(1, 0, 0), Color(3, 0, 0), 2.0f));
}

TEST(MathColor, NamedColoursAndOperators) {
    struct Case {
        const char* name;
        Color got, want;
    };
    const Case cases[] = {
        {"white", Color::white(), {1, 1, 1, 1}},
        {"black", Color::black(), {0, 0, 0, 1}},
        {"clear", Color::clear(), {0, 0, 0, 0}},
        {"red", Color::red(), {1, 0, 0, 1}},
        {"green", Color::green(), {0, 1, 0, 1}},
        {"blue", Color::blue(), {0, 0, 1, 1}},
        {"cyan", Color::cyan(), {0, 1, 1, 1}},
        {"magenta", Color::magenta(), {1, 0, 1, 1}},
        {"yellow", Color::yellow(), {1, 235 / 255.0f, 4 / 255.0f, 1}},
        {"gray", Color::gray(), {0.5f, 0.5f, 0.5f, 1}},
        {"tint", Color(0.5f, 1, 2, 1) * Color(2, 0.5f, 0.25f, 0.5f), {1, 0.5f, 0.5f, 0.5f}},
        {"half", Color(1, 2, 3, 4) / 2.0f, {0.5f, 1, 1.5f, 2}},
        {"lerp", Color::Lerp(Color::clear(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.want, c.got);
    }
    // These two lines bracket the tolerance of equality: 0.01 off in one component is a different
    // colour, 0.000005 off is the same one.
    EXPECT_NE(Color::white(), Color(1, 1, 1, 0.99f));
    EXPECT_EQ(Color::white(), Color(1, 1, 1, 0.999995f));
    EXPECT_FLOAT_EQ(1.0f, Color::white().grayscale());
    EXPECT_FLOAT_EQ(2.0f, Color(0.5f, 2, 1).maxColorComponent());
    EXPECT_EQ(Color(1, 2, 3, 4), Color::FromVector4(Color::ToVector4(Color(1, 2, 3, 4))));
}

}  // namespace
}  // namespace engine
