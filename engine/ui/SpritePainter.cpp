#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Rect Bounds(const std::vector<Vector2>& pts) {
    if (pts.empty()) return {};
    Vector2 lo = pts[0], hi = pts[0];
    for (const Vector2& p : pts) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

constexpr float kToUnit = 1.0f / 255.0f;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

}  // namespace

SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {
    Clear();
}

SpritePainter::~SpritePainter() = default;

// White and clear, so edges filter toward white.
void SpritePainter::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{255});
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
}

void SpritePainter::Shape(const Rect& bounds, const std::function<float(Vector2)>& distance, const Color& color,
                          Mode mode) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin())) - 2);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.xMax())) + 2);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.yMax())) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            std::uint8_t* dst = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                          static_cast<std::size_t>(x)) *
                                         4];
            const float dstA = static_cast<float>(dst[3]) * kToUnit;
            if (mode == Mode::Erase) {
                dst[3] = ToByte(dstA * (1.0f - coverage));
                continue;
            }
            const float a = std::clamp(color.a, 0.0f, 1.0f) * coverage;
            const float outA = a + dstA * (1.0f - a);
            if (outA <= 0.0f) continue;
            for (int ch = 0; ch < 3; ++ch)
                dst[ch] = ToByte((color[ch] * a + static_cast<float>(dst[ch]) * kToUnit * dstA * (1.0f - a)) / outA);
            dst[3] = ToByte(outA);
        }
    }
}

void SpritePainter::Circle(Vector2 c, float r, const Color& color, Mode mode) {
    Shape(
        Rect(c.x - r, c.y - r, 2 * r, 2 * r), [=](Vector2 p) { return Length(p - c) - r; }, color, mode);
}

void SpritePainter::Ring(Vector2 c, float r, float thickness, const Color& color, Mode mode) {
    const float outer = r + thickness * 0.5f;
    Shape(
        Rect(c.x - outer, c.y - outer, 2 * outer, 2 * outer),
        [=](Vector2 p) { return std::abs(Length(p - c) - r) - thickness * 0.5f; }, color, mode);
}

void SpritePainter::RoundedBox(const Rect& box, float radius, const Color& color, Mode mode) {
    const Vector2 c = box.center();
    const Vector2 half = box.size() * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Shape(
        box,
        [=](Vector2 p) {
            const Vector2 q{std::abs(p.x - c.x) - (half.x - r), std::abs(p.y - c.y) - (half.y - r)};
            const Vector2 outside = Vector2::Max(q, Vector2::zero());
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        color, mode);
}

void SpritePainter::Segment(Vector2 a, Vector2 b, float thickness, const Color& color, Mode mode) {
    const float h = thickness * 0.5f;
    const Rect bounds =
        Rect::MinMax(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
    Shape(
        bounds, [=](Vector2 p) { return SegmentDistance(p, a, b) - h; }, color, mode);
}

float SpritePainter::PolygonDistance(const std::vector<Vector2>& pts, Vector2 p) {
    if (pts.size() < 3) return 1e9f;
    float best = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 a = pts[j];
        const Vector2 b = pts[i];
        best = std::min(best, SegmentDistance(p, a, b));
        if (((b.y > p.y) != (a.y > p.y)) && (p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)) inside = !inside;
    }
    return inside ? -best : best;
}

void SpritePainter::Polygon(const std::vector<Vector2>& points, const Color& color, Mode mode) {
    Shape(
        Bounds(points), [&points](Vector2 p) { return PolygonDistance(points, p); }, color, mode);
}

Color SpritePainter::Pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* px =
        &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    auto unit = [](std::uint8_t v) { return static_cast<float>(v) * kToUnit; };
    return Color(unit(px[0]), unit(px[1]), unit(px[2]), unit(px[3]));
}

std::shared_ptr<Texture> SpritePainter::Finish(const std::string& name) {
    auto tex = std::make_shared<Texture>(width_, height_, name);
    // The texture takes the canvas as it is; the painter gets the texture's fresh buffer.
    tex->mutablePixels().swap(pixels_);
    tex->MarkChanged();
    Clear();
    return tex;
}

}  // namespace engine
