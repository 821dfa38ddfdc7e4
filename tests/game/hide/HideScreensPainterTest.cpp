/*
 * Tests the small figure pictures used to preview poses, and the layout settings of the hide
 * screens. Poses come from the real game content; the painter projects a pose's clip to flat
 * strokes, and small helpers turn the stroke list into a lookup by bone and a bounding box, so
 * posture can be judged by comparing numbers. Another test reads the pixels of finished sprites
 * and checks that repeated requests share one picture. The last test writes broken settings to a
 * temporary folder and expects an error naming file and field, then a fallback to the built-in
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameContent.h"
#include "game/hide/HideScreensConfig.h"
#include "game/hide/PosePreviewPainter.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PosePreviewPainter;
using Stroke = PosePreviewPainter::Stroke;

// The returned reference outlives the local handle, so it relies on the shared content keeping the
// config alive while the test uses it. An unknown name throws with that name in the message
// instead of dereferencing null.
const game::CharacterPoseConfig& RealPose(const std::string& name) {
    const auto pose = flow_test::RealContent().FindPose(name);
    if (!pose) throw std::runtime_error("no pose " + name);
    return *pose;
}

// Only the yaw is set here; the other look values keep their defaults, so the tolerances in the
// tests depend on those defaults too.
PosePreviewPainter Painter(float yaw = 35.0f) {
    PosePreviewPainter::Look look;
    look.viewYaw = yaw;
    return PosePreviewPainter(flow_test::RealContent().hiderBody, look);
}

// Keyed by bone name, so a second stroke for the same bone would replace the first unnoticed.
// Count strokes on the original list, not on this map.
std::map<std::string, Stroke> ByBone(const std::vector<Stroke>& strokes) {
    std::map<std::string, Stroke> out;
    for (const Stroke& s : strokes) out[s.bone] = s;
    return out;
}

struct Extent {
    // The limits start inside out, so the first point replaces all four. With no strokes they stay
    // that way and width and height come out hugely negative.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

// A stroke is a line with round ends, so both end points are widened by the radius. An end at x
// 0.1 with radius 0.05 covers 0.05 to 0.15.
Extent ExtentOf(const std::vector<Stroke>& strokes) {
    Extent e;
    for (const Stroke& s : strokes)
        for (const engine::Vector2& p : {s.a, s.b}) {
            e.minX = std::min(e.minX, p.x - s.radius);
            e.maxX = std::max(e.maxX, p.x + s.radius);
            e.minY = std::min(e.minY, p.y - s.radius);
            e.maxY = std::max(e.maxY, p.y + s.radius);
        }
    return e;
}

// The hand ends: the far end of each lower arm.
float LowestHand(const std::map<std::string, Stroke>& b) {
    // Taking the lower of the two hands means that a check for "above" holds for both of them.
    return std::min(b.at("lowerArm.L").b.y, b.at("lowerArm.R").b.y);
}

TEST(PoseSelectPainter, TheLittleFigureStrikesThePoseOfTheClip) {
    const PosePreviewPainter painter = Painter();
    const std::vector<Stroke> standing = painter.Project(RealPose("Default").poseAnim);
    // Three strokes for the trunk and head plus two for each of four limbs: 3 + 4 * 2 = 11. With
    // another count the comparisons below mean little, so the test stops.
    ASSERT_EQ(standing.size(), 11u) << "pelvis, chest, head and two of each limb";
    const auto rest = ByBone(standing);
    const Extent restExtent = ExtentOf(standing);
    const float headY = rest.at("head").a.y;

    // Standing: hands hang below the chest, feet on the ground, the head on top.
    EXPECT_LT(LowestHand(rest), rest.at("chest").b.y);
    // The stroke ends at the centre of its round tip, so a foot resting on the ground at height 0
    // has its end one radius above it.
    EXPECT_NEAR(std::min(rest.at("lowerLeg.L").b.y, rest.at("lowerLeg.R").b.y),
                flow_test::RealContent().hiderBody.lowerLeg.radius, 0.02f);
    EXPECT_GT(restExtent.height(), 2.0f * restExtent.width());
    // Seen from the front: the figure's left on the picture's right.
    EXPECT_GT(rest.at("upperArm.L").a.x, rest.at("upperArm.R").a.x);
    // The extent includes the radius, so taking the head's radius off the top edge gives the
    // head's own height only if no other part rises above it.
    EXPECT_NEAR(headY, restExtent.maxY - rest.at("head").radius, 1e-4f);

    // Hands up: both hands above the head.
    const auto up = ByBone(painter.Project(RealPose("HandsUp").poseAnim));
    EXPECT_GT(LowestHand(up), up.at("head").a.y);
    // Lying flat: wider than tall, and far lower than standing.
    const Extent flat = ExtentOf(painter.Project(RealPose("LieFlat").poseAnim));
    EXPECT_GT(flat.width(), flat.height());
    EXPECT_LT(flat.height(), 0.5f * restExtent.height());
    // Crouching and sitting: the head comes nearer the lowest point.
    const float restHead = headY - restExtent.minY;
    for (const char* low : {"Crouch", "Sit"}) {
        SCOPED_TRACE(low);
        const std::vector<Stroke> strokes = painter.Project(RealPose(low).poseAnim);
        EXPECT_LT(ByBone(strokes).at("head").a.y - ExtentOf(strokes).minY, restHead - 0.15f);
    }
    // Nothing unnamed moves: a clip without bones is the rest pose.
    const auto empty = ByBone(painter.Project(engine::AnimationClip("Empty")));
    for (const auto& [bone, s] : empty) {
        SCOPED_TRACE(bone);
        EXPECT_LT((s.b - rest.at(bone).b).magnitude(), 0.09f) << "only the default's small arm turn differs";
    }
}

TEST(PoseSelectPainter, PartsComeFarToNearAndTheViewTurnsTheFarSideAway) {
    const game::CharacterPoseConfig& pose = RealPose("Kneel");
    const std::vector<Stroke> strokes = Painter(35.0f).Project(pose.poseAnim);
    // A larger depth is farther away. Painting in list order then lets near parts cover far ones;
    // equal depths may come in either order.
    for (std::size_t i = 1; i < strokes.size(); ++i) EXPECT_GE(strokes[i - 1].depth, strokes[i].depth) << i;
    // Turned one way the left side is nearer, turned the other way the right.
    const auto a = ByBone(Painter(35.0f).Project(pose.poseAnim));
    const auto b = ByBone(Painter(-35.0f).Project(pose.poseAnim));
    EXPECT_LT(a.at("upperArm.L").depth, a.at("upperArm.R").depth);
    EXPECT_GT(b.at("upperArm.L").depth, b.at("upperArm.R").depth);
    // Side on, a kneeling figure's bent knee shows; head on, it hides behind the leg.
    const Extent side = ExtentOf(Painter(80.0f).Project(pose.poseAnim));
    const Extent front = ExtentOf(Painter(0.0f).Project(pose.poseAnim));
    EXPECT_GT(side.width(), front.width());
}

TEST(PoseSelectPainter, EachPictureIsDrawnOnceAndShared) {
    PosePreviewPainter painter = Painter();
    const auto crouch = painter.PoseSprite(RealPose("Crouch"));
    const auto sit = painter.PoseSprite(RealPose("Sit"));
    ASSERT_NE(crouch, nullptr);
    ASSERT_NE(sit, nullptr);
    EXPECT_NE(crouch, sit);
    // Compares pointers, not pictures: asking for the same pose again has to return the very
    // sprite made before.
    EXPECT_EQ(painter.PoseSprite(RealPose("Crouch")), crouch);
    const auto grass = flow_test::RealContent().FindMaterial("GrassGreen");
    ASSERT_NE(grass, nullptr);
    const auto swatch = painter.ColourSprite(*grass);
    EXPECT_EQ(painter.ColourSprite(*grass), swatch);
    const auto hand = painter.HandSprite();
    EXPECT_EQ(painter.HandSprite(), hand);
    // Two poses, one swatch and the hand make four. The three repeated requests above must not add
    // entries.
    EXPECT_EQ(painter.cachedCount(), 4);

    // The pose picture: a figure in the middle, clear corners.
    const engine::Texture& tex = *crouch->texture();
    ASSERT_EQ(tex.width(), painter.look().pixels);
    // Pixels lie row by row with four bytes each, and alpha is the fourth. The pixel at (1, 1) has
    // its alpha at (width + 1) * 4 + 3.
    const auto alphaAt = [&tex](int x, int y) {
        return tex.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tex.width()) +
                             static_cast<std::size_t>(x)) *
                                4 +
                            3];
    };
    EXPECT_EQ(alphaAt(1, 1), 0);
    EXPECT_EQ(alphaAt(tex.width() - 2, tex.height() - 2), 0);
    int opaque = 0;
    for (int y = 0; y < tex.height(); ++y)
        for (int x = 0; x < tex.width(); ++x) opaque += alphaAt(x, y) == 255;
    // Asks for more than a twentieth of the picture to be fully opaque. Partly transparent edge
    // pixels are not counted.
    EXPECT_GT(opaque, tex.width() * tex.height() / 20);

    // The swatch: the colour itself in its middle.
    const engine::Texture& sw = *swatch->texture();
    // Offset of the red byte of the middle pixel; green, blue and alpha follow at the next three
    // offsets.
    const std::size_t mid = (static_cast<std::size_t>(sw.height() / 2) * static_cast<std::size_t>(sw.width()) +
                             static_cast<std::size_t>(sw.width() / 2)) *
                            4;
    const engine::Color want = grass->mat->color;
    // One byte step is 1/255, about 0.004, so the tolerance of 0.01 allows for rounding but not
    // for a visibly different colour.
    EXPECT_NEAR(sw.pixels()[mid] / 255.0f, want.r, 0.01f);
    EXPECT_NEAR(sw.pixels()[mid + 1] / 255.0f, want.g, 0.01f);
    EXPECT_NEAR(sw.pixels()[mid + 2] / 255.0f, want.b, 0.01f);
    EXPECT_EQ(sw.pixels()[mid + 3], 255);
}

TEST(PoseSelectLayout, TheShippedFileLoadsAndBadValuesNameFileAndField) {
    const game::HideScreensConfig shipped = game::HideScreensConfig::Load(flow_test::ContentDir());
    // Every button of a five-look row fits across the portrait screen.
    EXPECT_LE(shipped.buttonSize * 5 + shipped.buttonSpacing * 4, 1080.0f);
    EXPECT_GE(shipped.columns, 1);

    struct Case {
        const char* json;
        const char* field;
    };
    // Each text holds a single wrong entry, so the error can only be about that one. The kinds
    // differ: numbers out of range, a colour part above 1, a colour with too few parts, and a
    // misspelt key, which has to be refused and not ignored.
    const Case cases[] = {
        {R"({"columns": 0})", "columns"},
        {R"({"buttonSize": -4})", "buttonSize"},
        {R"({"buttonSpacing": -1})", "buttonSpacing"},
        {R"({"poseViewYaw": 120})", "poseViewYaw"},
        {R"({"figureColor": [1.5, 0, 0]})", "figureColor"},
        {R"({"figureShade": [0.5, 0.5]})", "figureShade"},
        {R"({"confettiPieces": -2})", "confettiPieces"},
        {R"({"colums": 4})", "colums"},
    };
    test_support::TempFolder dir("hidescreens");
    // An output stream does not create folders, and one that failed to open would drop the text
    // silently, so the folder has to exist first.
    std::filesystem::create_directories(dir.path() / "game");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The temporary stream replaces the previous case's text and is closed at the end of this
        // statement, so the whole text is on disk before Load reads it.
        std::ofstream(dir.path() / game::HideScreensConfig::kFile) << c.json;
        try {
            game::HideScreensConfig::Load(dir.path());
            // Reached only if Load returned normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("hide_screens.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
        // The game carries on with the built-in values.
        const game::HideScreensConfig fallback = game::HideScreensConfig::LoadOrDefault(dir.path());
        EXPECT_EQ(fallback.columns, game::HideScreensConfig{}.columns);
    }
}

}  // namespace
