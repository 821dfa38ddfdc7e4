/*
 * Draws the select screen's pictures in code and hands them out as shared sprites from per-name
 * caches. For a pose, Project chains the bone rotations of the clip into joints, turns the
 * resulting capsules towards the viewer and sorts them by depth; DrawPose then fits them into a
 * square and paints them in that order. Colour swatches and the tutorial hand skip the projection
 * and are painted from fixed shares of the picture's side, so they scale with the pixel count.
 */
#include "game/hide/PosePreviewPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpritePainter.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/CharacterPoseConfig.h"

namespace game {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The picture's empty border, as a share of its side.
constexpr float kMargin = 0.1f;
// The dark rim around each body part, as a share of the picture's side.
constexpr float kOutline = 0.018f;
const Color kRim{0.12f, 0.1f, 0.14f, 1.0f};

// A bone's pivot and its accumulated rotation, both in the figure's space rather than relative to
// the parent.
struct Joint {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

// A bone's local rotation in the pose: the clip's at its first frame, rest otherwise.
Quaternion PoseRotation(const engine::AnimationClip& pose, const std::string& path) {
    const engine::AnimationClip::BoneCurves* bone = pose.FindBone(path);
    // Clips need not cover the whole skeleton: a bone that is missing or has no rotation curve
    // keeps its rest pose.
    if (!bone || !bone->hasRotation) return Quaternion::identity();
    return bone->RotationAt(0.0f);
}

// Places a child bone. The offset turns with the parent, while the child's own rotation affects
// only what hangs from it. With a parent at (0, 1, 0) turned 90 degrees about Z, an offset of (0,
// -0.5, 0) lands at (0.5, 1, 0).
Joint Child(const Joint& parent, const Vector3& local, const engine::AnimationClip& pose, const std::string& path) {
    Joint j;
    j.position = parent.position + parent.rotation * local;
    j.rotation = parent.rotation * PoseRotation(pose, path);
    return j;
}

// Blends all four channels, alpha included; t outside 0 to 1 gives one of the end colours.
Color Mix(const Color& a, const Color& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

PosePreviewPainter::PosePreviewPainter() : PosePreviewPainter(HiderBody{}, Look{}) {}

PosePreviewPainter::PosePreviewPainter(HiderBody body, Look look) : _body(std::move(body)), _look(look) {
    // Guards the drawing code against unusable sizes from a hand-made Look: 0 becomes 32, 5000
    // becomes 1024.
    _look.pixels = std::clamp(_look.pixels, 32, 1024);
}

// Walks the skeleton from the pelvis outwards, because each joint needs its parent's finished
// position and rotation. Clip bones are looked up by full path, such as "pelvis/chest/head", while
// strokes carry just the last name.
std::vector<PosePreviewPainter::Stroke> PosePreviewPainter::Project(const engine::AnimationClip& pose) const {
    const HiderBody& b = _body;
    // Capsule ends in each bone's own space, the way the hider template builds them.
    struct Part {
        std::string bone;
        Vector3 a, b;
        float radius;
        Joint joint;
    };
    std::vector<Part> parts;

    Joint root;
    const Joint pelvis = Child(root, {0.0f, b.HipHeight(), 0.0f}, pose, "pelvis");
    // The ends are pulled in by the radius so that the rounded caps finish at the pelvis width.
    // Width 0.3 and radius 0.1 give 0.05, so the capsule spans -0.15 to 0.15. A pelvis narrower
    // than its caps becomes a sphere.
    const float hipHalf = std::max(0.0f, b.pelvisWidth * 0.5f - b.pelvisRadius);
    parts.push_back({"pelvis", {-hipHalf, 0.0f, 0.0f}, {hipHalf, 0.0f, 0.0f}, b.pelvisRadius, pelvis});

    const Joint chest = Child(pelvis, {0.0f, b.pelvisRadius, 0.0f}, pose, "pelvis/chest");
    // Each end is inset by half a radius, so the caps reach half a radius past the chest's length
    // and overlap the neighbouring parts.
    parts.push_back({"chest",
                     {0.0f, b.chestRadius * 0.5f, 0.0f},
                     {0.0f, b.chestLength - b.chestRadius * 0.5f, 0.0f},
                     b.chestRadius,
                     chest});

    const Joint head = Child(chest, {0.0f, b.chestLength, 0.0f}, pose, "pelvis/chest/head");
    const Vector3 headCentre{0.0f, b.neckLength + b.headRadius, 0.0f};
    // Equal ends make the head a sphere.
    parts.push_back({"head", headCentre, headCentre, b.headRadius, head});

    const float shoulderY = b.chestLength - b.shoulderDrop;
    for (const char* suffix : {".L", ".R"}) {
        // Left at -X.
        const float side = suffix[1] == 'L' ? -1.0f : 1.0f;
        const std::string s(suffix);
        const std::string upperArmPath = "pelvis/chest/upperArm" + s;
        const Joint upperArm = Child(chest, {side * b.shoulderWidth * 0.5f, shoulderY, 0.0f}, pose, upperArmPath);
        // Limbs hang along -Y from their own joint at rest, so the empty first end is the joint
        // itself.
        parts.push_back({"upperArm" + s, {}, {0.0f, -b.upperArm.length, 0.0f}, b.upperArm.radius, upperArm});
        // The elbow sits at the upper arm's far end, so a bend at the shoulder carries the forearm
        // along. The knee below works the same way.
        const Joint lowerArm = Child(upperArm, {0.0f, -b.upperArm.length, 0.0f}, pose, upperArmPath + "/lowerArm" + s);
        parts.push_back({"lowerArm" + s, {}, {0.0f, -b.lowerArm.length, 0.0f}, b.lowerArm.radius, lowerArm});

        const std::string upperLegPath = "pelvis/upperLeg" + s;
        const Joint upperLeg = Child(pelvis, {side * b.hipWidth * 0.5f, 0.0f, 0.0f}, pose, upperLegPath);
        parts.push_back({"upperLeg" + s, {}, {0.0f, -b.upperLeg.length, 0.0f}, b.upperLeg.radius, upperLeg});
        const Joint lowerLeg = Child(upperLeg, {0.0f, -b.upperLeg.length, 0.0f}, pose, upperLegPath + "/lowerLeg" + s);
        parts.push_back({"lowerLeg" + s, {}, {0.0f, -b.lowerLeg.length, 0.0f}, b.lowerLeg.radius, lowerLeg});
    }

    // The viewer stands in front of the figure (which faces +Z), walked round by
    // the yaw: the figure's left shows on the picture's right.
    const Quaternion view = Quaternion::Euler(0.0f, _look.viewYaw, 0.0f);
    // Drops Z into the depth and mirrors X for a viewer looking back at the figure. At yaw 0 the
    // point (-0.2, 1, 0.1) becomes (0.2, 1) with depth -0.1, nearer than a point at z = 0.
    const auto onPicture = [&view](const Vector3& p, float& depth) {
        const Vector3 v = view * p;
        depth = -v.z;
        return Vector2(-v.x, v.y);
    };
    std::vector<Stroke> strokes;
    strokes.reserve(parts.size());
    for (const Part& part : parts) {
        Stroke s;
        s.bone = part.bone;
        float da = 0.0f, db = 0.0f;
        s.a = onPicture(part.joint.position + part.joint.rotation * part.a, da);
        s.b = onPicture(part.joint.position + part.joint.rotation * part.b, db);
        s.radius = part.radius;
        // One depth per part, taken at the capsule's middle; parts are ordered whole, not pixel by
        // pixel.
        s.depth = (da + db) * 0.5f;
        strokes.push_back(std::move(s));
    }
    // Stable, so parts of equal depth keep the order they were added in. At rest with yaw 0 all
    // depths are equal, and the limbs are painted over the trunk.
    std::stable_sort(strokes.begin(), strokes.end(),
                     [](const Stroke& x, const Stroke& y) { return x.depth > y.depth; });
    return strokes;
}

std::shared_ptr<const engine::Sprite> PosePreviewPainter::PoseSprite(const CharacterPoseConfig& pose) {
    // The name alone is the key: a second config with the same name gets the first one's picture.
    // A new name inserts an empty slot, which is then filled in place.
    auto& slot = _poses[pose.name];
    if (!slot) slot = DrawPose(pose);
    return slot;
}

std::shared_ptr<const engine::Sprite> PosePreviewPainter::DrawPose(const CharacterPoseConfig& pose) const {
    const std::vector<Stroke> strokes = Project(pose.poseAnim);
    const int px = _look.pixels;
    const float side = static_cast<float>(px);
    engine::SpritePainter painter(px, px);
    if (strokes.empty()) return engine::Sprite::Create(painter.Finish(pose.posePreview), {}, pose.posePreview);

    // Fit the figure, rims included, into the picture, centred, keeping its shape.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, near = 1e9f, far = -1e9f;
    for (const Stroke& s : strokes) {
        for (const Vector2& p : {s.a, s.b}) {
            // The radius is added around both ends, so the bounds hold the body's thickness and
            // not just its bones.
            minX = std::min(minX, p.x - s.radius);
            maxX = std::max(maxX, p.x + s.radius);
            minY = std::min(minY, p.y - s.radius);
            maxY = std::max(maxY, p.y + s.radius);
        }
        near = std::min(near, s.depth);
        far = std::max(far, s.depth);
    }
    const float rim = kOutline * side;
    // The rim has a fixed pixel width and does not scale with the figure, so it is taken off the
    // room beforehand. For a side of 256 the margins leave 204.8 and the two rims of about 4.6
    // leave 195.6.
    const float room = side * (1.0f - 2.0f * kMargin) - 2.0f * rim;
    // The larger dimension sets one scale for both axes; the small floor keeps the division below
    // defined.
    const float extent = std::max({maxX - minX, maxY - minY, 1e-4f});
    const float scale = room / extent;
    const Vector2 mid{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    const auto toPixels = [&](const Vector2& p) {
        return Vector2(side * 0.5f + (p.x - mid.x) * scale, side * 0.5f + (p.y - mid.y) * scale);
    };
    // With all parts at one depth the floor avoids dividing by zero, and every part gets the plain
    // figure colour.
    const float depthSpan = std::max(far - near, 1e-4f);

    // Far to near, each part with its own dark rim, so crossing limbs stay apart.
    for (const Stroke& s : strokes) {
        const Vector2 a = toPixels(s.a);
        const Vector2 b = toPixels(s.b);
        const float r = s.radius * scale;
        // The nearest part gets the figure colour, the farthest the shade.
        const Color fill = Mix(_look.figure, _look.shade, (s.depth - near) / depthSpan);
        // Widths are diameters, so the rim counts on both sides. The fill that follows covers all
        // but the rim.
        painter.Segment(a, b, 2.0f * (r + rim), kRim);
        painter.Segment(a, b, 2.0f * r, fill);
    }
    const std::string name = pose.posePreview.empty() ? pose.name : pose.posePreview;
    return engine::Sprite::Create(painter.Finish(name), {}, name);
}

std::shared_ptr<const engine::Sprite> PosePreviewPainter::ColourSprite(const CharacterMaterialConfig& colour) {
    auto& slot = _colours[colour.name];
    if (!slot) {
        // A config without a material still gets a swatch, in white.
        const Color c = colour.mat ? colour.mat->color : Color::white();
        slot = DrawColour(c, colour.matPreview.empty() ? colour.name : colour.matPreview);
    }
    return slot;
}

std::shared_ptr<const engine::Sprite> PosePreviewPainter::DrawColour(const Color& colour,
                                                                     const std::string& name) const {
    const int px = _look.pixels;
    const float side = static_cast<float>(px);
    engine::SpritePainter painter(px, px);
    const Vector2 c{side * 0.5f, side * 0.5f};
    const float r = side * (0.5f - kMargin);
    // Alpha is forced to 1, so a see-through material still shows as a solid ball.
    const Color solid{colour.r, colour.g, colour.b, 1.0f};
    // A ball of paint: dark rim, the colour, a lighter cap and a gloss spot.
    painter.Circle(c, r, kRim);
    painter.Circle(c, r - kOutline * side, solid);
    painter.Circle({c.x - r * 0.12f, c.y + r * 0.12f}, r * 0.7f, Mix(solid, Color::white(), 0.18f));
    // Covers the middle of the lighter circle with the base colour again, leaving only an
    // off-centre ring of highlight.
    painter.Circle({c.x - r * 0.2f, c.y + r * 0.2f}, r * 0.5f, solid);
    painter.Circle({c.x - r * 0.38f, c.y + r * 0.4f}, r * 0.16f, Color(1.0f, 1.0f, 1.0f, 0.7f));
    return engine::Sprite::Create(painter.Finish(name), {}, name);
}

std::shared_ptr<const engine::Sprite> PosePreviewPainter::HandSprite() {
    if (_hand) return _hand;
    const int px = _look.pixels;
    const float s = static_cast<float>(px);
    engine::SpritePainter painter(px, px);
    const Color skin{1.0f, 0.86f, 0.7f, 1.0f};
    const float rim = kOutline * s * 1.4f;
    // A fist with the forefinger up; the fingertip is the picture's top centre.
    const auto hand = [&](float grow, const Color& colour) {
        painter.Segment({s * 0.5f, s * 0.9f}, {s * 0.5f, s * 0.5f}, s * 0.15f + 2.0f * grow, colour);
        painter.RoundedBox(engine::Rect::MinMax(s * 0.36f - grow, s * 0.1f - grow, s * 0.78f + grow, s * 0.56f + grow),
                           s * 0.1f + grow, colour);
        painter.Segment({s * 0.34f, s * 0.42f}, {s * 0.26f, s * 0.56f}, s * 0.12f + 2.0f * grow, colour);
    };
    hand(rim, kRim);
    hand(0.0f, skin);
    // The curled fingers' creases.
    for (float y : {0.24f, 0.34f, 0.44f})
        painter.Segment({s * 0.6f, s * y}, {s * 0.74f, s * y}, s * 0.018f, Color(0.7f, 0.5f, 0.38f, 1.0f));
    _hand = engine::Sprite::Create(painter.Finish("TutHand"), {}, "TutHand");
    return _hand;
}

}  // namespace game
