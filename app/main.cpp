#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WindowLoop.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/samples/SampleScene.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/StorageError.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/AutoPlayerRewards.h"
#include "game/bot/AutoPlayerWheel.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/flow/ContentCatalog.h"
#include "game/flow/GameBoot.h"
#include "game/services/AdCardWords.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/WindowAdCard.h"

namespace {

// Set from the signal handler; the loop reads it between frames so the quit path runs.
volatile std::sig_atomic_t g_stop = 0;

// A signal handler may do little beyond storing to a volatile sig_atomic_t, so the real shutdown
// is left to the loops. A signal during loading just leaves the flag set until shouldStop is first
// asked.
void OnSignal(int) { g_stop = 1; }

bool StopRequested() { return g_stop != 0; }

std::filesystem::path DataDirOf(const Options& options) {
    return options.dataDir.empty() ? engine::PlayerPrefs::DefaultDataDir() : std::filesystem::path(options.dataDir);
}

std::shared_ptr<engine::PlayerPrefs> OpenPrefs(const Options& options) {
    try {
        return std::make_shared<engine::PlayerPrefs>(DataDirOf(options));
    } catch (const engine::StorageError& e) {
        std::fprintf(stderr, "hidehunt: %s\n", e.what());
        return nullptr;
    }
}

// The content folder: --content-dir, else the first of: next to the program,
// the share folder beside the program's bin folder, the source tree, the
// installed share folder.
std::filesystem::path FindContentDir(const Options& options) {
    // Returned unchecked: a mistyped folder does not fall back to another one, and LoadContent
    // names it in its message.
    if (!options.contentDir.empty()) return options.contentDir;
    std::vector<std::filesystem::path> candidates;
    std::error_code ec;
    // Linux's link to the running program. If it cannot be read, the two places derived from it
    // are left out. For /opt/hh/bin/hidehunt they are /opt/hh/bin/content and
    // /opt/hh/share/hidehunt/content.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        candidates.push_back(exe.parent_path() / "content");
        candidates.push_back(exe.parent_path().parent_path() / "share" / "hidehunt" / "content");
    }
    candidates.emplace_back(std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content");
    candidates.emplace_back(HIDEHUNT_INSTALLED_CONTENT_DIR);
    for (const auto& c : candidates)
        if (std::filesystem::is_directory(c, ec)) return c;
    // With no folder found, the last candidate still gives the caller a path to name in its
    // message. The list cannot be empty, as its last two entries are added unconditionally.
    return candidates.back();
}

void PrintProblems(const char* lead, const std::vector<std::string>& problems, const std::filesystem::path& dir) {
    std::fprintf(stderr, "hidehunt: %s%zu problem(s) in the content in %s:\n", lead, problems.size(),
                 dir.string().c_str());
    for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
}

int ValidateContent(const Options& options) {
    const std::filesystem::path dir = FindContentDir(options);
    const std::vector<std::string> problems = game::ContentCatalog::Load(dir).problems;
    if (problems.empty()) {
        std::printf("hidehunt: the content in %s is sound\n", dir.string().c_str());
        return 0;
    }
    PrintProblems("", problems, dir);
    return 1;
}

// Reads the whole configuration before the first scene, so a broken file stops
// start-up with every problem listed instead of a half-made game.
std::shared_ptr<const game::LoadedContent> LoadContent(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "hidehunt: cannot start: there is no content folder %s (see --content-dir)\n",
                     dir.string().c_str());
        return nullptr;
    }
    try {
        game::ContentCatalog::Result loaded = game::ContentCatalog::Load(dir);
        if (!loaded.problems.empty()) {
            PrintProblems("cannot start: ", loaded.problems, dir);
            return nullptr;
        }
        return std::make_shared<const game::LoadedContent>(std::move(loaded.content));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hidehunt: cannot start: %s\n", e.what());
        return nullptr;
    }
}

// What a run reads before its engine: the content (not for the sample) and the
// store. None when either fails (the reason is on standard error).
struct StartFiles {
    std::shared_ptr<const game::LoadedContent> content;
    std::shared_ptr<engine::PlayerPrefs> prefs;
};

// Content comes first, so a broken file ends start-up before the store is opened. Without content
// the pointer stays null, which suits only the sample scene, as that does not use it.
std::optional<StartFiles> ReadStartFiles(const Options& options, bool withContent) {
    StartFiles files;
    if (withContent && !(files.content = LoadContent(FindContentDir(options)))) return std::nullopt;
    if (!(files.prefs = OpenPrefs(options))) return std::nullopt;
    return files;
}

engine::EngineOptions EngineOptionsOf(const Options& options) {
    engine::EngineOptions eo;
    eo.seed = options.seed;
    return eo;
}

// What the engine runs: the game from its logo scene, or the engine's sample.
// False when the game cannot start (the reason is on standard error).
bool LoadFirstScene(engine::Engine& engine, const Options& options, StartFiles files) {
    if (options.sample) {
        engine.Subsystem<engine::Platform>().set_offline(options.offline);
        engine::SampleOptions so;
        so.night = options.sampleNight;
        so.outline = !options.sampleNoOutline;
        so.ui = !options.sampleNoUi;
        engine::SampleScene::Load(engine, so);
        return true;
    }
    game::GameBootOptions boot;
    boot.dataDir = DataDirOf(options);
    boot.contentDir = FindContentDir(options);
    if (files.content) boot.content = files.content->game;
    boot.tuning = std::move(files.content);
    boot.prefs = std::move(files.prefs);
    boot.baseRenderScale = options.renderScale;
    boot.skipWaits = options.skipWaits;
    boot.offline = options.offline;
    boot.adsFill = options.adsFill;
    boot.adsOff = options.adsOff;
    try {
        game::GameBoot::Boot(engine, std::move(boot));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hidehunt: cannot start the local services: %s\n", e.what());
        return false;
    }
    return true;
}

// On stderr, so the bot's lines on stdout stay as they are.
void PrintStats(long long frames, float fixedStep) {
    std::fprintf(stderr, "stats: frames=%lld game_seconds=%.4f\n", frames, static_cast<double>(frames) * fixedStep);
}

// Called once the engine has gone (it saves on quit): a run whose progress could
// not be stored has failed, whatever else it did.
int WithSaveChecked(const engine::PlayerPrefs& prefs, int code) {
    if (!prefs.HasUnsavedChanges()) return code;
    std::fprintf(stderr, "hidehunt: this run's progress could not be saved to %s: %s\n",
                 prefs.filePath().string().c_str(), prefs.lastSaveError().c_str());
    return code != 0 ? code : 1;
}

int RunHeadless(const Options& options) {
    std::optional<StartFiles> files = ReadStartFiles(options, !options.sample);
    if (!files) return 1;
    const std::shared_ptr<engine::PlayerPrefs> prefs = files->prefs;
    {
        engine::Engine engine(EngineOptionsOf(options));
        if (!LoadFirstScene(engine, options, std::move(*files))) return 1;

        engine::HeadlessLoopOptions lo;
        lo.frames = options.frames;
        lo.fixedStep = options.fixedStep;
        lo.shouldStop = StopRequested;
        const long long frames = engine::HeadlessLoop::Run(engine, lo);
        std::printf("hidehunt: ran %lld frames headless, ending in scene %s\n", frames,
                    engine.scenes().activeScene().name().c_str());
        if (options.stats) PrintStats(frames, options.fixedStep);
    }
    return WithSaveChecked(*prefs, 0);
}

// The bot: plays the levels asked for from the current save, one line per
// level, then the summary with the level and money as they were saved on quit.
int RunAutoplay(const Options& options) {
    const std::optional<StartFiles> files = ReadStartFiles(options, true);
    if (!files) return 1;
    const std::shared_ptr<engine::PlayerPrefs> prefs = files->prefs;
    int code = 0;
    {
        engine::Engine engine(EngineOptionsOf(options));
        if (!LoadFirstScene(engine, options, *files)) return 1;

        game::AutoPlayer bot(engine, *options.autoplay);
        bot.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
        engine::HeadlessLoopOptions lo;
        // Each level gives up by itself; this bounds the start before the first one.
        const double seconds = (*options.autoplay + 1.0) * game::AutoPlayer::kLevelTimeout;
        lo.frames = options.frames ? *options.frames : static_cast<long long>(seconds / options.fixedStep);
        lo.fixedStep = options.fixedStep;
        lo.shouldStop = [&bot] {
            if (StopRequested()) return true;
            bot.Tick();
            return bot.Done();
        };
        const long long frames = engine::HeadlessLoop::Run(engine, lo);
        if (options.stats) PrintStats(frames, options.fixedStep);

        if (!bot.Done()) {
            std::fprintf(stderr, "hidehunt: autoplay stopped after %d level(s) without finishing\n", bot.played());
            code = 1;
        } else if (bot.Failed()) {
            code = 1;
        }
        const std::optional<game::GameData> saved = game::Database::LoadData(*prefs);
        if (!saved) {
            std::fprintf(stderr, "hidehunt: autoplay found no saved record after the run\n");
            return 1;
        }
        std::printf("%s%s%s\n",
                    game::AutoPlayer::FormatSummary(bot.played(), bot.won(), bot.lost(), saved->user.level,
                                                    bot.bonusPlayed(), saved->user.money)
                        .c_str(),
                    game::AutoPlayerRewards::SummaryFields(saved->user).c_str(),
                    game::AutoPlayerWheel::FormatRewards(saved->user).c_str());
    }
    return WithSaveChecked(*prefs, code);
}

// Reads the pixels back from the backend, so it must be called before the backend is removed. A
// missing frame and a failed write both give false, which RunWindowed turns into exit code 1.
bool WriteScreenshot(engine::RenderBackend& backend, const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!backend.ReadPixels(rgba, width, height)) {
        std::fprintf(stderr, "hidehunt: no frame was drawn, so there is no screenshot for %s\n", path.c_str());
        return false;
    }
    std::string error;
    if (!engine::PngFile::Write(path, rgba, width, height, error)) {
        std::fprintf(stderr, "hidehunt: %s\n", error.c_str());
        return false;
    }
    std::printf("hidehunt: wrote a %dx%d screenshot to %s\n", width, height, path.c_str());
    return true;
}

int RunInWindow(const Options& options, StartFiles files) {
    engine::WindowOptions wo;
    wo.width = options.windowWidth;
    wo.height = options.windowHeight;
    // The name the logo, loading page and consent show.
    if (files.content && files.content->game) wo.title = files.content->game->gameSetting.gameName;
    std::string error;
    // The window (and its GL context) outlives the engine that draws into it.
    std::unique_ptr<engine::Window> window = engine::SdlWindow::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "hidehunt: %s\n", error.c_str());
        return 1;
    }

    engine::EngineOptions eo = EngineOptionsOf(options);
    eo.wallClock = true;
    engine::Engine engine(eo);
    engine::RenderSystem& render = engine.Subsystem<engine::RenderSystem>();
    try {
        engine::Window& w = *window;
        engine::GlRenderOptions gl;
        // The screenshot is read after the last frame is shown, so that frame stays off screen too.
        gl.keepFrame = !options.screenshot.empty();
        render.SetBackend(std::make_unique<engine::GlRenderBackend>(
            [&w](int& width, int& height) {
                const engine::PixelSize s = w.drawableSize();
                width = s.width;
                height = s.height;
            },
            gl));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hidehunt: cannot draw in the window: %s\nRun with --headless to play without a window.\n",
                     e.what());
        return 1;
    }
    engine::Log::Info("drawing with " + engine::GlRenderBackend::DescribeContext());
    render.set_renderScale(options.renderScale);
    // Before the first scene: the game makes its sounds only when there is a device to hear them.
    if (!options.mute) engine.Subsystem<engine::AudioSystem>().Open("sdl");
    if (!LoadFirstScene(engine, options, std::move(files))) return 1;
    // Someone is at the window: ads are cards to watch and close, and the banner shows.
    if (sdk::Sdk* services = engine.FindSubsystem<sdk::Sdk>(); services && services->configured())
        services->SetAdCard(std::make_shared<sdk::WindowAdCard>(
            engine, [services] { return services->adMediation().banner(); }, &game::AdCardWords::Grants));

    engine::WindowLoop loop(engine, *window);
    engine::WindowLoopOptions lo;
    lo.frames = options.frames;
    lo.shouldStop = StopRequested;
    if (options.fixedStepGiven) lo.fixedStep = options.fixedStep;
    const long long frames = loop.Run(lo);
    std::printf("hidehunt: ran %lld frames in a window\n", frames);

    int code = 0;
    if (!options.screenshot.empty() && !WriteScreenshot(render.backend(), options.screenshot)) code = 1;
    // GL objects go while their context is still there.
    render.SetBackend(nullptr);
    return code;
}

int RunWindowed(const Options& options) {
    std::optional<StartFiles> files = ReadStartFiles(options, !options.sample);
    if (!files) return 1;
    const std::shared_ptr<engine::PlayerPrefs> prefs = files->prefs;
    return WithSaveChecked(*prefs, RunInWindow(options, std::move(*files)));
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
    // Closing the terminal quits the same way: save, then exit.
    std::signal(SIGHUP, OnSignal);

    if (options->validateContent) return ValidateContent(*options);

    // One run per save: a second one would throw away what the first one saves.
    bool heldElsewhere = false;
    const std::unique_ptr<engine::DataDirLock> lock =
        engine::DataDirLock::Acquire(DataDirOf(*options), error, heldElsewhere);
    if (!lock) {
        std::fprintf(stderr, "hidehunt: %s\n", error.c_str());
        return heldElsewhere ? 3 : 1;
    }
    const std::unique_ptr<engine::LogFile> logFile =
        engine::LogFile::Open(DataDirOf(*options), options->verbose, error);
    if (!logFile) std::fprintf(stderr, "hidehunt: no log file this run: %s\n", error.c_str());
    if (options->autoplay) return RunAutoplay(*options);
    return options->headless ? RunHeadless(*options) : RunWindowed(*options);
}
