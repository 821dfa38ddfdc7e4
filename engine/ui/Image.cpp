/*
 * Turns a sprite or a plain colour into quads for the canvas. Populate first settles the rectangle
 * to draw in, then hands it to the simple, sliced or filled path. A partial radial fill goes one
 * of two ways: without a texture it is drawn as triangles from RadialPieces, and with one it is
 * baked by UpdateMask, which samples RadialCovers, into a texture kept until its inputs change.
 * Both ways share the same angles: degrees counter-clockwise from the right, with y pointing up.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/QuadWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

float OriginAngle(int origin) {
    // Masking with 3 maps every int to one of the four sides, so 4 acts like 0, the bottom.
    switch (origin & 3) {
        case Image::Radial360Right:
            return 0.0f;
        case Image::Radial360Top:
            return 90.0f;
        case Image::Radial360Left:
            return 180.0f;
        default:
            return -90.0f;
    }
}

// Where a ray from the centre at `degrees` leaves the unit square.
Vector2 SquarePoint(float degrees) {
    const float c = std::cos(degrees * kDeg);
    const float s = std::sin(degrees * kDeg);
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // gives (1, 1) and 0 degrees gives (1, 0.5). The larger of the two is at least about 0.7, so
    // the division is well defined.
    const float m = std::max(std::abs(c), std::abs(s));
    return {(c / m + 1.0f) * 0.5f, (s / m + 1.0f) * 0.5f};
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// Positive when `b` lies counter-clockwise of `a`, by less than half a turn.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

Image::~Image() = default;

void Image::set_sprite(std::shared_ptr<const Sprite> sprite) {
    // The preferred size comes from the sprite, so the layout is touched only when the sprite
    // really changes.
    if (sprite != sprite_) TouchLayoutInputs();
    sprite_ = std::move(sprite);
}

void Image::set_fillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

float Image::preferredWidth() const { return sprite_ ? sprite_->rect().width / pixelsPerUnitMultiplier_ : 0.0f; }
float Image::preferredHeight() const { return sprite_ ? sprite_->rect().height / pixelsPerUnitMultiplier_ : 0.0f; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect().width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect().height);
}

// Works in sweep angles, which grow from 0 at the origin in the fill direction, whichever way that
// is. A quarter fill clockwise from the bottom starts at -90 and has sweeps 0, 45 and 90, giving
// edge points (0.5, 0), (0, 0) and (0, 0.5): two triangles that make up the lower left quarter.
std::vector<std::array<Vector2, 4>> Image::RadialPieces(float fill, int origin, bool clockwise) {
    std::vector<std::array<Vector2, 4>> pieces;
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return pieces;
    const float start = OriginAngle(origin);
    const float sign = clockwise ? -1.0f : 1.0f;
    const float total = fill * 360.0f;

    // Boundary points in sweep order: the start, the corners passed, the end.
    std::vector<float> sweeps = {0.0f};
    // A triangle spanning a corner would cut it off, so each corner inside the sweep becomes a
    // boundary point. The strict comparisons leave out corners that coincide with either end,
    // which would only add empty triangles. A full fill from a side's middle passes four corners
    // and yields five pieces.
    std::vector<float> corners;
    for (float c : {45.0f, 135.0f, 225.0f, 315.0f}) corners.push_back(Wrap360(sign * (c - start)));
    std::sort(corners.begin(), corners.end());
    for (float s : corners)
        if (s > 0.0f && s < total) sweeps.push_back(s);
    sweeps.push_back(total);

    const Vector2 centre{0.5f, 0.5f};
    for (std::size_t i = 0; i + 1 < sweeps.size(); ++i) {
        const Vector2 a = SquarePoint(start + sign * sweeps[i]);
        const Vector2 b = SquarePoint(start + sign * sweeps[i + 1]);
        // A clockwise sweep visits its points in the opposite order, so `a` and `b` are swapped to
        // keep the winding. No piece spans more than 90 degrees, so the sign of the cross product
        // is reliable.
        if (Cross(a - centre, b - centre) >= 0.0f)
            pieces.push_back({centre, a, b, b});
        else
            pieces.push_back({centre, b, a, a});
    }
    return pieces;
}

bool Image::RadialCovers(Vector2 p, float fill, int origin, bool clockwise) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return false;
    if (fill >= 1.0f) return true;
    const Vector2 v{p.x * 2.0f - 1.0f, p.y * 2.0f - 1.0f};
    // The centre has no direction to measure, so it counts as covered by any fill above zero.
    if (std::abs(v.x) < 1e-6f && std::abs(v.y) < 1e-6f) return true;
    const float angle = std::atan2(v.y, v.x) / kDeg;
    const float sign = clockwise ? -1.0f : 1.0f;
    // Measures how far the sweep must turn to reach the point. For a quarter fill clockwise from
    // the bottom, (0.25, 0.25) lies at -135 degrees, a turn of 45, and is covered; (0.75, 0.25)
    // lies at -45, a turn of 315, and is not.
    return Wrap360(sign * (angle - OriginAngle(origin))) <= fill * 360.0f;
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Sliced images ignore preserveAspect and use the whole rectangle.
    if (!preserveAspect_ || !sprite_ || type_ == Type::Sliced) return r;
    const float spriteRatio = sprite_->rect().width / std::max(1e-6f, sprite_->rect().height);
    if (r.width <= 0 || r.height <= 0) return r;
    const Vector2 pivot = rt->pivot();
    // Shrinks the side that is too long and shares the spare room by the pivot. A square sprite in
    // a 200 by 100 rectangle becomes 100 wide, and with pivot.x at 0.5 it moves 50 to the right.
    if (r.width / r.height > spriteRatio) {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::Populate(QuadWriter& out) {
    const Rect r = DrawRect();
    switch (type_) {
        case Type::Simple:
            PopulateSimple(out, r);
            break;
        case Type::Sliced:
            PopulateSliced(out, r);
            break;
        case Type::Filled:
            PopulateFilled(out, r);
            break;
    }
}

void Image::PopulateSimple(QuadWriter& out, const Rect& r) {
    // Without a sprite the quad has no texture and shows just the draw colour.
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    out.AddRect(r, uv, sprite_ ? sprite_->texture() : nullptr, drawColor());
}

void Image::PopulateSliced(QuadWriter& out, const Rect& r) {
    if (!sprite_ || !sprite_->hasBorder() || !sprite_->texture()) {
        PopulateSimple(out, r);
        return;
    }
    // The border is stored as left, bottom, right, top in x, y, z, w.
    const Vector4 b = sprite_->border();
    const float k = 1.0f / pixelsPerUnitMultiplier_;
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Borders wider than the rectangle shrink together.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 10 in a width of 20 scale by 0.5 to 15 and 5. The middle column is
        // then empty and gets skipped below.
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float tw = static_cast<float>(sprite_->texture()->width());
    const float th = static_cast<float>(sprite_->texture()->height());
    const Rect sr = sprite_->rect();
    // Four cut lines per axis bound the three columns and rows. The positions use the scaled
    // borders while the texture coordinates use the original border pixels, so shrinking a border
    // scales its picture rather than cropping it.
    const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    const float us[4] = {sr.xMin() / tw, (sr.xMin() + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
    const float vs[4] = {sr.yMin() / th, (sr.yMin() + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
    const Color c = drawColor();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            const Rect cell = Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            out.AddRect(cell, Rect::MinMax(us[x], vs[y], us[x + 1], vs[y + 1]), sprite_->texture(), c);
        }
    }
}

void Image::PopulateFilled(QuadWriter& out, const Rect& r) {
    if (fillAmount_ <= 0.0f) return;
    const Rect uv = sprite_ ? sprite_->uvRect() : Rect(0, 0, 1, 1);
    const std::shared_ptr<const Texture> tex = sprite_ ? sprite_->texture() : nullptr;
    const Color c = drawColor();
    const float f = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin_ == Right;
        // The rectangle and its texture coordinates are cut by the same fraction, so the fill
        // reveals the sprite instead of squeezing it. At 0.25 from the right, a 200 wide rectangle
        // shows its last 50 units with the last quarter of the sprite.
        const float w = r.width * f, uw = uv.width * f;
        const Rect part = fromRight ? Rect(r.xMax() - w, r.y, w, r.height) : Rect(r.x, r.y, w, r.height);
        const Rect uvPart = fromRight ? Rect(uv.xMax() - uw, uv.y, uw, uv.height) : Rect(uv.x, uv.y, uw, uv.height);
        out.AddRect(part, uvPart, tex, c);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        const bool fromTop = fillOrigin_ == Top;
        const float h = r.height * f, uh = uv.height * f;
        const Rect part = fromTop ? Rect(r.x, r.yMax() - h, r.width, h) : Rect(r.x, r.y, r.width, h);
        const Rect uvPart = fromTop ? Rect(uv.x, uv.yMax() - uh, uv.width, uh) : Rect(uv.x, uv.y, uv.width, uh);
        out.AddRect(part, uvPart, tex, c);
        return;
    }
    // A complete turn needs no mask, so the sprite's own texture is drawn directly.
    if (f >= 1.0f) {
        out.AddRect(r, uv, tex, c);
        return;
    }
    if (!tex) {
        // Untextured: the wedge itself, as triangles.
        for (const auto& piece : RadialPieces(f, fillOrigin_, fillClockwise_)) {
            Vector2 local[4];
            for (int i = 0; i < 4; ++i) local[i] = r.PointAt(piece[static_cast<std::size_t>(i)]);
            out.AddQuad(local, Rect(0, 0, 1, 1), nullptr, c);
        }
        return;
    }
    UpdateMask();
    // The mask holds only the sprite's region, already cut to the fill, so it is drawn whole. The
    // colour is applied here and not baked in, so tinting needs no rebuild.
    out.AddRect(r, Rect(0, 0, 1, 1), mask_, c);
}

void Image::UpdateMask() {
    // Rebuilding visits every mask pixel, so it is skipped while the inputs match. Holding
    // maskSprite_ as a shared pointer keeps the old sprite alive, so a new one cannot appear at
    // the same address and pass for it.
    if (mask_ && maskSprite_ == sprite_ && maskFill_ == fillAmount_ && maskOrigin_ == fillOrigin_ &&
        maskClockwise_ == fillClockwise_)
        return;
    const Rect sr = sprite_->rect();
    // One mask pixel per sprite pixel, within 8 to 256: a 400 wide sprite gets a 256 wide mask.
    const int w = std::clamp(static_cast<int>(std::lround(sr.width)), 8, 256);
    const int h = std::clamp(static_cast<int>(std::lround(sr.height)), 8, 256);
    if (!mask_ || mask_->width() != w || mask_->height() != h) mask_ = std::make_shared<Texture>(w, h, "radial fill");
    const Texture& src = *sprite_->texture();
    auto& px = mask_->mutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int covered = 0;
            // Tests four points at a quarter and three quarters across the pixel each way, which
            // softens the edge of the fill.
            for (int s = 0; s < 4; ++s) {
                const Vector2 p{
                    (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s % 2)) / static_cast<float>(w),
                    (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s / 2)) / static_cast<float>(h)};
                covered += RadialCovers(p, fillAmount_, fillOrigin_, fillClockwise_) ? 1 : 0;
            }
            // Takes the source pixel under the centre of this mask pixel; the clamps below keep
            // rounding at the border inside the texture.
            const int sx = static_cast<int>(sr.x + (static_cast<float>(x) + 0.5f) * sr.width / static_cast<float>(w));
            const int sy = static_cast<int>(sr.y + (static_cast<float>(y) + 0.5f) * sr.height / static_cast<float>(h));
            const std::size_t si =
                (static_cast<std::size_t>(std::clamp(sy, 0, src.height() - 1)) * static_cast<std::size_t>(src.width()) +
                 static_cast<std::size_t>(std::clamp(sx, 0, src.width() - 1))) *
                4;
            const std::size_t di =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
            px[di] = src.pixels()[si];
            px[di + 1] = src.pixels()[si + 1];
            px[di + 2] = src.pixels()[si + 2];
            // Only alpha carries the coverage: a source alpha of 200 with two of four points
            // covered becomes 100.
            px[di + 3] = static_cast<std::uint8_t>(src.pixels()[si + 3] * covered / 4);
        }
    }
    mask_->MarkChanged();
    maskSprite_ = sprite_;
    maskFill_ = fillAmount_;
    maskOrigin_ = fillOrigin_;
    maskClockwise_ = fillClockwise_;
}

}  // namespace engine
