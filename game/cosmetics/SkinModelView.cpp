/*
 * Projects a 3-D gun model, or a looping bullet with its trail, into flat coloured quads inside a
 * UI rectangle. Populate clears the record of the last drawing and hands over to one of two
 * painters. The gun path collects triangles in model space, turns them into a view space whose x
 * points at the viewer, drops the faces turned away, shades the rest and writes them from far to
 * near, since it has no depth buffer to rely on. The trail path places discs along a curve
 * computed from the clock alone. Both paths record bounds, a triangle count and the source object
 * for the accessors.
 */
#include "game/cosmetics/SkinModelView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/QuadWriter.h"
#include "engine/ui/RectTransform.h"
#include "game/cosmetics/BulletTrailSkinManager.h"
#include "game/cosmetics/GunSkinData.h"
#include "game/cosmetics/GunSkinManager.h"
#include "game/cosmetics/SkinPreview.h"

namespace game {

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kDegToRad = 3.14159265f / 180.0f;
// Flat light from above, a little in front and to the left; the rest ambient.
constexpr Vector3 kLight{0.55f, 0.75f, -0.35f};
// Ambient and diffuse add up to as much as 1.27 on a face turned straight to the light, which is
// why PopulateGun caps the lit channels at 1.
constexpr float kAmbient = 0.72f;
constexpr float kDiffuse = 0.55f;
// Camera distance in model radii: enough perspective to read as 3-D.
constexpr float kEyeDistance = 5.0f;

// `normalHint` is the plain sum of the corner normals, or zero for a mesh without any. Only its
// side of the face matters, so it is never normalised.
struct ModelTriangle {
    Vector3 v[3];
    Vector3 normalHint;
    engine::Color color;
};

// Every triangle of the model in its own space (the skin object's).
void Collect(const engine::GameObject& model, std::vector<ModelTriangle>& out) {
    // Undoing the model's own world transform keeps the rig's placement and rotation in the scene
    // out of the picture.
    const engine::Matrix4x4 toModel = engine::RenderSystem::LocalToWorld(model.transform()).inverse();
    for (const engine::MeshRenderer* renderer : model.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = renderer->mesh().get();
        if (!mesh) continue;
        const engine::Matrix4x4 m = toModel * engine::RenderSystem::LocalToWorld(renderer->transform());
        engine::Color color = engine::Color::white();
        if (const engine::Material* material = renderer->sharedMaterial().get())
            color = material->color + material->emission;
        const std::vector<Vector3>& vertices = mesh->vertices();
        const std::vector<Vector3>& normals = mesh->normals();
        const std::vector<int>& indices = mesh->triangles();
        const bool hasNormals = mesh->hasNormals();
        // The bound drops an incomplete last triple: 7 indices give two triangles.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            ModelTriangle t;
            Vector3 hint = Vector3::zero();
            for (int k = 0; k < 3; ++k) {
                const auto index = static_cast<std::size_t>(indices[i + static_cast<std::size_t>(k)]);
                t.v[k] = m.MultiplyPoint3x4(vertices[index]);
                if (hasNormals) hint = hint + m.MultiplyVector(normals[index]);
            }
            t.normalHint = hint;
            t.color = color;
            out.push_back(t);
        }
    }
}

}  // namespace

// The reset comes first because both painters can return early, and then must leave "nothing
// drawn" behind. The bounds start inside out, so the first point given to Grow becomes both
// minimum and maximum.
void SkinModelView::Populate(engine::QuadWriter& out) {
    _drawnModel = nullptr;
    _drawnTriangles = 0;
    _min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    _max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    if (trail)
        PopulateTrail(out);
    else
        PopulateGun(out);
}

void SkinModelView::Grow(Vector2 p) {
    _min = {std::min(_min.x, p.x), std::min(_min.y, p.y)};
    _max = {std::max(_max.x, p.x), std::max(_max.y, p.y)};
}

// A fan of 14 slices, each a quad whose last corner is repeated so that it collapses to a
// triangle. Growing by `p1` alone covers the rim, because each slice's `p2` is the next one's
// `p1`.
void SkinModelView::Disc(engine::QuadWriter& out, Vector2 centre, Vector2 radius, engine::Color color) {
    constexpr int kSides = 14;
    const engine::Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2.0f * 3.14159265f * static_cast<float>(i) / kSides;
        const float a1 = 2.0f * 3.14159265f * static_cast<float>(i + 1) / kSides;
        const Vector2 p1{centre.x + std::cos(a0) * radius.x, centre.y + std::sin(a0) * radius.y};
        const Vector2 p2{centre.x + std::cos(a1) * radius.x, centre.y + std::sin(a1) * radius.y};
        const Vector2 corners[4] = {centre, p1, p2, p2};
        out.AddQuad(corners, uv, nullptr, color);
        Grow(p1);
        ++_drawnTriangles;
    }
}

void SkinModelView::PopulateTrail(engine::QuadWriter& out) {
    SkinPreview* rig = preview.get();
    if (!rig || !rig->bulletTrailPreview || !rig->bulletTrailPreview->activeInHierarchy()) return;
    BulletTrailSkinManager* manager = rig->bulletTrailSkinManager.get();
    if (!manager) return;
    const auto found = manager->skinMap.find(manager->CurrentSkin());
    if (found == manager->skinMap.end() || !found->second) return;
    const engine::ParticleSystem& effect = *found->second;

    const engine::Rect area = rectTransform()->rect();
    const Vector2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    const Vector2 reach{area.width * 0.38f, area.height * 0.26f};
    // A figure of eight, leaning into its turns.
    auto path = [&](float t) {
        // The height runs through two waves while x runs through one. At 0.3 s of the 2.4 s loop
        // the angle is 45 degrees, so y is at its peak; at 0.6 s x is at its far right and y is
        // back in the middle.
        const float a = 2.0f * 3.14159265f * t / kLoopSeconds;
        return Vector2{middle.x + std::sin(a) * reach.x, middle.y + std::sin(2.0f * a) * reach.y};
    };
    const engine::Color born =
        effect.colorOverLifetime().enabled ? effect.colorOverLifetime().start : effect.main().startColor.max;
    const engine::Color dies = effect.colorOverLifetime().enabled ? effect.colorOverLifetime().end : born;
    const float endSize = effect.sizeOverLifetime().enabled ? effect.sizeOverLifetime().end : 1.0f;
    // The trail's own size against the plain one, kept within reason.
    const float size = std::clamp(effect.main().startSize.max / 0.05f, 0.6f, 1.6f) * area.height * 0.12f;
    // How far back in time the tail reaches, in seconds: a lifetime of 0.5 gives 1.0, and the
    // floor keeps it at 0.2 or more.
    const float life = std::max(0.1f, effect.main().startLifetime.max) * 2.0f;
    const engine::Color tint = drawColor();
    const float now = engine().time().unscaledTime();

    // Oldest first, so newer puffs cover older ones. With a `life` of 1.0, puff 22 has age 0.5 and
    // sits where the bullet was half a second ago.
    for (int i = kPuffs; i >= 1; --i) {
        const float age = static_cast<float>(i) / kPuffs;
        const Vector2 at = path(now - age * life);
        engine::Color c = born + (dies - born) * age;
        c = c * tint;
        const float r = size * (1.0f + (endSize - 1.0f) * age);
        // Puffs that have shrunk to half a unit or less are skipped.
        if (r > 0.5f) Disc(out, at, {r, r}, c);
    }
    // The bullet, brass with a bright tip.
    const Vector2 head = path(now);
    Disc(out, head, {size * 0.75f, size * 0.75f}, engine::Color{0.86f, 0.66f, 0.26f, 1.0f} * tint);
    Disc(out, head + Vector2{-size * 0.2f, size * 0.2f}, {size * 0.3f, size * 0.3f},
         engine::Color{1.0f, 0.92f, 0.7f, 1.0f} * tint);
    _drawnModel = &effect.gameObject();
}

void SkinModelView::PopulateGun(engine::QuadWriter& out) {
    SkinPreview* rig = preview.get();
    if (!rig || !rig->gunPreview || !rig->gunPreview->activeInHierarchy()) return;
    const GunSkinManager* manager = rig->gunSkinManager.get();
    GunSkinData* skin = manager ? manager->CurrentSkin() : nullptr;
    if (!skin || !skin->gameObject().activeInHierarchy()) return;
    const engine::GameObject& model = skin->gameObject();

    std::vector<ModelTriangle> source;
    Collect(model, source);
    if (source.empty()) return;

    // The turntable's axis goes through the middle of the model's box.
    Vector3 lo = source.front().v[0];
    // Starting from a real vertex keeps the origin out of the box when the model lies away from
    // it.
    Vector3 hi = lo;
    for (const ModelTriangle& t : source)
        for (const Vector3& v : t.v) {
            lo = Vector3::Min(lo, v);
            hi = Vector3::Max(hi, v);
        }
    const Vector3 centre = (lo + hi) * 0.5f;
    float radius = 0.0f;
    for (const ModelTriangle& t : source)
        for (const Vector3& v : t.v) radius = std::max(radius, (v - centre).magnitude());
    if (!(radius > 0.0f)) return;

    // The turns keep every vertex within one radius of the centre, so `eye - v.x` in `project`
    // stays at four radii or more and cannot reach zero. Magnification runs from at most 5/4 at
    // the front to 5/6 at the back.
    const float eye = kEyeDistance * radius;
    const float ct = std::cos(kTilt * kDegToRad), st = std::sin(kTilt * kDegToRad);
    // Seen from the gun's right-hand side with the muzzle to the right: the
    // view's x is toward the viewer, z to the right.
    auto toView = [&](const Vector3& p, float yaw) {
        // Yaw about the vertical axis, then a tilt that brings the upper parts toward the viewer.
        // The result is (toward the viewer, up, right).
        const float cy = std::cos(yaw), sy = std::sin(yaw);
        const Vector3 d = p - centre;
        const float x1 = d.x * cy + d.z * sy;
        const float z1 = -d.x * sy + d.z * cy;
        return Vector3{x1 * ct + d.y * st, -x1 * st + d.y * ct, z1};
    };
    auto project = [&](const Vector3& v) {
        const float f = eye / (eye - v.x);
        return Vector2{v.z * f, v.y * f};
    };

    // One scale for the whole swing, so the model never grows or shrinks:
    // the widest and tallest it gets over the turn fill the rectangle.
    if (_fitSkin.get() != skin) {
        float wide = 0.0f, tall = 0.0f;
        constexpr int kSamples = 12;
        for (int i = 0; i <= kSamples; ++i) {
            // Thirteen samples from -20 to 60 degrees. They are taken only when the skin object
            // changes, so a mesh altered under the same object keeps its old fit.
            const float yaw = (kBaseYaw - kSwing + 2.0f * kSwing * static_cast<float>(i) / kSamples) * kDegToRad;
            for (const ModelTriangle& t : source)
                for (const Vector3& v : t.v) {
                    const Vector2 p = project(toView(v, yaw));
                    wide = std::max(wide, std::fabs(p.x));
                    tall = std::max(tall, std::fabs(p.y));
                }
        }
        _fitSkin = skin;
        // The floor keeps the divisions in `scale` below away from zero.
        _fitWide = std::max(wide, 1e-4f);
        _fitTall = std::max(tall, 1e-4f);
    }
    const engine::Rect area = rectTransform()->rect();
    // The tighter direction decides. A 400 by 200 area with half extents 2 and 0.5 allows 100 and
    // 200, so the scale is 0.94 * 100 = 94 and the model spans at most 376.
    const float scale = kFill * std::min(area.width / (2.0f * _fitWide), area.height / (2.0f * _fitTall));
    const Vector2 middle{area.x + area.width * 0.5f, area.y + area.height * 0.5f};

    // The swing follows a sine over 7 s: yaw is 60 degrees at 1.75 s and -20 at 5.25 s.
    const float phase = std::fmod(engine().time().unscaledTime(), kSwingPeriod) / kSwingPeriod;
    const float yaw = (kBaseYaw + kSwing * std::sin(phase * 2.0f * 3.14159265f)) * kDegToRad;
    const Vector3 light = kLight.normalized();
    const engine::Color tint = drawColor();

    _triangles.clear();
    for (const ModelTriangle& t : source) {
        Vector3 v[3];
        for (int k = 0; k < 3; ++k) v[k] = toView(t.v[k], yaw);
        Vector3 n = Vector3::Cross(v[1] - v[0], v[2] - v[0]);
        // A triangle without area has no direction to normalise.
        if (n.sqrMagnitude() <= 0.0f) continue;
        n = n.normalized();
        // The winding may go either way; the mesh's own normals tell outside from inside.
        const Vector3 hint = toView(t.normalHint + centre, yaw);
        // `centre` was added to the hint because toView subtracts it, which leaves a pure
        // rotation. Without mesh normals the hint is zero, the test fails and the winding decides.
        if (Vector3::Dot(n, hint) < 0.0f) n = n * -1.0f;
        // View x points at the viewer, so this face is turned away or edge-on.
        if (n.x <= 0.0f) continue;
        const float lit = kAmbient + kDiffuse * std::max(0.0f, Vector3::Dot(n, light));
        Triangle out2;
        for (int k = 0; k < 3; ++k) out2.p[k] = middle + project(v[k]) * scale;
        // The mean distance toward the viewer; one value per triangle is what the sort goes by.
        out2.depth = (v[0].x + v[1].x + v[2].x) / 3.0f;
        out2.color = {std::min(1.0f, t.color.r * lit) * tint.r, std::min(1.0f, t.color.g * lit) * tint.g,
                      std::min(1.0f, t.color.b * lit) * tint.b, t.color.a * tint.a};
        _triangles.push_back(out2);
    }
    // Far faces first.
    std::sort(_triangles.begin(), _triangles.end(),
              [](const Triangle& a, const Triangle& b) { return a.depth < b.depth; });

    const engine::Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    for (const Triangle& t : _triangles) {
        const Vector2 corners[4] = {t.p[0], t.p[1], t.p[2], t.p[2]};
        out.AddQuad(corners, uv, nullptr, t.color);
        for (const Vector2& p : t.p) Grow(p);
    }
    _drawnTriangles = static_cast<int>(_triangles.size());
    // Stays null when no face survived the tests above.
    if (_drawnTriangles > 0) _drawnModel = &skin->gameObject();
}

// Keeps the accessors from reporting a drawing that is no longer on screen. The fit is kept, so
// showing the same gun again needs no new measuring.
void SkinModelView::OnDisable() {
    engine::Graphic::OnDisable();
    _drawnModel = nullptr;
    _drawnTriangles = 0;
}

// On false, `min` and `max` are left untouched.
bool SkinModelView::drawnBounds(engine::Vector2& min, engine::Vector2& max) const {
    if (_drawnTriangles == 0) return false;
    min = _min;
    max = _max;
    return true;
}

}  // namespace game
