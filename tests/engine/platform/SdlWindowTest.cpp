/*
 * Checks that opening an SDL window without a usable display gives a null result and a message
 * that points the user to --headless. The tests steer SDL through environment variables, which
 * belong to the whole process. EnvOverride therefore puts the old values back when a test's scope
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl/SdlWindow.h"

namespace {

// Sets or clears an environment variable for one scope.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The value is copied because a later setenv or unsetenv may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformSdlWindow, WithoutADisplayItSaysSoAndPointsAtHeadless) {
    EnvOverride display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Open({}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(PlatformSdlWindow, ADisplayThatCannotBeReachedIsAnErrorNotACrash) {
    // Once a window has been open the video system stays up, bound to the real display.
    const char* real = std::getenv("DISPLAY");
    if (real && *real) GTEST_SKIP() << "a display is there; this runs where there is none";
    EnvOverride display("DISPLAY", ":7391"), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
    std::string error;
    EXPECT_EQ(engine::SdlWindow::Open({}, error), nullptr);
    EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
