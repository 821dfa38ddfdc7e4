/*
 * Turns a list of 2D quads into one triangle list plus runs that can each be drawn in one go. A
 * quad first passes tests on alpha, scissor size and coverage; a survivor adds six vertices and
 * either extends the last run or opens a new one. Input order is kept, so overlapping quads stack
 * as listed and a run never reaches past a differing survivor. Runs name their texture through an
 * index into the input list, so that list must stay unchanged while they are in use.
 */
#include "engine/render/gl/OverlayBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clip corners may come in either order. Low edges round down and high edges up, so partly covered
// pixels stay inside: 10.2 to 20.5 gives x 10 and width 21 - 10 = 11.
void Scissor(const QuadDraw& q, int out[4]) {
    const float x0 = std::min(q.clipX0, q.clipX1), x1 = std::max(q.clipX0, q.clipX1);
    const float y0 = std::min(q.clipY0, q.clipY1), y1 = std::max(q.clipY0, q.clipY1);
    out[0] = static_cast<int>(std::floor(x0));
    out[1] = static_cast<int>(std::floor(y0));
    out[2] = std::max(0, static_cast<int>(std::ceil(x1)) - out[0]);
    out[3] = std::max(0, static_cast<int>(std::ceil(y1)) - out[1]);
}

bool SameScissor(const int a[4], const int b[4]) { return std::equal(a, a + 4, b); }

// Whether the quad's bounds reach the centre of any pixel inside the box: a quad of no width
// or height, or one wholly outside, would only cost the renderer its setup.
bool Covers(const float xs[4], const float ys[4], float boxX0, float boxY0, float boxX1, float boxY1) {
    const auto [minX, maxX] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
    const auto [minY, maxY] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
    return maxX > minX && maxY > minY && maxX > boxX0 && minX < boxX1 && maxY > boxY0 && minY < boxY1;
}

}  // namespace

void OverlayBatcher::Build(const std::vector<QuadDraw>& quads, std::vector<OverlayVertex>& vertices,
                           std::vector<OverlayBatch>& batches, int targetWidth, int targetHeight) {
    vertices.clear();
    batches.clear();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const QuadDraw& q = quads[i];
        // Written as a negated test so that a NaN alpha is dropped as well.
        if (!(q.color.a > 0.0f)) continue;
        int scissor[4] = {0, 0, 0, 0};
        if (q.clip) {
            Scissor(q, scissor);
            if (scissor[2] == 0 || scissor[3] == 0) continue;
        }

        float xs[4], ys[4];
        if (q.useCorners) {
            std::copy(q.cx, q.cx + 4, xs);
            std::copy(q.cy, q.cy + 4, ys);
        } else {
            // Corners go round the quad, matching the order of us and vs below; cx and cy must
            // follow it too.
            const float px[4] = {q.x0, q.x1, q.x1, q.x0};
            const float py[4] = {q.y0, q.y0, q.y1, q.y1};
            std::copy(px, px + 4, xs);
            std::copy(py, py + 4, ys);
        }
        if (!Covers(xs, ys, 0.0f, 0.0f, static_cast<float>(targetWidth), static_cast<float>(targetHeight))) continue;
        if (q.clip && !Covers(xs, ys, static_cast<float>(scissor[0]), static_cast<float>(scissor[1]),
                              static_cast<float>(scissor[0] + scissor[2]), static_cast<float>(scissor[1] + scissor[3])))
            continue;

        // Compares with the last run written, so a skipped quad in between does not split it.
        const bool joins = !batches.empty() && quads[batches.back().quad].texture == q.texture &&
                           batches.back().clip == q.clip && (!q.clip || SameScissor(batches.back().scissor, scissor));
        if (!joins) {
            OverlayBatch b;
            b.quad = i;
            b.clip = q.clip;
            std::copy(scissor, scissor + 4, b.scissor);
            b.firstVertex = vertices.size();
            batches.push_back(b);
        }

        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v0, q.v0, q.v1, q.v1};
        auto corner = [&](int k) {
            return OverlayVertex{xs[k], ys[k], us[k], vs[k], q.color.r, q.color.g, q.color.b, q.color.a};
        };
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal.
        vertices.insert(vertices.end(), {corner(0), corner(1), corner(2), corner(0), corner(2), corner(3)});
        batches.back().vertexCount += 6;
    }
}

}  // namespace engine
