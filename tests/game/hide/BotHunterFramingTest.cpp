// What the hide round's cameras show: the hider they are pointed at, in view and
// at a size one can make out, with the hunter's own figure out of the way; and
// over the hunter's shoulder, the point it aims at with the ground still in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraState.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/hide/BotHunter.h"
#include "game/hunt/Character.h"
#include "tests/game/hide/BotHunterTestSupport.h"

namespace {

using engine::Vector3;

constexpr float kAspect = 540.0f / 960.0f;  // the phone's portrait view

// x and y from -1 to 1 across the view, z the distance ahead.
Vector3 InView(const engine::CameraState& s, const Vector3& point) {
    const Vector3 p = engine::Quaternion::Inverse(s.rotation) * (point - s.position);
    const float tanHalf = std::tan(s.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float z = std::max(p.z, 0.01f);  // what is beside or behind the lens fills the view
    return {p.x / (z * tanHalf * kAspect), p.y / (z * tanHalf), p.z};
}

bool Inside(const Vector3& v) { return v.z > 0.0f && std::abs(v.x) <= 1.0f && std::abs(v.y) <= 1.0f; }

// The share of the view that the meshes under `root` cover, each taken as the
// outline of its box: a grid of the view's cells, each in or out.
float Coverage(const engine::CameraState& s, const engine::Transform& root) {
    constexpr int kW = 54, kH = 96;
    std::vector<bool> covered(kW * kH, false);
    std::vector<const engine::MeshRenderer*> meshes;
    std::vector<const engine::Transform*> stack{&root};
    while (!stack.empty()) {
        const engine::Transform* t = stack.back();
        stack.pop_back();
        if (!t->gameObject().activeInHierarchy()) continue;
        if (const auto* r = t->gameObject().GetComponent<engine::MeshRenderer>())
            if (r->mesh() && r->enabled()) meshes.push_back(r);
        for (const engine::Transform* c : t->children()) stack.push_back(c);
    }
    for (const engine::MeshRenderer* r : meshes) {
        const engine::Bounds& b = r->mesh()->bounds();
        std::vector<std::pair<float, float>> pts;
        bool ahead = false;
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                                corner & 4 ? b.max().z : b.min().z};
            const Vector3 v = InView(s, r->transform().TransformPoint(local));
            ahead = ahead || v.z > s.nearClipPlane;
            pts.emplace_back(v.x, v.y);
        }
        if (!ahead) continue;  // wholly behind the camera
        // The convex hull of the corners (gift wrapping; eight points).
        std::sort(pts.begin(), pts.end());
        std::vector<std::pair<float, float>> hull;
        auto cross = [](auto o, auto a, auto b) {
            return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
        };
        for (int pass = 0; pass < 2; ++pass) {
            const std::size_t start = hull.size();
            for (const auto& p : pts) {
                while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0.0f)
                    hull.pop_back();
                hull.push_back(p);
            }
            hull.pop_back();
            std::reverse(pts.begin(), pts.end());
        }
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::pair<float, float> c{(x + 0.5f) / kW * 2.0f - 1.0f, (y + 0.5f) / kH * 2.0f - 1.0f};
                bool in = hull.size() >= 3;
                for (std::size_t i = 0; in && i < hull.size(); ++i)
                    in = cross(hull[i], hull[(i + 1) % hull.size()], c) >= 0.0f;
                if (in) covered[y * kW + x] = true;
            }
    }
    return static_cast<float>(std::count(covered.begin(), covered.end(), true)) / (kW * kH);
}

class BotHunterFraming : public bothuntertest::BotHunterTest {};

// Hiders below a perch 7.6 m up (the hunter's eyes 1.6 m above it), near and far,
// ahead and to the sides, as the maps place them.
const std::vector<Vector3> kSpots = {
    {0.0f, 0.0f, 14.0f}, {-12.0f, 0.0f, 20.0f}, {15.0f, 0.0f, 30.0f}, {-25.0f, 0.0f, 55.0f}, {8.0f, 0.0f, 70.0f}};

TEST_F(BotHunterFraming, TheLookAndSpectatorCamerasShowTheHiderAndNotTheHunter) {
    for (const Vector3& spot : kSpots)
        for (const bool spectator : {false, true}) {
            SCOPED_TRACE(std::string(spectator ? "spectator" : "look") + " at " + std::to_string(spot.x) + ", " +
                         std::to_string(spot.z));
            engine::GameObject& perch = engine.CreateGameObject("Perch");
            perch.transform().set_position({0.0f, 9.2f, 0.0f});
            game::BotHunter& h = MakeHunter(&perch.transform());
            game::Character& hider = HiderAt(spot);
            Raise();
            AimAt(hider.Chest()->position());
            if (spectator)
                h.SpecCharacter(hider.transform());
            else
                h.LookAtCharacter(hider.transform());
            StepSeconds(0.1f);
            const engine::CameraState s = (spectator ? h.characterSpecVCam : h.characterLookVCam)->State();
            const Vector3 chest = InView(s, hider.Chest()->position());
            const Vector3 head = InView(s, hider.transform().Find("pelvis/chest/head")->position());
            const Vector3 feet = InView(s, spot);
            EXPECT_TRUE(Inside(chest) && Inside(head) && Inside(feet));
            EXPECT_GT(head.y - feet.y, 0.2f) << "the hider is a speck";
            const float hunterShare = Coverage(s, h.transform());
            EXPECT_LT(hunterShare, 0.02f) << "the hunter stands in the shot";
            engine.Destroy(perch);
            engine.Destroy(hider.transform().parent()->gameObject());
            Step();
        }
}

TEST_F(BotHunterFraming, OverTheShoulderTheAimIsInViewWithTheGroundAndTheHunterToOneSide) {
    engine::GameObject& perch = engine.CreateGameObject("Perch");
    perch.transform().set_position({0.0f, 9.2f, 0.0f});
    game::BotHunter& h = MakeHunter(&perch.transform());
    Raise();
    h.Spectate();
    // The hiders' chests, and the round's misses: 2 up and 5 ahead of the hunter,
    // turned about the origin by up to 6 degrees of pitch and 30 of yaw.
    std::vector<Vector3> aims;
    for (const Vector3& spot : kSpots) aims.push_back(spot + Vector3{0.0f, 1.2f, 0.0f});
    for (const float pitch : {-6.0f, 6.0f})
        for (const float yaw : {-30.0f, 0.0f, 30.0f})
            aims.push_back(engine::Quaternion::Euler(pitch, yaw, 0.0f) *
                           perch.transform().TransformPoint({0.0f, 2.0f, 5.0f}));
    for (const Vector3& aim : aims) {
        SCOPED_TRACE("aim at " + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ", " + std::to_string(aim.z));
        AimAt(aim);
        StepSeconds(0.2f);
        const engine::CameraState s = h.botHunterVCam->State();
        EXPECT_TRUE(Inside(InView(s, aim)));
        // A fifth of the view or more below the horizon, whatever the aim.
        const Vector3 ahead = s.rotation * Vector3::forward();
        const Vector3 level = Vector3(ahead.x, 0.0f, ahead.z).normalized();
        const float horizon = InView(s, s.position + level * 1000.0f).y;
        EXPECT_GE(horizon, -0.6f) << "only sky";
        const float hunterShare = Coverage(s, h.transform());
        EXPECT_LT(hunterShare, 0.15f) << "the hunter fills the view";
    }
}

}  // namespace
