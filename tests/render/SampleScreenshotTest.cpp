// The game program showing the sample scene under Xvfb (Mesa's software renderer), checked
// by its screenshots: what sits where, and what the outline, the night-vision tint and the
// canvas change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/platform/stb/PngFile.h"
#include "engine/samples/SampleCanvas.h"
#include "tests/render/XvfbRun.h"

namespace {

using engine::PngFile;
using engine::SampleCanvas;

struct Px {
    int r, g, b, a;
};

class Shot {
public:
    Shot() = default;
    explicit Shot(PngFile::Image image) : img_(std::move(image)) {}
    int width() const { return img_.width; }
    int height() const { return img_.height; }
    bool empty() const { return img_.rgba.empty(); }
    // x from the left, y from the top.
    Px At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(img_.width) + static_cast<std::size_t>(x)) * 4;
        return {img_.rgba[i], img_.rgba[i + 1], img_.rgba[i + 2], img_.rgba[i + 3]};
    }
    // Share of the pixels of a rectangle (x0 <= x < x1, y0 <= y < y1) that pass `test`.
    double Share(int x0, int y0, int x1, int y1, const std::function<bool(const Px&)>& test) const {
        long pass = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all)
                if (test(At(x, y))) ++pass;
        return all ? static_cast<double>(pass) / static_cast<double>(all) : 0.0;
    }

private:
    PngFile::Image img_;
};

bool Differs(const Px& a, const Px& b, int tolerance) {
    return std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance || std::abs(a.b - b.b) > tolerance;
}

bool SkyBlue(const Px& p) { return p.b > p.r + 15 && p.b >= p.g; }
bool GrassGreen(const Px& p) { return p.g > p.r + 20 && p.g > p.b + 20; }
bool Outline(const Px& p) { return p.r > 200 && p.g > 170 && p.b < 90; }
bool TextWhite(const Px& p) { return p.r > 235 && p.g > 235 && p.b > 235; }

// A rectangle of the sample canvas in pixels of a 540 x 960 frame (half the reference).
struct PixelRect {
    int x0, y0, x1, y1;  // y from the top
};
constexpr float kScale = 0.5f;
PixelRect Centered(float widthRef, float top, float height, int frameHeight, bool fromBottom) {
    const int w = static_cast<int>(widthRef * kScale);
    const int x0 = (540 - w) / 2;
    const int h = static_cast<int>(height * kScale);
    const int y0 = fromBottom ? frameHeight - static_cast<int>(top * kScale) - h : static_cast<int>(top * kScale);
    return {x0, y0, x0 + w, y0 + h};
}
const PixelRect kTitle =
    Centered(SampleCanvas::kTitleWidth, SampleCanvas::kTitleTop, SampleCanvas::kTitleHeight, 960, false);
const PixelRect kButton =
    Centered(SampleCanvas::kButtonWidth, SampleCanvas::kButtonBottom, SampleCanvas::kButtonHeight, 960, true);
const PixelRect kSlider =
    Centered(SampleCanvas::kSliderWidth, SampleCanvas::kSliderBottom, SampleCanvas::kSliderHeight, 960, true);
const PixelRect kCoin = {static_cast<int>(SampleCanvas::kImageLeft * kScale),
                         static_cast<int>(SampleCanvas::kImageTop* kScale),
                         static_cast<int>((SampleCanvas::kImageLeft + SampleCanvas::kImageSize) * kScale),
                         static_cast<int>((SampleCanvas::kImageTop + SampleCanvas::kImageSize) * kScale)};
// Where the figure, its outline and its target ring are drawn (the figure is centred on
// the screen, a little below the middle).
const PixelRect kFigure = {170, 300, 370, 620};
// Where the feet stand: the outline is above, the ring around and below.
constexpr int kFigureFeet = 535;

// Runs the game for each variant the first time a test asks for it, and keeps the shot for
// the other tests of the same run (each run of the game takes a second or two).
class SampleScreenshot : public ::testing::Test {
protected:
    static void TearDownTestSuite() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
        dir_.clear();
        shots_.clear();
    }
    void SetUp() override {
        if (!render_test::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    }
    static const Shot& Get(const std::string& name) {
        static const Shot none;
        static const std::map<std::string, std::string> variants = {
            {"day", "--sample"},
            {"no-outline", "--sample-no-outline"},
            {"night", "--sample-night"},
            {"no-ui", "--sample-no-ui"},
            {"small", "--sample --window 360x640 --render-scale 0.5"},
        };
        if (auto it = shots_.find(name); it != shots_.end()) return it->second;
        if (dir_.empty()) {
            char tmpl[] = "/tmp/hidehunt-shots-XXXXXX";
            if (!mkdtemp(tmpl)) {
                ADD_FAILURE() << "no temporary folder";
                return none;
            }
            dir_ = tmpl;
        }
        const std::string png = (dir_ / (name + ".png")).string();
        // A fixed frame length makes the particles land the same way in every run.
        const render_test::ProgramRun r = render_test::RunUnderXvfb(
            render_test::Quote(render_test::GameProgram()) + " " + variants.at(name) +
            " --frames 30 --fixed-step 0.0166667 --data-dir " + render_test::Quote((dir_ / "data").string()) +
            " --screenshot " + render_test::Quote(png));
        PngFile::Image img;
        std::string error;
        if (r.code != 0 || !PngFile::Read(png, img, error)) {
            ADD_FAILURE() << "no screenshot for " << name << " (exit " << r.code << ") " << error << ":\n" << r.output;
            return none;
        }
        return shots_[name] = Shot(std::move(img));
    }

    static inline std::filesystem::path dir_;
    static inline std::map<std::string, Shot> shots_;
};

TEST_F(SampleScreenshot, ScreenshotIsTheWindowsSizeOpaqueAndNotBlank) {
    const Shot& s = Get("day");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.width(), 540);
    EXPECT_EQ(s.height(), 960);
    std::set<int> colours;
    bool opaque = true;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const Px p = s.At(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            opaque = opaque && p.a == 255;
        }
    EXPECT_GT(colours.size(), 300u) << "a drawn scene has many colours";
    EXPECT_TRUE(opaque);
}

TEST_F(SampleScreenshot, SkyAtTheTopGroundAtTheBottomFigureInTheMiddle) {
    const Shot& s = Get("no-ui");
    ASSERT_FALSE(s.empty());
    EXPECT_GT(s.Share(0, 0, 540, 200, SkyBlue), 0.98) << "sky";
    EXPECT_GT(s.Share(0, 700, 540, 960, GrassGreen), 0.98) << "ground";
    // The figure's orange shirt at the centre of its box.
    EXPECT_GT(s.Share(250, 400, 290, 440, [](const Px& p) { return p.r > p.g + 40 && p.g > p.b; }), 0.8);
    // The red box on the left, the blue one on the right.
    EXPECT_GT(s.Share(100, 430, 160, 480, [](const Px& p) { return p.r > p.g + 60 && p.r > p.b + 60; }), 0.8);
    EXPECT_GT(s.Share(360, 370, 440, 430, [](const Px& p) { return p.b > p.r + 60 && p.b > p.g + 30; }), 0.8);
}

TEST_F(SampleScreenshot, WindowSizeAndRenderScaleSetTheScreenshotSize) {
    const Shot& s = Get("small");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.width(), 180);
    EXPECT_EQ(s.height(), 320);
    EXPECT_GT(s.Share(0, 0, 180, 30, SkyBlue), 0.9) << "sky";
    EXPECT_GT(s.Share(0, 215, 180, 235, GrassGreen), 0.9) << "ground";
}

TEST_F(SampleScreenshot, TheOutlineChangesOnlyTheFiguresSurroundingsToItsColour) {
    const Shot& with = Get("day");
    const Shot& without = Get("no-outline");
    ASSERT_FALSE(with.empty() || without.empty());
    long inside = 0, outside = 0, aroundBody = 0, ring = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const Px a = with.At(x, y), b = without.At(x, y);
            if (!Differs(a, b, 24)) continue;
            const bool in = x >= kFigure.x0 && x < kFigure.x1 && y >= kFigure.y0 && y < kFigure.y1;
            (in ? inside : outside)++;
            if (!in || !Outline(a) || Outline(b)) continue;
            // The body's outline runs down to the feet; the target ring lies on the ground below.
            (y < kFigureFeet ? aroundBody : ring)++;
        }
    EXPECT_GT(inside, 500) << "the outline and the ring change pixels around the figure";
    EXPECT_EQ(outside, 0) << "nothing else changes";
    EXPECT_GT(aroundBody, 300) << "an outline of the outline colour round the body";
    EXPECT_GT(ring, 300) << "a ring of the outline colour under the figure";
}

TEST_F(SampleScreenshot, NightVisionTintsTheSceneButNotTheCanvas) {
    const Shot& day = Get("day");
    const Shot& dayNoUi = Get("no-ui");
    const Shot& night = Get("night");
    ASSERT_FALSE(day.empty() || dayNoUi.empty() || night.empty());
    long scene = 0, overTint = 0;
    double dayLight = 0, nightLight = 0, red = 0, green = 0, blue = 0;
    for (int y = 0; y < day.height(); ++y)
        for (int x = 0; x < day.width(); ++x) {
            if (Differs(day.At(x, y), dayNoUi.At(x, y), 3)) continue;  // the canvas is here
            const Px n = night.At(x, y), d = day.At(x, y);
            ++scene;
            // The tint multiplies red and blue by 0.55: no scene colour can be brighter.
            if (n.r > 145 || n.b > 145) ++overTint;
            red += n.r;
            green += n.g;
            blue += n.b;
            dayLight += d.r + d.g + d.b;
            nightLight += n.r + n.g + n.b;
        }
    ASSERT_GT(scene, 300000);
    EXPECT_EQ(overTint, 0);
    EXPECT_GT(green, 1.5 * red) << "night vision is green";
    EXPECT_GT(green, 1.2 * blue) << "night vision is green";
    EXPECT_LT(nightLight, 0.5 * dayLight) << "and dark";
    // The title text is drawn after the tint, as bright as by day.
    EXPECT_GT(night.Share(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TextWhite), 0.03);
    const double dayText = day.Share(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TextWhite);
    EXPECT_NEAR(night.Share(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TextWhite), dayText, 0.01);
}

TEST_F(SampleScreenshot, TheCanvasDrawsItsTextImageButtonAndSlider) {
    const Shot& with = Get("day");
    const Shot& without = Get("no-ui");
    ASSERT_FALSE(with.empty() || without.empty());
    // White glyphs in the title's rectangle, none without the canvas.
    const double text = with.Share(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TextWhite);
    EXPECT_GT(text, 0.03) << "text pixels in the title";
    EXPECT_LT(text, 0.5) << "glyphs, not a filled box";
    EXPECT_EQ(without.Share(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TextWhite), 0.0);
    // The text is in the middle of the panel, not spilled over its edges.
    EXPECT_EQ(with.Share(kTitle.x0, kTitle.y0 - 6, kTitle.x1, kTitle.y0 - 1, TextWhite), 0.0);
    EXPECT_EQ(with.Share(kTitle.x0, kTitle.y1 + 1, kTitle.x1, kTitle.y1 + 6, TextWhite), 0.0);

    // The button face is orange; its label white.
    EXPECT_GT(with.Share(kButton.x0 + 10, kButton.y0 + 5, kButton.x0 + 60, kButton.y1 - 5,
                         [](const Px& p) { return p.r > 220 && p.g > 110 && p.g < 170 && p.b < 70; }),
              0.9);
    EXPECT_GT(with.Share(kButton.x0, kButton.y0, kButton.x1, kButton.y1, TextWhite), 0.005);
    // The slider: green fill on its left part, dark track on its right end, a white knob between.
    EXPECT_GT(with.Share(kSlider.x0 + 20, kSlider.y0 + 5, kSlider.x0 + 100, kSlider.y1 - 5, GrassGreen), 0.9);
    EXPECT_GT(with.Share(kSlider.x1 - 60, kSlider.y0 + 5, kSlider.x1 - 20, kSlider.y1 - 5,
                         [](const Px& p) { return p.r < 80 && p.g < 80 && p.b < 90; }),
              0.9);
    EXPECT_GT(with.Share(kSlider.x0, kSlider.y0 - 5, kSlider.x1, kSlider.y1 + 5, TextWhite), 0.01);
    // The coin: golden pixels where there was only sky.
    auto gold = [](const Px& p) { return p.r > 180 && p.g > 120 && p.b < 100; };
    EXPECT_GT(with.Share(kCoin.x0, kCoin.y0, kCoin.x1, kCoin.y1, gold), 0.3);
    EXPECT_EQ(without.Share(kCoin.x0, kCoin.y0, kCoin.x1, kCoin.y1, gold), 0.0);
}

TEST(SampleApp, WithoutADisplayTheGameSaysSoAndExitsWithOne) {
    char tmpl[] = "/tmp/hidehunt-nodisplay-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const render_test::ProgramRun r =
        render_test::Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                         render_test::Quote(render_test::GameProgram()) + " --frames 1 --data-dir " + tmpl);
    std::filesystem::remove_all(tmpl);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(SampleApp, WindowOptionsAreCheckedAndListed) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--window 10x10", "--window wants WIDTHxHEIGHT"},
        {"--window 540", "--window wants WIDTHxHEIGHT"},
        {"--window 540x960x2", "--window wants WIDTHxHEIGHT"},
        {"--window x960", "--window wants WIDTHxHEIGHT"},
        {"--window", "--window needs a value"},
        {"--render-scale 0.3", "--render-scale wants"},
        {"--render-scale 1.5", "--render-scale wants"},
        {"--screenshot", "--screenshot needs a value"},
        {"--headless --screenshot shot.png", "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        const render_test::ProgramRun r =
            render_test::Run(render_test::Quote(render_test::GameProgram()) + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " -> " << r.output;
    }
    const render_test::ProgramRun help = render_test::Run(render_test::Quote(render_test::GameProgram()) + " --help");
    for (const char* flag : {"--window", "--render-scale", "--screenshot", "--offline", "--sample", "--sample-night",
                             "--sample-no-outline", "F11"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
}

TEST(SampleApp, HeadlessSampleRunsWithoutADisplay) {
    char tmpl[] = "/tmp/hidehunt-headless-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const render_test::ProgramRun r =
        render_test::Run("env -u DISPLAY " + render_test::Quote(render_test::GameProgram()) +
                         " --headless --sample --offline --frames 20 --data-dir " + tmpl);
    std::filesystem::remove_all(tmpl);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 20 frames"), std::string::npos) << r.output;
}

}  // namespace
