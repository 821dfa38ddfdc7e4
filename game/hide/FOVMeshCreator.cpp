/*
 * Builds the view cone's mesh from the public angle, radius and segments. BuildMesh can be called
 * before or after Start, since both go through EnsureRenderer, and it must be called again after a
 * change of shape because nothing here watches the fields.
 */
#include "game/hide/FOVMeshCreator.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void FOVMeshCreator::Start() { EnsureRenderer(); }

void FOVMeshCreator::EnsureRenderer() {
    // Once both exist this returns at once, so `mat` is applied only during setup.
    if (_renderer && _myMesh) return;
    engine::MeshRenderer* renderer = _renderer.get();
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<engine::MeshRenderer>();
    _renderer = engine::Ref<engine::MeshRenderer>(renderer);
    renderer->set_sharedMaterial(mat);
    if (!_myMesh) _myMesh = std::make_shared<engine::Mesh>("FOV");
    renderer->set_mesh(_myMesh);
}

void FOVMeshCreator::BuildMesh() {
    EnsureRenderer();
    _myMesh->Clear();

    // Angles count from +X, so forward (+Z) is 90. Half-angle 45 with 10 segments starts at 45 and
    // steps by 9 up to 135.
    _actualAngle = 90.0f - angle;
    _segmentAngle = 2.0f * angle / segments;

    // A fraction of a segment would index past the arrays; only whole triangles are made.
    const int n = segments > 0.0f ? static_cast<int>(3.0f * segments) : 0;
    const int triangles = n / 3;
    _verts.assign(static_cast<std::size_t>(n), engine::Vector3::zero());
    _normals.assign(static_cast<std::size_t>(n), engine::Vector3::up());
    _triangles.assign(static_cast<std::size_t>(triangles) * 3, 0);
    _uvs.assign(static_cast<std::size_t>(n), engine::Vector2::zero());

    const auto onArc = [this](float degrees) {
        const float a = degrees * engine::Mathf::Deg2Rad;
        return engine::Vector3(radius * std::cos(a), 0.0f, radius * std::sin(a));
    };
    float a = _actualAngle;
    for (int k = 0; k < triangles; ++k) {
        const auto i = static_cast<std::size_t>(3 * k);
        _verts[i + 1] = onArc(a);
        a += _segmentAngle;
        _verts[i + 2] = onArc(a);
        // All triangles share vertex 0 at the origin. Taking the farther arc point first makes the
        // faces look up, like the normals.
        _triangles[i] = 0;
        _triangles[i + 1] = 3 * k + 2;
        _triangles[i + 2] = 3 * k + 1;
    }
    for (std::size_t i = 0; i < _verts.size(); ++i) _uvs[i] = engine::Vector2(_verts[i].x, _verts[i].z);

    _myMesh->set_vertices(_verts);
    _myMesh->set_normals(_normals);
    _myMesh->set_triangles(_triangles);
    _myMesh->set_uv(_uvs);
}

}  // namespace game
