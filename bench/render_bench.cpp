/*
 * Times the gathering of a render frame, a whole engine frame and a camera's point conversions.
 * BuildScene fills an engine with props and particle effects and runs it for two simulated
 * seconds. The two frame benchmarks start from that state and read their counts from the render
 * system's last frame after the loop. The camera benchmark needs only one camera and skips the
 * scene.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"

namespace {

// A map-sized scene: 500 renderers (some nested two deep, as props and hider bones are) and 10
// looping particle effects of about 100 particles each.
void BuildScene(engine::Engine& e) {
    auto& cam = e.CreateGameObject("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().SetPositionAndRotation({0, 12, -30}, engine::Quaternion::Euler(20, 0, 0));
    cam.AddComponent<engine::Camera>();
    auto shared = std::make_shared<engine::Material>(engine::Color(0.4f, 0.7f, 0.3f), "grass");
    for (int i = 0; i < 500; ++i) {
        engine::Transform* parent = nullptr;
        // Every fifth renderer has no parent, the other 400 get a holder each. Holders sit in rows
        // of 25 columns, 4 units apart: for i = 27, x = 2 * 4 - 50 = -42 and z = 1 * 4 = 4.
        if (i % 5 != 0) {
            auto& holder = e.CreateGameObject("prop");
            holder.transform().set_position(
                {static_cast<float>(i % 25) * 4.0f - 50.0f, 0.0f, static_cast<float>(i / 25) * 4.0f});
            parent = &holder.transform();
        }
        auto& r = engine::MeshRenderer::CreatePrimitive(e, static_cast<engine::PrimitiveType>(i % 7), "part", parent);
        r.transform().set_localPosition({0, 0.5f, 0});
        r.set_sharedMaterial(shared);
        r.gameObject().set_layer(i % 3);
    }
    for (int i = 0; i < 10; ++i) {
        auto& ps = e.CreateGameObject("fx").AddComponent<engine::ParticleSystem>();
        ps.transform().set_position({static_cast<float>(i) * 8.0f - 40.0f, 1.0f, 20.0f});
        // Lifetimes average 2 seconds, so at 50 births a second an effect settles near 2 * 50 =
        // 100 particles.
        ps.main().startLifetime = {1.5f, 2.5f};
        ps.emission().rateOverTime = 50.0f;
        ps.colorOverLifetime().enabled = true;
    }
    for (int i = 0; i < 120; ++i) e.Step(1.0f / 60.0f);  // particles up to their steady count
}

// No step is run inside the loop, so the scene stands still and each pass gathers the same
// content.
void BM_GatherFrame500Renderers10ParticleSystems(benchmark::State& state) {
    engine::Engine e;
    BuildScene(e);
    auto& rs = e.Subsystem<engine::RenderSystem>();
    for (auto _ : state) {
        rs.RenderFrame();
        benchmark::DoNotOptimize(rs.lastFrame().meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(rs.lastFrame().meshes.size());
    state.counters["particles"] = static_cast<double>(rs.lastFrame().particles.size());
}
BENCHMARK(BM_GatherFrame500Renderers10ParticleSystems)->Unit(benchmark::kMicrosecond);

// The whole frame: particle simulation in Update plus the gathering.
void BM_FrameStep500Renderers10ParticleSystems(benchmark::State& state) {
    engine::Engine e;
    BuildScene(e);
    for (auto _ : state) e.Step(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(e.Subsystem<engine::RenderSystem>().lastFrame().particles.size());
}
BENCHMARK(BM_FrameStep500Renderers10ParticleSystems)->Unit(benchmark::kMicrosecond);

// The screen point from the first conversion feeds the second, so the time is for the pair.
void BM_WorldToScreenAndBack(benchmark::State& state) {
    engine::Engine e;
    auto& go = e.CreateGameObject("cam");
    go.transform().SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(10, 30, 0));
    auto& cam = go.AddComponent<engine::Camera>();
    engine::Vector3 p{4, 1, 20};
    for (auto _ : state) {
        const engine::Vector3 s = cam.WorldToScreenPoint(p);
        benchmark::DoNotOptimize(cam.ScreenPointToRay(s));
    }
}
BENCHMARK(BM_WorldToScreenAndBack);

}  // namespace
