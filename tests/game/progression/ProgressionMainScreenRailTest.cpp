// The lobby's side rail: each button where a thumb finds it, big enough to read
// on a small phone and on a large one, and clear of the level label, the money
// counter and PLAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/progression/MainScreen.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::MainScreen;
using progression_test::Game;

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The screen area of an object and everything drawn under it.
void Grow(const engine::Transform& t, Box& box) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* rect = t.gameObject().GetComponent<engine::RectTransform>()) {
        engine::Vector3 c[4];
        rect->GetWorldCorners(c);
        for (const engine::Vector3& p : c) {
            box.left = std::min(box.left, p.x);
            box.right = std::max(box.right, p.x);
            box.bottom = std::min(box.bottom, p.y);
            box.top = std::max(box.top, p.y);
        }
    }
    for (const engine::Transform* child : t.children()) Grow(*child, box);
}

Box BoxOf(MainScreen& screen, const std::string& name) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    const engine::Transform* t = screen.transform().Find(name);
    if (!t) {
        for (const engine::Transform* page : screen.transform().children())
            if ((t = page->Find(name))) break;
    }
    // Deeper pages: search the whole tree.
    std::vector<const engine::Transform*> open{&screen.transform()};
    while (!t && !open.empty()) {
        const engine::Transform* next = open.back();
        open.pop_back();
        for (const engine::Transform* child : next->children()) {
            if (child->gameObject().name() == name) t = child;
            open.push_back(child);
        }
    }
    EXPECT_NE(t, nullptr) << name;
    if (t) Grow(*t, box);
    return box;
}

TEST(ProgressionMainScreenRail, RailButtonsAreReadableAndClearOfTheLabelCounterAndPlay) {
    Game g;
    const char* rail[] = {"DailyRewardButton", "OnlineRewardButton", "ShopButton", "LuckyWheelButton"};
    const char* keepClear[] = {"LevelLabel", "MoneyCounter", "StartButton", "NameInput", "SettingButton"};
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{540, 960}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        g.engine().Subsystem<engine::UISystem>().SetScreenSize(size.width, size.height);
        MainScreen* screen = MainScreen::Show();
        ASSERT_NE(screen, nullptr);
        g.StepSeconds(1.0f);
        const float scale = static_cast<float>(size.width) / 1080.0f;
        std::vector<Box> placed;
        for (const char* name : rail) {
            SCOPED_TRACE(name);
            const Box box = BoxOf(*screen, name);
            // At least 80 px wide on the small phone, all of it on screen.
            EXPECT_GE(box.right - box.left, 160.0f * scale);
            EXPECT_GE(box.left, 0.0f);
            EXPECT_LE(box.right, static_cast<float>(size.width));
            for (const char* other : keepClear) EXPECT_FALSE(box.Overlaps(BoxOf(*screen, other))) << other;
            for (const Box& b : placed) EXPECT_FALSE(box.Overlaps(b));
            placed.push_back(box);
        }
        screen->Close();
        g.StepSeconds(1.0f);
    }
}

}  // namespace
