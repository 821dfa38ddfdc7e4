#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

// A flat fan-shaped view cone on its object's XZ plane, centred on the local
// forward axis: `segments` triangles from the origin out to `radius`, spanning
// `angle` degrees to either side.
class FOVMeshCreator : public QoBehaviour {
public:
    // Half-angle of the cone in degrees.
    float angle = 45.0f;
    // Length of the cone.
    float radius = 5.0f;
    // Number of fan triangles (a whole number is meant; a fraction is dropped).
    float segments = 10.0f;
    std::shared_ptr<engine::Material> mat;

    // Fills the cone's mesh (making its renderer first when there is none yet).
    void BuildMesh();

    const std::shared_ptr<engine::Mesh>& Mesh() const { return _myMesh; }
    engine::MeshRenderer* Renderer() const { return _renderer.get(); }

protected:
    // The first frame: the renderer with `mat` and an empty mesh.
    void Start() override;

private:
    void EnsureRenderer();

    float _actualAngle = 0.0f;
    float _segmentAngle = 0.0f;
    engine::Ref<engine::MeshRenderer> _renderer;
    std::shared_ptr<engine::Mesh> _myMesh;
    std::vector<engine::Vector3> _verts;
    std::vector<engine::Vector3> _normals;
    std::vector<int> _triangles;
    std::vector<engine::Vector2> _uvs;
};

}  // namespace game
