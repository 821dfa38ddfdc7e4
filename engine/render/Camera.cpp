/*
 * Converts points between world, viewport and screen space for a perspective camera, and keeps the
 * camera registered with the render system while it is enabled. WorldToViewportPoint and
 * ViewportToWorldPoint do the projecting; the screen variants and the ray builders rescale their
 * input or output and go through them. Matrices are rebuilt from the transform, lens fields and
 * target size on each call, so no cached copy here needs refreshing.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Camera* Camera::main(Engine& engine) { return engine.Subsystem<RenderSystem>().mainCamera(); }

std::vector<Camera*> Camera::allCameras(Engine& engine) { return engine.Subsystem<RenderSystem>().allCameras(); }

void Camera::set_fieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 0.00001f, 179.0f); }

void Camera::set_nearClipPlane(float distance) { near_ = std::max(distance, 0.00001f); }

void Camera::set_farClipPlane(float distance) { far_ = std::max(distance, near_ + 0.00001f); }

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    // The casts keep the fraction: 540 by 960 gives 0.5625, where integer division would give 0.
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::set_aspect(float aspect) {
    // Zero or negative input leaves the earlier state as it was, whether set by hand or taken from
    // the target.
    if (aspect <= 0.0f) return;
    aspect_ = aspect;
    aspectSet_ = true;
}

int Camera::pixelWidth() const { return engine().Subsystem<RenderSystem>().screenWidth(); }
int Camera::pixelHeight() const { return engine().Subsystem<RenderSystem>().screenHeight(); }

Matrix4x4 Camera::projectionMatrix() const {
    // set_nearClipPlane does not touch far_, so the lower bound on the far plane is applied again
    // here.
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, std::max(far_, near_ + 0.00001f));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale mirrors the view matrix, which takes only position and rotation; the object's own
    // scale would break the round trip.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4(eye.x, eye.y, eye.z, 1.0f);
    // w is the depth in front; on the camera plane itself there is no sensible answer, so
    // the point is pushed a hair forward rather than divided by zero.
    const float w = std::fabs(clip.w) < 1e-7f ? 1e-7f : clip.w;
    // Maps -1..1 to 0..1 and returns the eye depth as z, which ViewportToWorldPoint needs to undo
    // the divide.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Undo the projection of WorldToViewportPoint with the same matrix entries.
    const Matrix4x4 p = projectionMatrix();
    const float z = viewport.z;
    // With x = 0.75, z = 10 and p(0, 0) = 2, eye x is 0.5 * 10 / 2 = 2.5.
    const Vector3 eye{(viewport.x * 2.0f - 1.0f) * z / p(0, 0), (viewport.y * 2.0f - 1.0f) * z / p(1, 1), z};
    return cameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
    // A depth of 0 would land on the camera itself and leave the ray without a direction.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const Vector3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay(Vector2(v.x, v.y));
}

void Camera::OnEnable() { engine().Subsystem<RenderSystem>().Add(*this); }

void Camera::OnDisable() {
    // The render system may be absent at this point, and then there is nothing to unregister from.
    if (auto* rs = engine().FindSubsystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
