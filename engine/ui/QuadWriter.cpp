/*
 * Turns rectangles and quads in local space into screen-space draws appended to a list. Begin sets
 * the transform, alpha and clip that later Add calls use, so it must come before them. Both Add
 * methods send their transformed corners through Prepare, which drops what cannot show and fills
 * in colour and clip.
 */
#include "engine/ui/QuadWriter.h"

#include <algorithm>
#include <utility>

namespace engine {

QuadWriter::QuadWriter(std::vector<QuadDraw>& out, const Rect& screen) : out_(out), screen_(screen) {}

void QuadWriter::Begin(const Affine2D& localToScreen, float alpha, const Rect* clip) {
    toScreen_ = localToScreen;
    alpha_ = alpha;
    // An earlier clip rectangle may stay in clip_, so this flag decides whether it counts.
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

bool QuadWriter::Prepare(const Vector2 p[4], const Color& color, QuadDraw& q) const {
    q.color = color;
    q.color.a *= alpha_;
    // Written as a negated test so that a NaN alpha is dropped too.
    if (!(q.color.a > 0.0f)) return false;
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    const Rect bounds = Rect::MinMax(x0, y0, x1, y1);
    if (!(bounds.width > 0.0f) || !(bounds.height > 0.0f)) return false;
    if (!bounds.Overlaps(screen_)) return false;
    if (hasClip_) {
        if (!bounds.Overlaps(clip_)) return false;
        const bool inside = bounds.xMin() >= clip_.xMin() && bounds.yMin() >= clip_.yMin() &&
                            bounds.xMax() <= clip_.xMax() && bounds.yMax() <= clip_.yMax();
        // Only a quad crossing the clip edge carries the clip. For a clip from 0 to 100 on x, a
        // quad at 10 to 50 goes without, 80 to 120 carries it and 120 to 150 was dropped above.
        if (!inside) {
            q.clip = true;
            q.clipX0 = clip_.xMin();
            q.clipY0 = clip_.yMin();
            q.clipX1 = clip_.xMax();
            q.clipY1 = clip_.yMax();
        }
    }
    return true;
}

void QuadWriter::AddRect(const Rect& local, const Rect& uv, const std::shared_ptr<const Texture>& texture,
                         const Color& color) {
    const Vector2 corners[4] = {{local.xMin(), local.yMin()},
                                {local.xMax(), local.yMin()},
                                {local.xMax(), local.yMax()},
                                {local.xMin(), local.yMax()}};
    // Two opposite corners describe a rectangle only while its sides stay parallel to the axes;
    // under a rotation all four are needed.
    if (!toScreen_.axisAligned()) {
        AddQuad(corners, uv, texture, color);
        return;
    }
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = toScreen_.Apply(corners[i]);
    QuadDraw q;
    if (!Prepare(s, color, q)) return;
    q.x0 = s[0].x;
    q.y0 = s[0].y;
    q.x1 = s[2].x;
    q.y1 = s[2].y;
    q.u0 = uv.xMin();
    q.v0 = uv.yMin();
    q.u1 = uv.xMax();
    q.v1 = uv.yMax();
    // A mirroring scale flips the rectangle; keep x0 < x1 and flip the texture instead.
    if (q.x0 > q.x1) {
        // For example x from 50 to 20 with u from 0 to 1 becomes x from 20 to 50 with u from 1 to
        // 0.
        std::swap(q.x0, q.x1);
        std::swap(q.u0, q.u1);
    }
    if (q.y0 > q.y1) {
        std::swap(q.y0, q.y1);
        std::swap(q.v0, q.v1);
    }
    q.texture = texture;
    out_.push_back(std::move(q));
    ++written_;
}

void QuadWriter::AddQuad(const Vector2 local[4], const Rect& uv, const std::shared_ptr<const Texture>& texture,
                         const Color& color) {
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = toScreen_.Apply(local[i]);
    QuadDraw q;
    if (!Prepare(s, color, q)) return;
    q.useCorners = true;
    for (int i = 0; i < 4; ++i) {
        q.cx[i] = s[i].x;
        q.cy[i] = s[i].y;
    }
    // The box around the corners is filled in as well, as the corners may come in any order.
    q.x0 = std::min({s[0].x, s[1].x, s[2].x, s[3].x});
    q.x1 = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
    q.y0 = std::min({s[0].y, s[1].y, s[2].y, s[3].y});
    q.y1 = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
    q.u0 = uv.xMin();
    q.v0 = uv.yMin();
    q.u1 = uv.xMax();
    q.v1 = uv.yMax();
    q.texture = texture;
    out_.push_back(std::move(q));
    ++written_;
}

}  // namespace engine
