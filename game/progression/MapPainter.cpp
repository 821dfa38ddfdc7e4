/*
 * Paints a map into a texture on the CPU with a small depth-buffered rasteriser. Paint sets up a
 * Canvas, fills it with a sky gradient, then moves the mesh triangles of the map's props into
 * world space, lights them once per face and turns them into camera space. ClipAndFill cuts a
 * triangle at the near plane and hands the rest to FillTriangle, which projects it and writes
 * colour and depth pixel by pixel. The sky must be laid down first because it ignores depth and
 * would overwrite the props.
 */
#include "game/progression/MapPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "game/data/MapData.h"

namespace game {

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// Camera distance below which geometry is cut away. Since what reaches Project has z of at least
// 0.3, its division by z can't hit zero or mirror points from behind the eye.
constexpr float kNear = 0.3f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
// Faces turned from the light still show their colour, as the game's ambient light does.
constexpr float kAmbient = 0.55f;

Color Shaded(const Color& c, float shade) {
    return {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade), std::min(1.0f, c.b * shade), 1.0f};
}

// Both buffers hold width * height entries and share the index y * width + x, with row 0 at the
// bottom.
struct Canvas {
    int width = 0;
    int height = 0;
    float focal = 0.0f;
    std::vector<Color> colour;
    std::vector<float> depth;  // camera distance along the view; +inf where only sky
};

struct Corner {
    Vector3 cam;  // camera space: x right, y up, z forward
};

// Screen position (pixels, y up) of a camera-space point in front of the near plane.
void Project(const Canvas& c, const Vector3& p, float& sx, float& sy) {
    sx = static_cast<float>(c.width) * 0.5f + p.x / p.z * c.focal;
    sy = static_cast<float>(c.height) * 0.5f + p.y / p.z * c.focal;
}

// Expects corners in camera space, already clipped to the near plane. Tests pixel centres inside
// the triangle's screen box with barycentric weights.
void FillTriangle(Canvas& c, const std::array<Vector3, 3>& v, const Color& lit, const MapData& map) {
    std::array<float, 3> x{}, y{};
    for (int i = 0; i < 3; ++i)
        Project(c, v[static_cast<std::size_t>(i)], x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)]);
    // Twice the signed screen area. The weights are divided by it with its sign, so they come out
    // positive inside the triangle for either winding; a triangle seen edge-on is dropped before
    // that division.
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::abs(area) < 1e-6f) return;
    // The box is limited to the canvas, which keeps the buffer index in range. A triangle wholly
    // off screen gives a start beyond the end, and the loops don't run.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    const int x1 = std::min(c.width - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    const int y1 = std::min(c.height - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    // Keeps the fog division valid when fogStart and fogEnd are equal.
    const float fogSpan = std::max(1e-3f, map.fogEnd - map.fogStart);
    for (int py = y0; py <= y1; ++py) {
        for (int px = x0; px <= x1; ++px) {
            const float cx = static_cast<float>(px) + 0.5f;
            const float cy = static_cast<float>(py) + 0.5f;
            const float w0 = ((x[1] - cx) * (y[2] - cy) - (x[2] - cx) * (y[1] - cy)) / area;
            const float w1 = ((x[2] - cx) * (y[0] - cy) - (x[0] - cx) * (y[2] - cy)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            // 1/z runs straight across the screen.
            const float invZ = w0 / v[0].z + w1 / v[1].z + w2 / v[2].z;
            const float z = 1.0f / invZ;
            const std::size_t at = static_cast<std::size_t>(py * c.width + px);
            // On equal depth the pixel drawn first stays. Sky pixels hold infinity, so geometry at
            // a finite distance replaces them.
            if (z >= c.depth[at]) continue;
            c.depth[at] = z;
            Color shown = lit;
            // The fog factor is 0 at fogStart and 1 at fogEnd: with a span from 20 to 60, a pixel
            // at distance 30 gets 0.25.
            if (map.enableFog) shown = Color::Lerp(lit, map.day.fogColor, (z - map.fogStart) / fogSpan);
            shown.a = 1.0f;
            c.colour[at] = shown;
        }
    }
}

// The part of the triangle in front of the near plane, as one or two triangles.
void ClipAndFill(Canvas& c, const std::array<Vector3, 3>& tri, const Color& lit, const MapData& map) {
    // Walks the three edges, keeping corners in front and adding a point where an edge crosses the
    // plane. The result has no corners, three, or four when just one corner was behind.
    std::vector<Vector3> poly;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector3& a = tri[i];
        const Vector3& b = tri[(i + 1) % 3];
        const bool aIn = a.z >= kNear;
        const bool bIn = b.z >= kNear;
        if (aIn) poly.push_back(a);
        // The two ends lie on different sides here, so b.z - a.z can't be zero. An edge from z 0.1
        // to z 0.5 is cut at 0.2 / 0.4, halfway.
        if (aIn != bIn) poly.push_back(Vector3::LerpUnclamped(a, b, (kNear - a.z) / (b.z - a.z)));
    }
    // A fan from the first corner: four corners give two triangles, and an empty polygon gives
    // none.
    for (std::size_t i = 2; i < poly.size(); ++i) FillTriangle(c, {poly[0], poly[i - 1], poly[i]}, lit, map);
}

}  // namespace

std::shared_ptr<engine::Texture> MapPainter::Paint(const MapData& map,
                                                   const std::function<Color(const std::string&)>& colourOf, int width,
                                                   int height) {
    Canvas c;
    c.width = std::max(1, width);
    c.height = std::max(1, height);
    // Distance in pixels at which the vertical field of view spans the picture height: for 176
    // rows and 60 degrees, 88 / tan(30) is about 152. The width doesn't enter, so a wider picture
    // shows more at the sides.
    c.focal = static_cast<float>(c.height) * 0.5f / std::tan(kFieldOfView * 0.5f * kDegToRad);
    c.colour.assign(static_cast<std::size_t>(c.width * c.height), map.day.skybox.horizon);
    c.depth.assign(c.colour.size(), std::numeric_limits<float>::infinity());

    // The product applies initRot first and the spawn rotation second. Its inverse takes world
    // directions into camera space.
    const Quaternion view = Quaternion::Euler(map.hunterSpawnRotation) * Quaternion::Euler(map.initRot);
    const Quaternion toCamera = Quaternion::Inverse(view);
    const Vector3 eye = map.hunterSpawnPosition;

    // The sky: horizon colour at the horizon line, the top colour at the top of the picture.
    const Vector3 level = toCamera * Vector3{0.0f, 0.0f, 1.0f};
    // A level view puts the horizon at mid-height. When the world's z axis doesn't point ahead of
    // the camera, the division is avoided and the line goes half a picture below the bottom edge.
    const float horizonY = static_cast<float>(c.height) * 0.5f +
                           (level.z > 1e-3f ? level.y / level.z * c.focal : -static_cast<float>(c.height));
    for (int py = 0; py < c.height; ++py) {
        // With 176 rows and the horizon at 88, row 88 gives 0 and row 132 gives 0.5. The lower
        // limit of 1 avoids a zero or negative divisor when the horizon is at or above the top.
        const float t = (static_cast<float>(py) - horizonY) / std::max(1.0f, static_cast<float>(c.height) - horizonY);
        const Color sky = Color::Lerp(map.day.skybox.horizon, map.day.skybox.top, t);
        for (int px = 0; px < c.width; ++px) c.colour[static_cast<std::size_t>(py * c.width + px)] = sky;
    }

    // The light's forward is the way it shines; shading needs the opposite, from the surface to
    // the light.
    const Vector3 toLight = (Quaternion::Euler(map.day.lightRotation) * Vector3::forward()) * -1.0f;
    const Color light = map.day.lightColor;
    for (const MapData::Prop& prop : map.props) {
        const Quaternion propRot = Quaternion::Euler(prop.rotation);
        for (const MapData::Part& part : prop.parts) {
            const std::shared_ptr<const engine::Mesh> mesh = engine::PrimitiveMesh::Get(part.shape);
            if (!mesh) continue;
            const Quaternion partRot = propRot * Quaternion::Euler(part.rotation);
            const Vector3 partAt = prop.position + propRot * part.position;
            // Without a colourOf function parts are painted white, still varied by their shade.
            const Color base = Shaded(colourOf ? colourOf(part.colour) : Color::white(), part.shade);
            std::vector<Vector3> world;
            world.reserve(mesh->vertices().size());
            // The order matters: scale in the mesh's own axes, then the part's rotation, then the
            // prop's, then the move into the world.
            for (const Vector3& v : mesh->vertices()) world.push_back(partAt + partRot * Vector3::Scale(v, part.scale));
            const std::vector<int>& tris = mesh->triangles();
            for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
                const Vector3& a = world[static_cast<std::size_t>(tris[t])];
                const Vector3& b = world[static_cast<std::size_t>(tris[t + 1])];
                const Vector3& d = world[static_cast<std::size_t>(tris[t + 2])];
                Vector3 n = Vector3::Cross(b - a, d - a);
                // A collapsed triangle has no usable normal to scale to length 1.
                if (n.magnitude() < 1e-9f) continue;
                n = n.normalized();
                // Whichever way the mesh winds, light the side that faces the eye.
                if (Vector3::Dot(n, eye - a) < 0.0f) n = n * -1.0f;
                const float lambert = std::max(0.0f, Vector3::Dot(n, toLight)) * map.day.lightIntensity;
                // A face turned from the light keeps 0.55; one square to it at intensity 1 gets
                // 0.55 + 0.45 = 1. The light's tint is softened in the same way, so a channel
                // missing from the light still leaves 0.55 of the base colour.
                const float k = kAmbient + (1.0f - kAmbient) * lambert;
                const Color lit{base.r * k * (kAmbient + (1.0f - kAmbient) * light.r),
                                base.g * k * (kAmbient + (1.0f - kAmbient) * light.g),
                                base.b * k * (kAmbient + (1.0f - kAmbient) * light.b), 1.0f};
                // The eye is subtracted before rotating, which puts it at the origin that
                // clipping, projection and fog distance are measured from.
                ClipAndFill(c, {toCamera * (a - eye), toCamera * (b - eye), toCamera * (d - eye)}, lit, map);
            }
        }
    }

    auto texture = std::make_shared<engine::Texture>(c.width, c.height, "MapPicture" + map.name);
    for (int py = 0; py < c.height; ++py)
        for (int px = 0; px < c.width; ++px)
            texture->SetPixel(px, py, c.colour[static_cast<std::size_t>(py * c.width + px)]);
    // Comes after the last SetPixel, so the whole picture is announced once.
    texture->MarkChanged();
    return texture;
}

}  // namespace game
