#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageError.h"

namespace {

// Set from the signal handler; the loop reads it between frames so the quit path runs.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

int RunHeadless(const Options& options) {
    std::unique_ptr<engine::PlayerPrefs> prefs;
    try {
        const auto dir = options.dataDir.empty() ? engine::PlayerPrefs::DefaultDataDir()
                                                 : std::filesystem::path(options.dataDir);
        prefs = std::make_unique<engine::PlayerPrefs>(dir);
    } catch (const engine::StorageError& e) {
        std::fprintf(stderr, "hidehunt: %s\n", e.what());
        return 1;
    }

    engine::EngineOptions eo;
    eo.seed = options.seed;
    engine::Engine engine(eo);
    engine.scenes().Register(0, "Empty", nullptr);
    engine.scenes().LoadScene(0);

    long long frame = 0;
    while (!g_stop && !engine.application().quitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        engine.Step(options.fixedStep);
        ++frame;
    }
    engine.application().NotifyQuit();
    std::printf("hidehunt: ran %lld frames headless\n", frame);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hidehunt: %s\nTry 'hidehunt --help' for the list of options.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    engine::Log::SetVerbose(options->verbose);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options->headless) {
        std::fprintf(stderr,
                     "hidehunt: this build has no window yet; starting headless. "
                     "Use --headless --frames N to run a set number of frames.\n");
    }
    return RunHeadless(*options);
}
