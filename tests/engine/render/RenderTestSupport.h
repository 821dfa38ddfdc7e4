/*
 * Lets render tests reach the engine's null backend, place a camera and compare vectors with a
 * tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"

namespace rendertest {

// Returns the engine's own backend and not a copy, so what is read through it follows later steps.
inline engine::NullRenderBackend& NullBackend(engine::Engine& e) {
    auto* b = dynamic_cast<engine::NullRenderBackend*>(&e.Subsystem<engine::RenderSystem>().backend());
    EXPECT_NE(b, nullptr);
    return *b;
}

// The defaults give an unrotated camera at the origin, so tests usually pass just a position from
// which it looks along +Z.
inline engine::Camera& MakeCamera(engine::Engine& e, const engine::Vector3& position = {},
                                  const engine::Quaternion& rotation = engine::Quaternion::identity(),
                                  float fov = 60.0f, const char* name = "Camera") {
    auto& go = e.CreateGameObject(name);
    go.transform().SetPositionAndRotation(position, rotation);
    auto& cam = go.AddComponent<engine::Camera>();
    cam.set_fieldOfView(fov);
    return cam;
}

// The tolerance applies to each axis separately, not to the distance, and a failure shows which
// axis is off.
inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace rendertest
