/*
 * Expands lines and particles into world-space triangles appended to the caller's vertex list, so
 * many shapes can share one draw. CameraAxes supplies the directions that particles are spread
 * along; lines work out their own sideways direction at each point from the camera position.
 */
#include "engine/render/gl/SceneGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

ColorVertex MakeVertex(const Vector3& p, const Color& c, float u, float v) {
    return {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
}

// Corners must be given in order around the rim, as the two triangles share the diagonal from a to
// c.
void AppendQuad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d,
                std::vector<ColorVertex>& out) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

void SceneGeometry::CameraAxes(const Matrix4x4& view, Vector3& right, Vector3& up) {
    // The view matrix's rotation is the camera's inverse rotation: its rows are the camera's axes.
    right = Vector3(view(0, 0), view(0, 1), view(0, 2)).normalized();
    up = Vector3(view(1, 0), view(1, 1), view(1, 2)).normalized();
}

void SceneGeometry::AppendLine(const LineDraw& line, const Vector3& cameraPosition, const Vector3& cameraUp,
                               std::vector<ColorVertex>& out) {
    // Repeated points would give no direction; drop them.
    std::vector<Vector3> pts;
    pts.reserve(line.points.size());
    // The distance is squared, so the limit is a millionth of a unit. It is measured from the last
    // point kept, so tiny steps still count once they add up.
    for (const Vector3& p : line.points)
        if (pts.empty() || Vector3::SqrMagnitude(p - pts.back()) > 1e-12f) pts.push_back(p);
    if (pts.size() < 2 || !(line.width > 0.0f)) return;

    std::vector<float> along(pts.size(), 0.0f);
    for (std::size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(pts[i], pts[i - 1]);
    const float total = along.back();

    const float half = line.width * 0.5f;
    std::vector<Vector3> side(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // An inner point uses the direction between its two neighbours, and both adjoining
        // segments share its side vector, so the ribbon has no gap at a bend. End points use their
        // one segment.
        const Vector3 tangent = (pts[std::min(i + 1, pts.size() - 1)] - pts[i == 0 ? 0 : i - 1]).normalized();
        // Square to both the line and the view direction. The checks below tell a unit vector,
        // squared length 1, from a zero one.
        Vector3 s = Vector3::Cross(tangent, cameraPosition - pts[i]).normalized();
        // Looking straight along the line: any side across it will do.
        if (s.sqrMagnitude() < 0.5f) s = Vector3::Cross(tangent, cameraUp).normalized();
        if (s.sqrMagnitude() < 0.5f) s = Vector3::Cross(tangent, Vector3::right()).normalized();
        side[i] = s * half;
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Blends by distance, not by point number: after segments of length 1 and 3, the middle
        // point is a quarter of the way to endColor.
        const Color c0 = Color::Lerp(line.startColor, line.endColor, total > 0 ? along[i] / total : 0.0f);
        const Color c1 = Color::Lerp(line.startColor, line.endColor, total > 0 ? along[i + 1] / total : 1.0f);
        AppendQuad(MakeVertex(pts[i] - side[i], c0, 0, -1), MakeVertex(pts[i] + side[i], c0, 0, 1),
                   MakeVertex(pts[i + 1] + side[i + 1], c1, 0, 1), MakeVertex(pts[i + 1] - side[i + 1], c1, 0, -1),
                   out);
    }
}

void SceneGeometry::AppendParticle(const ParticleDraw& particle, const Vector3& right, const Vector3& up,
                                   std::vector<ColorVertex>& out) {
    if (!(particle.size > 0.0f)) return;
    const float h = particle.size * 0.5f;
    // Expects right and up at unit length, as CameraAxes returns them; otherwise the square would
    // not be `size` across.
    const Vector3 r = right * h, u = up * h, p = particle.position;
    const Color& c = particle.color;
    AppendQuad(MakeVertex(p - r - u, c, -1, -1), MakeVertex(p + r - u, c, 1, -1), MakeVertex(p + r + u, c, 1, 1),
               MakeVertex(p - r + u, c, -1, 1), out);
}

}  // namespace engine
