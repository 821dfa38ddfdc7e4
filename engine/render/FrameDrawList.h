#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;
class Texture;

// Everything one frame draws, gathered by the render system and handed to a
// backend: the null backend records it, the GL backend draws it.

struct MeshDraw {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 model;
    Color color = Color::white();
    Color emission = Color::black();
    std::shared_ptr<const Texture> texture;  // none: plain colour
    bool unlit = false;
    bool transparent = false;  // drawn after opaque ones, back to front
    bool outline = false;      // outline highlight around this mesh
    Color outlineColor = Color::white();
    float outlineWidth = 4.0f;  // pixels
    int layer = 0;
    const void* source = nullptr;  // the renderer that asked for it, for tests
};

struct LineDraw {
    std::vector<Vector3> points;  // world space
    float width = 0.05f;          // world units
    Color startColor = Color::white();
    Color endColor = Color::white();
};

struct ParticleDraw {
    Vector3 position;  // world space, drawn as a camera-facing square
    float size = 0.1f;
    Color color = Color::white();
};

// A screen-space quad of the overlay (UI, labels, full-screen cards).
// Pixels with the origin at the bottom-left of the render target.
struct QuadDraw {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // corners; a rotated quad uses the four points below instead
    bool useCorners = false;
    float cx[4] = {0, 0, 0, 0};  // bottom-left, bottom-right, top-right, top-left
    float cy[4] = {0, 0, 0, 0};
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;    // texture rectangle (v up)
    std::shared_ptr<const Texture> texture;  // none: white
    Color color = Color::white();
    bool clip = false;  // scissor to the rectangle below (scroll views)
    float clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
};

struct CameraDraw {
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 position;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int cullingMask = ~0;
};

struct EnvironmentDraw {
    // Sky: a vertical gradient (top, horizon, bottom); a single colour has all three equal.
    Color skyTop{0.45f, 0.65f, 0.9f};
    Color skyHorizon{0.8f, 0.88f, 0.95f};
    Color skyBottom{0.6f, 0.6f, 0.6f};
    bool fog = false;
    Color fogColor{0.8f, 0.85f, 0.9f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    // Ambient: flat uses ambientSky alone; three-colour blends sky / equator / ground by normal.
    bool ambientTrilight = false;
    Color ambientSky{0.4f, 0.4f, 0.4f};
    Color ambientEquator{0.3f, 0.3f, 0.3f};
    Color ambientGround{0.2f, 0.2f, 0.2f};
    Vector3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels
    Color lightColor = Color::white();
    float lightIntensity = 1.0f;
    // Colour grading: a full-screen multiply (night vision).
    bool grading = false;
    Color gradingTint = Color::white();
};

struct FrameDrawList {
    int width = 540;
    int height = 960;
    bool hasCamera = false;
    CameraDraw camera;
    EnvironmentDraw environment;
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
    std::vector<QuadDraw> overlay;  // drawn last, in order (first is furthest back)

    void Clear() {
        hasCamera = false;
        meshes.clear();
        lines.clear();
        particles.clear();
        overlay.clear();
    }
};

}  // namespace engine
