// What the GL backend spends after the scene's meshes: a frame with nothing but the sky, drawn
// straight into a window of its size, with and without edge smoothing, then presented. The
// difference between the two is the smoothing pass on its own.
//   xvfb-run -a -s "-screen 0 1920x1920x24" build/release/bench/hidehunt_bench --benchmark_filter=GlPost
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

// All threads' processor time (the renderer's included): steadier than the wall clock on a
// busy machine.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Args: width, height, edges smoothed (1) or not (0), window presented each frame (1) or not (0).
void BM_GlPostFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const bool present = state.range(3) != 0;
    engine::WindowOptions wo;
    wo.vsync = false;
    wo.resizable = false;
    wo.width = width;
    wo.height = height;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    if (!window) {
        state.SkipWithError(("needs a display (run under xvfb-run): " + error).c_str());
        return;
    }
    engine::GlRenderOptions options;
    options.smoothEdges = state.range(2) != 0;
    engine::Window& w = *window;
    {
        engine::GlRenderBackend backend(
            [&w](int& pw, int& ph) {
                const engine::PixelSize s = w.drawableSize();
                pw = s.width;
                ph = s.height;
            },
            options);
        engine::FrameDrawList frame;
        frame.width = width;
        frame.height = height;
        // The software renderer builds its pipeline variants on first use: kept out of the timing.
        for (int i = 0; i < 5; ++i) {
            backend.Render(frame);
            backend.Finish();
            if (present) window->Present();
        }
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state) {
            backend.Render(frame);
            backend.Finish();
            if (present) window->Present();
        }
        state.counters["cpu_ms"] =
            state.iterations() ? (ProcessCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(state.iterations())
                               : 0.0;
        state.counters["smoothed"] = backend.stats().smoothed ? 1 : 0;
        state.SetLabel(engine::GlRenderBackend::DescribeContext());
    }
}
BENCHMARK(BM_GlPostFrame)
    ->Args({540, 960, 0, 0})
    ->Args({540, 960, 1, 0})
    ->Args({540, 960, 1, 1})
    ->Args({1080, 1920, 0, 0})
    ->Args({1080, 1920, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
