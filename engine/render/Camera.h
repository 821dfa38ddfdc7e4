#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Engine;

// A perspective camera looking down its transform's +Z. It renders to the whole render target
// of the render system; its conversions use the very matrices handed to the backend, so a
// point lands on the pixel where it is drawn.
//
// Screen points are in pixels with the origin at the bottom-left; viewport points run 0..1.
// The z of a screen or viewport point is the distance in front of the camera along its forward
// axis (negative behind it).
class Camera : public Component {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; none without any.
    // Do not keep the pointer across frames (hold a Ref instead).
    static Camera* main(Engine& engine);
    static std::vector<Camera*> allCameras(Engine& engine);

    // Vertical, in degrees; kept within [0.00001, 179].
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float distance);
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }
    void set_depth(float depth) { depth_ = depth; }

    // Width over height of the render target, unless set by hand.
    float aspect() const;
    void set_aspect(float aspect);
    void ResetAspect() { aspectSet_ = false; }
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(const Vector2& screen) const;
    Ray ScreenPointToRay(const Vector3& screen) const { return ScreenPointToRay(Vector2(screen.x, screen.y)); }
    Ray ViewportPointToRay(const Vector2& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const {
        return ViewportPointToRay(Vector2(viewport.x, viewport.y));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    int cullingMask_ = ~0;
    float depth_ = 0.0f;
    float aspect_ = 1.0f;
    bool aspectSet_ = false;
};

}  // namespace engine
