/*
 * Rasterizes antialiased shapes into an RGBA canvas. The public shape calls only record strokes
 * with their bounds; Draw later replays them in order, and a Pass blends each one pixel by pixel
 * from its signed distance, negative inside. Reading a pixel forces the queued strokes onto the
 * canvas through Flush, while Finish passes unread strokes to the texture, which draws them
 * itself. An empty pixels_ marks that nothing has been rasterized yet, and both Flush and Finish
 * depend on that.
 */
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

// Scales a stored byte back to 0..1; ToByte goes the other way.
constexpr float kToUnit = 1.0f / 255.0f;
// Pixels this far past an edge are surely fully in or fully out, whatever the rounding.
constexpr float kSure = 1.5f;

// Rounds half away from zero, as lround does, without the library call.
std::uint8_t ToByte(float v) {
    // Written as comparisons so that NaN fails the first one and becomes 0. The clamp also keeps
    // the integer conversion in range: 0.5 gives 127.5 and rounds to 128.
    const float s = (v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f) * 255.0f;
    const int whole = static_cast<int>(s);
    return static_cast<std::uint8_t>(whole + (s - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

// Projects p onto the line and limits the result to the segment, so points past an end measure to
// that end, which is what gives strokes round caps. When a equals b, t stays 0 and the distance is
// to that one point, avoiding a division by zero.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(p - (a + ab * t));
}

// Spreads an edge over one pixel: a centre on the edge gets 0.5, one 0.2 outside gets 0.3, and
// half a pixel either way reaches 0 or 1.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// One shape's pass over the canvas: the pixels its bounds reach, each composited
// with the coverage `cover(x, y, px, py)` gives (px, py: the pixel's centre).
class Pass {
public:
    Pass(int width, int height, std::uint8_t* pixels, const Color& color, SpritePainter::Mode mode)
        : width_(width), height_(height), pixels_(pixels), mode_(mode), color_(color) {
        alpha_ = std::clamp(color.a, 0.0f, 1.0f);
        // The colour is converted to bytes once, for the opaque pixels that Blend writes without
        // mixing.
        for (int ch = 0; ch < 3; ++ch) solid_[ch] = ToByte(color[ch]);
    }

    template <class Cover>
    void Run(const Rect& bounds, Cover cover) {
        // The margin of 2 leaves room for soft edges beyond the bounds. Bounds from 3.2 to 7.5
        // visit columns 1 to 9. Clipping to the canvas also means a shape wholly outside gives an
        // empty loop.
        const int x0 = std::max(0, static_cast<int>(std::floor(bounds.xMin())) - 2);
        const int y0 = std::max(0, static_cast<int>(std::floor(bounds.yMin())) - 2);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.xMax())) + 2);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.yMax())) + 2);
        for (int y = y0; y < y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            // Four bytes per pixel, rows packed without padding. The product is taken in size_t so
            // a large canvas can't overflow int.
            std::uint8_t* row = pixels_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
            for (int x = x0; x < x1; ++x) {
                const float coverage = cover(x, y, static_cast<float>(x) + 0.5f, py);
                if (coverage <= 0.0f) continue;
                Blend(row + static_cast<std::size_t>(x) * 4, coverage);
            }
        }
    }

private:
    void Blend(std::uint8_t* dst, float coverage) const {
        if (mode_ == SpritePainter::Mode::Erase) {
            // Erasing lowers alpha alone and keeps the colour bytes, so a quarter-covered opaque
            // pixel goes from 255 to 191.
            dst[3] = coverage >= 1.0f ? 0 : ToByte(static_cast<float>(dst[3]) * kToUnit * (1.0f - coverage));
            return;
        }
        const float a = alpha_ * coverage;
        if (a >= 1.0f) {
            dst[0] = solid_[0];
            dst[1] = solid_[1];
            dst[2] = solid_[2];
            dst[3] = 255;
            return;
        }
        // Source-over blending with alpha stored unmultiplied, which is why the colour sum is
        // divided by outA. On a clear pixel dstA is 0, so the stroke's colour comes out unchanged
        // and the canvas white doesn't mix in. Half-covered white over opaque black gives alpha
        // 255 and grey 128.
        const float dstA = static_cast<float>(dst[3]) * kToUnit;
        const float outA = a + dstA * (1.0f - a);
        if (outA <= 0.0f) return;
        for (int ch = 0; ch < 3; ++ch)
            dst[ch] = ToByte((color_[ch] * a + static_cast<float>(dst[ch]) * kToUnit * dstA * (1.0f - a)) / outA);
        dst[3] = ToByte(outA);
    }

    int width_;
    int height_;
    std::uint8_t* pixels_;
    SpritePainter::Mode mode_;
    Color color_;
    float alpha_;
    std::uint8_t solid_[3];
};

// Coverage of a band between two radii around a centre, from the squared
// distance alone where the pixel is surely outside or surely inside.
struct Band {
    // The limits are squared so that Quick can compare them without a square root. A negative
    // value stands for a limit that does not exist, since a squared distance can't be below 0.
    float outsideBeyond2;  // squared radius past which nothing is covered
    float outsideWithin2;  // squared radius inside which nothing is covered (-1: none)
    float fullFrom2;       // squared radii between which all is covered (empty when from > to)
    float fullTo2;

    static float Square(float v) { return v * v; }
    // lo and hi are the band's edges. A ring from 16 to 24 is empty beyond 25.5 squared and within
    // 14.5 squared, and full from 17.5 squared to 22.5 squared; only the pixels between need the
    // exact distance.
    static Band Make(float lo, float hi) {
        Band b{};
        // Squaring would lose the sign, so negative limits are caught first. A band wholly below
        // radius 0 gets -1 here, which every squared distance exceeds, and so covers nothing.
        b.outsideBeyond2 = hi + kSure > 0.0f ? Square(hi + kSure) : -1.0f;
        b.outsideWithin2 = lo - kSure > 0.0f ? Square(lo - kSure) : -1.0f;
        const float from = std::max(0.0f, lo + kSure);
        const float to = hi - kSure;
        b.fullFrom2 = Square(from);
        // A band too thin to have a sure interior gets -1, and Quick then doesn't report full
        // coverage. A circle of radius 1 is such a case: 1 - 1.5 is below 0.
        b.fullTo2 = to > from ? Square(to) : -1.0f;
        return b;
    }
    // -1: work it out; else the coverage.
    float Quick(float d2) const {
        if (d2 >= outsideBeyond2 || d2 <= outsideWithin2) return 0.0f;
        if (d2 >= fullFrom2 && d2 <= fullTo2) return 1.0f;
        return -1.0f;
    }
};

// Scans row by row. Edge crossings settle inside or outside, and distances to nearby edges soften
// the rim. The edge lists are rebuilt only when the row changes, which works because Run finishes
// one row before starting the next.
void DrawPolygon(Pass& pass, const std::vector<Vector2>& pts, const Rect& bounds) {
    if (pts.size() < 3) return;
    struct Edge {
        Vector2 a, b;
        float xLo, xHi;
    };
    std::vector<Edge> near;
    std::vector<float> crossings;
    // Run starts at row 0 or above, so -1 makes the first pixel prepare its row.
    int rowY = -1;
    // Per row: where the edges cross it (the same test PolygonDistance makes) and which
    // edges come close enough to matter; the others are surely more than a pixel away.
    const auto prepare = [&](int y, float py) {
        rowY = y;
        near.clear();
        crossings.clear();
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[j];
            const Vector2 b = pts[i];
            // Comparing both ends with the same strict test counts a shared corner once and skips
            // horizontal edges, so a.y - b.y can't be 0 here.
            if ((b.y > py) != (a.y > py)) crossings.push_back((a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x);
            if (py >= std::min(a.y, b.y) - kSure && py <= std::max(a.y, b.y) + kSure)
                near.push_back({a, b, std::min(a.x, b.x) - kSure, std::max(a.x, b.x) + kSure});
        }
    };
    pass.Run(bounds, [&](int, int y, float px, float py) {
        if (y != rowY) prepare(y, py);
        // Each crossing to the right flips the state. With crossings at 2 and 8, a pixel at 5 has
        // one to its right and is inside; at 1 it has two and is outside.
        bool inside = false;
        for (float cx : crossings)
            if (px < cx) inside = !inside;
        float best = 1e9f;
        for (const Edge& e : near)
            if (px >= e.xLo && px <= e.xHi) best = std::min(best, SegmentDistance({px, py}, e.a, e.b));
        // When no edge is near, best is still 1e9 and the crossings alone decide. From half a
        // pixel on, Coverage would give the same 0 or 1.
        if (best >= 0.5f) return inside ? 1.0f : 0.0f;
        return Coverage(inside ? -best : best);
    });
}

}  // namespace

// At least one pixel each way, so the canvas is never empty once allocated and Pixel has a valid
// range to clamp to.
SpritePainter::SpritePainter(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

SpritePainter::~SpritePainter() = default;

// White and clear, so edges filter toward white.
void SpritePainter::Clear(std::vector<std::uint8_t>& pixels) {
    std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
}

void SpritePainter::Add(Stroke stroke) { strokes_.push_back(std::move(stroke)); }

// Const so that Pixel can call it, although it fills the canvas and empties the queue. Clearing
// the queue matters: a translucent stroke drawn twice would come out denser.
void SpritePainter::Flush() const {
    if (pixels_.empty()) {
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
        Clear(pixels_);
    }
    for (const Stroke& s : strokes_) Draw(s, width_, height_, pixels_.data());
    strokes_.clear();
}

// Works only from its arguments, so the texture can replay strokes after the painter is gone.
void SpritePainter::Draw(const Stroke& s, int width, int height, std::uint8_t* pixels) {
    Pass pass(width, height, pixels, s.color, s.mode);
    const Vector2 c = s.a;
    switch (s.kind) {
        case Stroke::Kind::Circle: {
            const float r = s.radius;
            // A disc is a band without an inner edge; the hugely negative lower limit switches the
            // inner test off.
            const Band band = Band::Make(-1e9f, r);
            pass.Run(s.bounds, [&](int, int, float px, float py) {
                const float dx = px - c.x, dy = py - c.y;
                const float quick = band.Quick(dx * dx + dy * dy);
                return quick >= 0.0f ? quick : Coverage(Length({dx, dy}) - r);
            });
            break;
        }
        case Stroke::Kind::Ring: {
            const float r = s.radius;
            const float h = s.thickness * 0.5f;
            const Band band = Band::Make(r - h, r + h);
            pass.Run(s.bounds, [&](int, int, float px, float py) {
                const float dx = px - c.x, dy = py - c.y;
                const float quick = band.Quick(dx * dx + dy * dy);
                return quick >= 0.0f ? quick : Coverage(std::abs(Length({dx, dy}) - r) - h);
            });
            break;
        }
        case Stroke::Kind::Box: {
            // For a box, s.a holds the centre and s.b half the size, not a second corner.
            const Vector2 half = s.b;
            const float r = s.radius;
            pass.Run(s.bounds, [&](int, int, float px, float py) {
                // q is measured from the box shrunk by r. With half (10, 5) and r = 2, a point 12
                // to the right of the centre has q = (4, -3): the distance is 4 - 2 = 2, matching
                // an edge at 10.
                const Vector2 q{std::abs(px - c.x) - (half.x - r), std::abs(py - c.y) - (half.y - r)};
                const Vector2 outside = Vector2::Max(q, Vector2::zero());
                return Coverage(Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r);
            });
            break;
        }
        case Stroke::Kind::Segment: {
            const Vector2 a = s.a, b = s.b;
            const float h = s.thickness * 0.5f;
            // Distance to the segment's line bounds the distance to the segment from below.
            const Vector2 ab = b - a;
            // The cross product tested below is the distance to the line times the segment's
            // length, so the limit is scaled by that length instead of dividing per pixel.
            const float reach = (h + kSure) * Length(ab);
            pass.Run(s.bounds, [&](int, int, float px, float py) {
                // reach is 0 when both ends coincide. Without the second test 0 >= 0 would reject
                // each pixel, and the dot would vanish.
                if (std::abs((px - a.x) * ab.y - (py - a.y) * ab.x) >= reach && reach > 0.0f) return 0.0f;
                return Coverage(SegmentDistance({px, py}, a, b) - h);
            });
            break;
        }
        case Stroke::Kind::Polygon:
            DrawPolygon(pass, s.points, s.bounds);
            break;
        case Stroke::Kind::Custom:
            pass.Run(s.bounds, [&](int, int, float px, float py) { return Coverage(s.distance({px, py})); });
            break;
    }
}

// distance takes a point in pixels and returns how far it is outside the shape, negative inside.
// It is also asked about pixels up to 2 past the bounds, and must stay callable until the strokes
// are drawn.
void SpritePainter::Shape(const Rect& bounds, std::function<float(Vector2)> distance, const Color& color, Mode mode) {
    if (!distance) return;
    Stroke s{Stroke::Kind::Custom, {}, {}, 0.0f, 0.0f, bounds, {}, std::move(distance), color, mode};
    Add(std::move(s));
}

void SpritePainter::Circle(Vector2 c, float r, const Color& color, Mode mode) {
    Add({Stroke::Kind::Circle, c, {}, r, 0.0f, Rect(c.x - r, c.y - r, 2 * r, 2 * r), {}, {}, color, mode});
}

void SpritePainter::Ring(Vector2 c, float r, float thickness, const Color& color, Mode mode) {
    // r runs along the middle of the band, so half the thickness lies outside it.
    const float outer = r + thickness * 0.5f;
    Add({Stroke::Kind::Ring,
         c,
         {},
         r,
         thickness,
         Rect(c.x - outer, c.y - outer, 2 * outer, 2 * outer),
         {},
         {},
         color,
         mode});
}

void SpritePainter::RoundedBox(const Rect& box, float radius, const Color& color, Mode mode) {
    const Vector2 half = box.size() * 0.5f;
    // Limiting the radius to the shorter half side turns an oversized one into a pill or circle.
    // The box must not have a negative size, as std::clamp needs its upper limit to be no less
    // than its lower.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Add({Stroke::Kind::Box, box.center(), half, r, 0.0f, box, {}, {}, color, mode});
}

void SpritePainter::Segment(Vector2 a, Vector2 b, float thickness, const Color& color, Mode mode) {
    const float h = thickness * 0.5f;
    const Rect bounds =
        Rect::MinMax(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
    Add({Stroke::Kind::Segment, a, b, 0.0f, thickness, bounds, {}, {}, color, mode});
}

// Signed distance by the same crossing rule as DrawPolygon, but testing all edges. Fewer than
// three points enclose nothing and count as very far away.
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
    // Drops degenerate outlines before they are queued. The points are copied into the stroke, so
    // the caller's vector need not outlive the call.
    if (points.size() < 3) return;
    Add({Stroke::Kind::Polygon, {}, {}, 0.0f, 0.0f, Bounds(points), points, {}, color, mode});
}

Color SpritePainter::Pixel(int x, int y) const {
    // Strokes queued so far must be on the canvas before it is read. This allocates it, so a later
    // Finish hands over pixels instead of strokes.
    Flush();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* px =
        &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    auto unit = [](std::uint8_t v) { return static_cast<float>(v) * kToUnit; };
    return Color(unit(px[0]), unit(px[1]), unit(px[2]), unit(px[3]));
}

std::shared_ptr<Texture> SpritePainter::Finish(const std::string& name) {
    std::shared_ptr<Texture> tex;
    if (pixels_.empty()) {
        // Nothing read yet: the texture draws the strokes itself, the first time it is used.
        tex = std::make_shared<Texture>(width_, height_, Texture::Format::Rgba8, name,
                                        [w = width_, h = height_, strokes = std::move(strokes_)](auto& pixels) {
                                            // Clear sets values but doesn't resize, so the buffer
                                            // must arrive with width * height * 4 bytes.
                                            Clear(pixels);
                                            for (const Stroke& s : strokes) Draw(s, w, h, pixels.data());
                                        });
    } else {
        // The texture takes the canvas as it is.
        Flush();
        // Swapping hands over the canvas without copying it; the buffer received in return is
        // released below.
        tex = std::make_shared<Texture>(width_, height_, name);
        tex->mutablePixels().swap(pixels_);
        tex->MarkChanged();
    }
    // Leaves the painter blank at the same size, so it can be used for another picture.
    strokes_.clear();
    pixels_.clear();
    pixels_.shrink_to_fit();
    return tex;
}

}  // namespace engine
