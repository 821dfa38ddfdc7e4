#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/text/FixedClock.h"
#include "game/core/SceneIndex.h"
#include "tests/support/GameHarness.h"

namespace sdk {
class WindowAdCard;
}

namespace test_support {

// Walks the real game through every screen and popup, stopping at each once it
// has settled, for layout checks and pictures. Two launches: a save at the first
// level (the lobby, each popup over it, PLAY, the role and play screens, the
// popups of the play screen and the end-of-level screens) and a save at the
// first hide level (the pose and colour choice with HIDE!, the hide play screen).
// A window ad card with its banner always up stands beside the game, so every
// stop shows the banner strip.
class ScreenTour {
public:
    using Visit = std::function<void(const std::string& stop, GameHarness& h)>;

    // The window shapes the game must fit: portrait phones, landscape desktops.
    struct Size {
        int width, height;
    };
    static const std::vector<Size>& Sizes();

    // `prepare` may change the options (a render backend, say) before each launch.
    // False, with the reason in `error`, when a stop could not be reached.
    static bool Run(const std::filesystem::path& dataRoot, const Visit& visit, std::string& error,
                    const std::function<void(HarnessOptions&)>& prepare = {});

    // Sets the window size the game draws and lays out for, and lets it settle.
    static void Resize(GameHarness& h, Size size);

    // The top of the banner strip in pixels (0 without one).
    static float BannerTop(GameHarness& h);

    // A launch from a save at `level`, past the consent and today's daily prize.
    static std::unique_ptr<GameHarness> Launch(const std::filesystem::path& dir, int level,
                                               const std::function<void(HarnessOptions&)>& prepare = {});
    // A window ad card whose banner is always up; the strip stays while it lives.
    static std::shared_ptr<sdk::WindowAdCard> AddBanner(GameHarness& h);
    // The lobby of `scene` is up and PLAY can be pressed.
    static bool AtLobby(GameHarness& h, game::SceneIndex scene);

private:
    static bool HuntRun(const std::filesystem::path& dir, const Visit& visit, std::string& error,
                        const std::function<void(HarnessOptions&)>& prepare);
    static bool HideRun(const std::filesystem::path& dir, const Visit& visit, std::string& error,
                        const std::function<void(HarnessOptions&)>& prepare);
};

}  // namespace test_support
