// Frame time of the sample scene on the GL backend, glFinish included, so the figure is the
// whole cost of a frame on this machine's renderer (Mesa's llvmpipe under Xvfb in CI):
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/.../bench/hidehunt_bench --benchmark_filter=Gl
// Scene and UI are timed apart (the frame's draw list with only its 3D part, or only its
// overlay), then the whole frame as the game runs it (Engine::Step, gathering included).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/samples/SampleScene.h"

namespace {

enum class Part { Scene, Ui, WholeFrame };

// A hidden window for the context, the sample loaded at the given render size, warmed up
// for a second of game time so particles are out and every upload is done.
struct SampleRig {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Engine> engine;

    engine::GlRenderBackend& backend() {
        return static_cast<engine::GlRenderBackend&>(engine->Subsystem<engine::RenderSystem>().backend());
    }

    bool Open(int width, int height, std::string& error) {
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = false;
        wo.width = 64;
        wo.height = 64;
        window = engine::SdlWindow::Open(wo, error);
        if (!window) return false;
        engine = std::make_unique<engine::Engine>();
        auto& render = engine->Subsystem<engine::RenderSystem>();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>());
        render.SetScreenSize(width, height);
        engine::SampleScene::Load(*engine, {});
        for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60.0f);
        return true;
    }
    ~SampleRig() {
        // GL objects go while the context is there.
        if (engine) engine->Subsystem<engine::RenderSystem>().SetBackend(nullptr);
        engine.reset();
    }
};

void BM_GlSampleFrame(benchmark::State& state, Part part) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    SampleRig rig;
    std::string error;
    if (!rig.Open(width, height, error)) {
        state.SkipWithError(("needs a display (run under xvfb-run): " + error).c_str());
        return;
    }
    engine::FrameDrawList frame = rig.engine->Subsystem<engine::RenderSystem>().lastFrame();
    if (part == Part::Scene) frame.overlay.clear();
    if (part == Part::Ui) {
        frame.hasCamera = false;
        frame.meshes.clear();
        frame.lines.clear();
        frame.particles.clear();
    }
    // The software renderer compiles its pipeline variants on first use: keep that out of the timing.
    for (int i = 0; i < 5; ++i) {
        rig.backend().Render(frame);
        rig.backend().Finish();
    }
    for (auto _ : state) {
        if (part == Part::WholeFrame)
            rig.engine->Step(1.0f / 60.0f);
        else
            rig.backend().Render(frame);
        rig.backend().Finish();
    }
    const engine::GlRenderStats stats = rig.backend().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["meshes"] = static_cast<double>(frame.meshes.size());
    state.counters["quads"] = static_cast<double>(frame.overlay.size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(engine::GlRenderBackend::DescribeContext());
}

BENCHMARK_CAPTURE(BM_GlSampleFrame, scene, Part::Scene)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GlSampleFrame, ui, Part::Ui)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_GlSampleFrame, whole_frame, Part::WholeFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
