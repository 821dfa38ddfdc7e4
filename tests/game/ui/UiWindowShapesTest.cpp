// Every screen and popup of the game at the window shapes it must fit, from a
// portrait phone to a landscape desktop window, with the banner up: each button
// lies inside the window and clear of the banner strip, and the game's UI keeps
// following the window as it is resized.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"
#include "tests/support/ScreenTour.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::GameHarness;
using test_support::ScreenTour;

struct Misplaced {
    std::string where;
    engine::Rect rect;
};

// A scrolled list shows part of its items by design; the list itself must fit.
bool InScrollList(const engine::Transform& t) {
    for (const engine::Transform* p = t.parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<engine::ScrollRect>()) return true;
    return false;
}

void CheckButtons(const engine::Transform& t, const std::string& path, engine::Rect allowed,
                  std::vector<Misplaced>& out, int& seen) {
    if (!t.gameObject().activeInHierarchy()) return;
    const std::string here = path + "/" + t.gameObject().name();
    const auto* button = t.gameObject().GetComponent<engine::Button>();
    const auto* scroll = t.gameObject().GetComponent<engine::ScrollRect>();
    if (((button && button->enabled() && !InScrollList(t)) || scroll))
        if (const auto* rect = t.gameObject().GetComponent<engine::RectTransform>()) {
            ++seen;
            const engine::Rect r = rect->worldRect();
            constexpr float kSlack = 1.0f;
            if (r.xMin() < allowed.xMin() - kSlack || r.xMax() > allowed.xMax() + kSlack ||
                r.yMin() < allowed.yMin() - kSlack || r.yMax() > allowed.yMax() + kSlack)
                out.push_back({here, r});
        }
    for (const engine::Transform* child : t.children()) CheckButtons(*child, here, allowed, out, seen);
}

std::string Describe(const Misplaced& m) {
    return m.where + " at (" + std::to_string(static_cast<int>(m.rect.xMin())) + ", " +
           std::to_string(static_cast<int>(m.rect.yMin())) + ")-(" + std::to_string(static_cast<int>(m.rect.xMax())) +
           ", " + std::to_string(static_cast<int>(m.rect.yMax())) + ")";
}

TEST(UiWindowShapes, EveryButtonOfEveryScreenLiesInsideTheWindowAndAboveTheBanner) {
    test_support::TempFolder data("shapes");
    std::vector<std::string> stops;
    int buttons = 0;
    std::string error;
    const bool toured = ScreenTour::Run(
        data.path(),
        [&](const std::string& stop, GameHarness& h) {
            stops.push_back(stop);
            std::vector<ScreenTour::Size> sizes = ScreenTour::Sizes();
            // The narrowest and the widest shapes too: 9:21 portrait, 21:9 landscape.
            sizes.push_back({540, 1260});
            sizes.push_back({2520, 1080});
            for (const ScreenTour::Size size : sizes) {
                const std::string shape = std::to_string(size.width) + "x" + std::to_string(size.height);
                ScreenTour::Resize(h, size);
                const float bannerTop = ScreenTour::BannerTop(h);
                EXPECT_GT(bannerTop, 0.0f) << stop << " " << shape << ": the banner is up all tour";
                const engine::Rect allowed{0.0f, bannerTop, static_cast<float>(size.width),
                                           static_cast<float>(size.height) - bannerTop};
                std::vector<Misplaced> misplaced;
                int seen = 0;
                for (engine::Canvas* canvas : h.engine().Subsystem<engine::UISystem>().rootCanvases()) {
                    if (canvas->gameObject().name() == "AdCardCanvas") continue;
                    CheckButtons(canvas->transform(), "", allowed, misplaced, seen);
                }
                buttons += seen;
                for (const Misplaced& m : misplaced) ADD_FAILURE() << stop << " " << shape << ": " << Describe(m);
            }
            // Back to the phone for the rest of the tour.
            ScreenTour::Resize(h, ScreenTour::Sizes().front());
        },
        error);
    ASSERT_TRUE(toured) << error;
    EXPECT_GE(stops.size(), 25u);
    EXPECT_GT(buttons, 100);
}

}  // namespace
