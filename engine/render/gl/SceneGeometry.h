#pragma once

#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/FrameDrawList.h"

namespace engine {

// A vertex of geometry made each frame (lines, particles): world position, colour,
// and a coordinate across the shape (particles round themselves off with it).
struct ColorVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

// Builds the camera-facing shapes of lines and particles as plain triangles.
class SceneGeometry {
public:
    // The camera's right and up directions in world space, from its view matrix.
    static void CameraAxes(const Matrix4x4& view, Vector3& right, Vector3& up);

    // A ribbon `width` wide along the points, turned to face the camera; the colour runs
    // from start to end by length. Fewer than two distinct points draw nothing.
    static void AppendLine(const LineDraw& line, const Vector3& cameraPosition, const Vector3& cameraUp,
                           std::vector<ColorVertex>& out);

    // A square `size` across, facing the camera; u, v run -1..1 over it.
    static void AppendParticle(const ParticleDraw& particle, const Vector3& right, const Vector3& up,
                               std::vector<ColorVertex>& out);
};

}  // namespace engine
