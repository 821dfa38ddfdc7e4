/*
 * Draws UI pictures in code and keeps the finished sprites for reuse. A public shape or icon call
 * clamps its sizes, builds a key from a kind number and those sizes, and lets Cached run the
 * drawing lambda only when no sprite is stored under that key; Painted does the same in a map of
 * its own, keyed by name and size. The Draw helpers queue strokes on a SpritePainter in order, so
 * later strokes cover or erase earlier ones. Strokes can be rasterized after the helper has
 * returned, so what they capture must be held by value.
 */
#include "engine/ui/SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/SpritePainter.h"

namespace engine {
namespace {

using Mode = SpritePainter::Mode;

constexpr float kPi = 3.14159265f;

const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.78f, 0.16f, 1};
const Color kGoldDark{0.86f, 0.56f, 0.08f, 1};
const Color kGoldLight{1.0f, 0.9f, 0.45f, 1};
const Color kDark{0.16f, 0.17f, 0.2f, 1};
const Color kSteel{0.55f, 0.58f, 0.63f, 1};
const Color kRed{0.9f, 0.22f, 0.25f, 1};
const Color kBlack{0, 0, 0, 1};

// Icon shapes are written in unit coordinates (0..1, y up) and scaled here.
struct Unit {
    // Side of the square icon in pixels: with s = 128, u(0.5f, 0.5f) is (64, 64) and a width of
    // u(0.25f) is 32.
    float s;
    Vector2 operator()(float x, float y) const { return {x * s, y * s}; }
    float operator()(float v) const { return v * s; }
    Rect R(float x0, float y0, float x1, float y1) const { return Rect::MinMax(x0 * s, y0 * s, x1 * s, y1 * s); }
    std::vector<Vector2> Poly(std::initializer_list<Vector2> unitPoints) const {
        std::vector<Vector2> out;
        for (const Vector2& p : unitPoints) out.push_back(p * s);
        return out;
    }
};

// Ten corners, 36 degrees apart and counterclockwise from straight up, alternate between the two
// radii. Point 0 is the top tip, point 1 an inner notch at 126 degrees, and so on for five tips.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

void DrawCoin(SpritePainter& p, Unit u) {
    // The gold disc leaves 0.47 - 0.40 = 0.07 of the darker one showing as a rim.
    p.Circle(u(0.5f, 0.5f), u(0.47f), kGoldDark);
    p.Circle(u(0.5f, 0.5f), u(0.40f), kGold);
    p.Ring(u(0.5f, 0.5f), u(0.31f), u(0.035f), kGoldDark);
    p.Polygon(StarPoints(u(0.5f, 0.5f), u(0.2f), u(0.085f)), kGoldLight);
}

void DrawKey(SpritePainter& p, Unit u) {
    p.Ring(u(0.27f, 0.5f), u(0.15f), u(0.09f), kGold);
    // The shaft starts at x = 0.41, inside the bow's band (0.375 to 0.465), so the two join
    // without a gap.
    p.Segment(u(0.41f, 0.5f), u(0.9f, 0.5f), u(0.09f), kGold);
    // The segment's round cap stands in for the key's tip.
    p.RoundedBox(u.R(0.68f, 0.3f, 0.75f, 0.5f), u(0.015f), kGold);
    // Both teeth reach up to y = 0.5, the middle of the shaft, so their rounded upper corners are
    // hidden in it.
    p.RoundedBox(u.R(0.8f, 0.34f, 0.87f, 0.5f), u(0.015f), kGold);
    // Drawn last, so the thin dark line also runs over the place where shaft and bow meet.
    p.Ring(u(0.27f, 0.5f), u(0.15f), u(0.025f), kGoldDark);
}

void DrawGift(SpritePainter& p, Unit u) {
    const Color ribbon{1.0f, 0.85f, 0.25f, 1};
    p.RoundedBox(u.R(0.14f, 0.08f, 0.86f, 0.6f), u(0.04f), kRed);
    p.RoundedBox(u.R(0.08f, 0.56f, 0.92f, 0.72f), u(0.04f), Color(0.78f, 0.14f, 0.18f, 1));
    // The ribbon follows the box and the lid because it has to lie across both.
    p.RoundedBox(u.R(0.44f, 0.08f, 0.56f, 0.72f), 0, ribbon);
    // The bow: two loops and a knot.
    p.Ring(u(0.37f, 0.8f), u(0.09f), u(0.05f), ribbon);
    p.Ring(u(0.63f, 0.8f), u(0.09f), u(0.05f), ribbon);
    p.Circle(u(0.5f, 0.75f), u(0.06f), ribbon);
}

void DrawLock(SpritePainter& p, Unit u) {
    // A full ring; the body drawn next covers its lower part, up to y = 0.58, and leaves an arch.
    p.Ring(u(0.5f, 0.6f), u(0.2f), u(0.09f), kSteel);
    p.RoundedBox(u.R(0.18f, 0.08f, 0.82f, 0.58f), u(0.07f), kGoldDark);
    p.RoundedBox(u.R(0.22f, 0.12f, 0.78f, 0.54f), u(0.05f), kGold);
    p.Circle(u(0.5f, 0.37f), u(0.07f), kDark);
    p.Polygon(u.Poly({{0.46f, 0.36f}, {0.54f, 0.36f}, {0.56f, 0.2f}, {0.44f, 0.2f}}), kDark);
}

void DrawGun(SpritePainter& p, Unit u) {
    // A scoped rifle, side view, barrel to the right.
    p.RoundedBox(u.R(0.46f, 0.52f, 0.98f, 0.58f), u(0.02f), kDark);                            // barrel
    // The parts share one opaque colour, so they may overlap freely and still read as a single
    // silhouette.
    p.Polygon(u.Poly({{0.2f, 0.5f}, {0.62f, 0.5f}, {0.62f, 0.6f}, {0.26f, 0.62f}}), kDark);    // receiver
    p.Polygon(u.Poly({{0.02f, 0.44f}, {0.24f, 0.52f}, {0.28f, 0.6f}, {0.04f, 0.6f}}), kDark);  // stock
    p.Polygon(u.Poly({{0.3f, 0.5f}, {0.38f, 0.5f}, {0.34f, 0.36f}, {0.27f, 0.36f}}), kDark);   // grip
    p.Ring(u(0.43f, 0.5f), u(0.05f), u(0.022f), kDark);                                        // trigger guard
    p.RoundedBox(u.R(0.32f, 0.64f, 0.6f, 0.72f), u(0.035f), kDark);                            // scope
    // Two mounts from y = 0.6 to 0.66 bridge the gap between the receiver and the scope, whose
    // underside is at 0.64.
    p.RoundedBox(u.R(0.38f, 0.6f, 0.42f, 0.66f), 0, kDark);
    p.RoundedBox(u.R(0.5f, 0.6f, 0.54f, 0.66f), 0, kDark);
    p.Circle(u(0.6f, 0.68f), u(0.045f), kDark);
}

void DrawCrosshair(SpritePainter& p, Unit u) {
    // Distances from the centre to the near and far end of each tick. Round caps add half the line
    // width: 0.44 + 0.0425 stays below 0.5, so the dark edge is not cut off by the canvas.
    const float gap = 0.14f, len = 0.44f;
    const Vector2 c = u(0.5f, 0.5f);
    const std::pair<Vector2, Vector2> ticks[] = {
        {u(0.5f, 0.5f + gap), u(0.5f, 0.5f + len)},
        {u(0.5f, 0.5f - gap), u(0.5f, 0.5f - len)},
        {u(0.5f + gap, 0.5f), u(0.5f + len, 0.5f)},
        {u(0.5f - gap, 0.5f), u(0.5f - len, 0.5f)},
    };
    // Dark edges keep the white reticle readable on any background.
    for (const auto& [a, b] : ticks) p.Segment(a, b, u(0.085f), Color(0, 0, 0, 0.6f));
    // The dark dot ends at 0.06 and the dark ticks begin at 0.14 - 0.0425 = 0.0975, so the
    // translucent strokes do not overlap and darken each other.
    p.Circle(c, u(0.06f), Color(0, 0, 0, 0.6f));
    for (const auto& [a, b] : ticks) p.Segment(a, b, u(0.045f), kWhite);
    p.Circle(c, u(0.035f), kWhite);
}

void DrawScope(SpritePainter& p, Unit u) {
    const Vector2 c = u(0.5f, 0.5f);
    // The shape below negates the usual circle distance, so the outside counts as covered. At size
    // 100, r is 48: the centre gives 48 and stays clear, while the corner (0, 0) gives 48 - 70.7 =
    // -22.7 and turns black. The lambda copies c and r since it can run after this function has
    // ended.
    const float r = u(0.48f);
    // Black outside the lens.
    p.Shape(
        Rect(0, 0, u(1.0f), u(1.0f)),
        [=](Vector2 q) { return r - std::sqrt((q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y)); }, kBlack);
    p.Ring(c, r, u(0.02f), kBlack);
    p.Segment(u(0.04f, 0.5f), u(0.96f, 0.5f), u(0.006f), kBlack);
    p.Segment(u(0.5f, 0.04f), u(0.5f, 0.96f), u(0.006f), kBlack);
    // Three thicker posts, at the left, right and bottom, stop 0.12 short of the centre; above it
    // only the thin line runs.
    p.Segment(u(0.04f, 0.5f), u(0.38f, 0.5f), u(0.02f), kBlack);
    p.Segment(u(0.62f, 0.5f), u(0.96f, 0.5f), u(0.02f), kBlack);
    p.Segment(u(0.5f, 0.04f), u(0.5f, 0.38f), u(0.02f), kBlack);
    p.Circle(c, u(0.008f), kRed);
}

void DrawStar(SpritePainter& p, Unit u) {
    // The top tip reaches 0.48 + 0.48 = 0.96, the two lower tips only 0.48 - 0.48 * 0.81 = 0.09.
    p.Polygon(StarPoints(u(0.5f, 0.48f), u(0.48f), u(0.2f)), kGoldDark);
    p.Polygon(StarPoints(u(0.5f, 0.48f), u(0.4f), u(0.165f)), kGold);
}

void DrawPlay(SpritePainter& p, Unit u) { p.Polygon(u.Poly({{0.24f, 0.1f}, {0.9f, 0.5f}, {0.24f, 0.9f}}), kWhite); }

void DrawGear(SpritePainter& p, Unit u) {
    const Vector2 c = u(0.5f, 0.5f);
    const float outer = u(0.46f), inner = u(0.36f);
    std::vector<Vector2> pts;
    constexpr int kTeeth = 8;
    // Four points per tooth, 11.25 degrees apart: two on the outer radius, then two on the inner.
    // Points 0 and 1 form the first tooth top, 2 and 3 the gap, and point 4 starts the next tooth
    // at 45 degrees.
    for (int i = 0; i < kTeeth * 4; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / (kTeeth * 4);
        const float r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    p.Polygon(pts, kWhite);
    // The hole must come after the body, since erasing affects only what was painted before it.
    p.Circle(c, u(0.15f), kWhite, Mode::Erase);
}

void DrawCheck(SpritePainter& p, Unit u) {
    // Both strokes share the point (0.4, 0.24), where their round caps form a smooth corner.
    p.Segment(u(0.14f, 0.52f), u(0.4f, 0.24f), u(0.13f), kWhite);
    p.Segment(u(0.4f, 0.24f), u(0.86f, 0.78f), u(0.13f), kWhite);
}

void DrawCross(SpritePainter& p, Unit u) {
    p.Segment(u(0.18f, 0.18f), u(0.82f, 0.82f), u(0.14f), kWhite);
    p.Segment(u(0.18f, 0.82f), u(0.82f, 0.18f), u(0.14f), kWhite);
}

void DrawPerson(SpritePainter& p, Unit u) {
    p.Circle(u(0.5f, 0.72f), u(0.18f), kWhite);
    p.RoundedBox(u.R(0.18f, 0.04f, 0.82f, 0.5f), u(0.2f), kWhite);
    // Trims the lowest strip of the body, from 0.04 to 0.06. The part of this box below 0 lies off
    // the canvas and is clipped when painted.
    p.RoundedBox(u.R(0.1f, -0.2f, 0.9f, 0.06f), 0, kWhite, Mode::Erase);
}

void DrawDrop(SpritePainter& p, Unit u) {
    const Color water{0.3f, 0.7f, 1.0f, 1};
    p.Circle(u(0.5f, 0.36f), u(0.3f), water);
    // The triangle's base corners lie almost on the circle: at y = 0.46, 0.1 above its centre, the
    // circle is sqrt(0.09 - 0.01) = 0.283 wide on each side, against 0.28 here. The outline
    // therefore runs on without a step.
    p.Polygon(u.Poly({{0.22f, 0.46f}, {0.5f, 0.96f}, {0.78f, 0.46f}}), water);
    p.Circle(u(0.4f, 0.32f), u(0.07f), Color(1, 1, 1, 0.6f));
}

void DrawVideo(SpritePainter& p, Unit u) {
    p.RoundedBox(u.R(0.06f, 0.18f, 0.94f, 0.82f), u(0.12f), kWhite);
    p.Polygon(u.Poly({{0.4f, 0.34f}, {0.68f, 0.5f}, {0.4f, 0.66f}}), kWhite, Mode::Erase);
}

void DrawArrow(SpritePainter& p, Unit u) {
    // The tip is the point at y = 0.04; as y grows upward, the arrow points down.
    p.Polygon(u.Poly({{0.38f, 0.96f},
                      {0.62f, 0.96f},
                      {0.62f, 0.46f},
                      {0.86f, 0.46f},
                      {0.5f, 0.04f},
                      {0.14f, 0.46f},
                      {0.38f, 0.46f}}),
              kWhite);
}

}  // namespace

SpriteFactory::SpriteFactory() = default;
SpriteFactory::~SpriteFactory() = default;

template <class Make>
std::shared_ptr<const Sprite> SpriteFactory::Cached(const Key& key, Make make) {
    // Indexing inserts an empty slot for a new key. If make throws, the slot stays empty, so the
    // next call tries again. Each kind of picture needs its own first number in the key, or
    // different shapes would share a sprite.
    auto& slot = cache_[key];
    if (!slot) slot = make();
    return slot;
}

std::shared_ptr<const Sprite> SpriteFactory::Painted(const std::string& name, int width, int height,
                                                     const std::function<void(SpritePainter&)>& paint) {
    // Only name and size identify the picture. A second call with the same three but another paint
    // function gets the first picture, and its function is not run.
    auto& slot = painted_[{name, width, height}];
    if (!slot) {
        SpritePainter painter(width, height);
        // paint itself runs at once, but distance functions it passes to Shape may be called
        // later, so they must not refer to the caller's locals. Without a paint function the
        // picture stays clear.
        if (paint) paint(painter);
        slot = Sprite::Create(painter.Finish(name), Vector4{}, name);
    }
    return slot;
}

const char* SpriteFactory::IconName(Icon icon) {
    switch (icon) {
        case Icon::Coin:
            return "coin";
        case Icon::Key:
            return "key";
        case Icon::Gift:
            return "gift";
        case Icon::Lock:
            return "lock";
        case Icon::Gun:
            return "gun";
        case Icon::Crosshair:
            return "crosshair";
        case Icon::Scope:
            return "scope";
        case Icon::Star:
            return "star";
        case Icon::Play:
            return "play";
        case Icon::Gear:
            return "gear";
        case Icon::Check:
            return "check";
        case Icon::Cross:
            return "cross";
        case Icon::Person:
            return "person";
        case Icon::Drop:
            return "drop";
        case Icon::Video:
            return "video";
        case Icon::Arrow:
            return "arrow";
    }
    // Reached only for a value outside the enum. With no default case above, a compiler can warn
    // when a new icon is not handled.
    return "icon";
}

std::shared_ptr<const Sprite> SpriteFactory::White() {
    return Cached({0, 0, 0, 0}, [] {
        auto tex = std::make_shared<Texture>(4, 4, "white");
        return Sprite::Create(std::move(tex), Vector4(1, 1, 1, 1), "white");
    });
}

std::shared_ptr<const Sprite> SpriteFactory::RoundedRect(int radius) {
    // Clamping before the key is built lets out-of-range requests share a sprite: radius 0 and
    // radius 1 are the same entry.
    radius = std::clamp(radius, 1, 512);
    return Cached({1, radius, 0, 0}, [radius] {
        // Radius 8 gives a border of 11 and a side of 24. The box runs from 1 to 23, its corners
        // end at 9, and the 2 pixels between the borders are what stretches. The clear pixel
        // around the box leaves room for its soft edge.
        const float b = static_cast<float>(radius + 3);
        const int side = 2 * (radius + 3) + 2;
        SpritePainter p(side, side);
        p.RoundedBox(Rect(1, 1, static_cast<float>(side - 2), static_cast<float>(side - 2)), static_cast<float>(radius),
                     kWhite);
        return Sprite::Create(p.Finish("rounded rect " + std::to_string(radius)), Vector4(b, b, b, b),
                              "rounded rect " + std::to_string(radius));
    });
}

std::shared_ptr<const Sprite> SpriteFactory::RoundedRectOutline(int radius, int thickness) {
    radius = std::clamp(radius, 1, 512);
    // At the largest thickness, radius + 2, the hole is still 2 pixels wide and exactly fills the
    // stretchable middle, so the whole rim stays within the border.
    thickness = std::clamp(thickness, 1, radius + 2);
    return Cached({2, radius, thickness, 0}, [radius, thickness] {
        const float b = static_cast<float>(radius + 3);
        const int side = 2 * (radius + 3) + 2;
        SpritePainter p(side, side);
        const Rect outer(1, 1, static_cast<float>(side - 2), static_cast<float>(side - 2));
        const float t = static_cast<float>(thickness);
        p.RoundedBox(outer, static_cast<float>(radius), kWhite);
        // Taking the thickness off the radius keeps the rim equally wide around the corners; once
        // it reaches the radius, the hole has square corners.
        p.RoundedBox(Rect(outer.x + t, outer.y + t, outer.width - 2 * t, outer.height - 2 * t),
                     std::max(0.0f, static_cast<float>(radius) - t), kWhite, Mode::Erase);
        const std::string name = "rounded outline " + std::to_string(radius) + "/" + std::to_string(thickness);
        return Sprite::Create(p.Finish(name), Vector4(b, b, b, b), name);
    });
}

std::shared_ptr<const Sprite> SpriteFactory::Circle(int diameter) {
    diameter = std::clamp(diameter, 2, 2048);
    return Cached({3, diameter, 0, 0}, [diameter] {
        SpritePainter p(diameter, diameter);
        const float r = static_cast<float>(diameter) * 0.5f;
        // One pixel less than the half size keeps the soft edge inside the texture.
        p.Circle({r, r}, r - 1.0f, kWhite);
        return Sprite::Create(p.Finish("circle"), Vector4{}, "circle");
    });
}

std::shared_ptr<const Sprite> SpriteFactory::Ring(int diameter, float thickness) {
    diameter = std::clamp(diameter, 4, 2048);
    thickness = std::clamp(thickness, 0.01f, 0.5f);
    // The key holds integers, so thickness is stored in thousandths: 0.12 becomes 120. Values that
    // round to the same thousandth share the sprite made first.
    const int key = static_cast<int>(std::lround(thickness * 1000.0f));
    return Cached({4, diameter, key, 0}, [diameter, thickness] {
        SpritePainter p(diameter, diameter);
        const float half = static_cast<float>(diameter) * 0.5f;
        const float t = thickness * static_cast<float>(diameter);
        // The radius is that of the band's middle. For 128 and 0.12, t is 15.36 and the radius 64
        // - 1 - 7.68 = 55.32, which puts the outer edge at 63, one pixel inside the texture.
        p.Ring({half, half}, half - 1.0f - t * 0.5f, t, kWhite);
        return Sprite::Create(p.Finish("ring"), Vector4{}, "ring");
    });
}

std::shared_ptr<const Sprite> SpriteFactory::IconSprite(Icon icon, int size) {
    size = std::clamp(size, 8, 1024);
    return Cached({5, static_cast<int>(icon), size, 0}, [icon, size] {
        SpritePainter p(size, size);
        const Unit u{static_cast<float>(size)};
        // A new icon needs a case here as well as in IconName; without one the painter has no
        // strokes and the sprite is clear.
        switch (icon) {
            case Icon::Coin:
                DrawCoin(p, u);
                break;
            case Icon::Key:
                DrawKey(p, u);
                break;
            case Icon::Gift:
                DrawGift(p, u);
                break;
            case Icon::Lock:
                DrawLock(p, u);
                break;
            case Icon::Gun:
                DrawGun(p, u);
                break;
            case Icon::Crosshair:
                DrawCrosshair(p, u);
                break;
            case Icon::Scope:
                DrawScope(p, u);
                break;
            case Icon::Star:
                DrawStar(p, u);
                break;
            case Icon::Play:
                DrawPlay(p, u);
                break;
            case Icon::Gear:
                DrawGear(p, u);
                break;
            case Icon::Check:
                DrawCheck(p, u);
                break;
            case Icon::Cross:
                DrawCross(p, u);
                break;
            case Icon::Person:
                DrawPerson(p, u);
                break;
            case Icon::Drop:
                DrawDrop(p, u);
                break;
            case Icon::Video:
                DrawVideo(p, u);
                break;
            case Icon::Arrow:
                DrawArrow(p, u);
                break;
        }
        return Sprite::Create(p.Finish(IconName(icon)), Vector4{}, IconName(icon));
    });
}

}  // namespace engine
