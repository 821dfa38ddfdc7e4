// The game's name is written one way wherever a player reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/services/PopupConsent.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UiPanelType.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::GameHarness;

// Returns a marker instead of failing when the object or its text is missing, so the failed
// comparison shows which of the two it was. If several objects match the path, the first one is
// read.
std::string TextOf(GameHarness& h, const char* path) {
    const std::vector<engine::GameObject*> found = h.FindUi(path);
    if (found.empty()) return "<none>";
    const auto* text = found.front()->GetComponent<engine::Text>();
    return text ? text->text() : "<no text>";
}

TEST(GameName, TheLogoTheLoadingPageAndTheConsentWriteItAlike) {
    test_support::TempFolder data("game_name");
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    GameHarness h(o);
    h.Step();
    // The content's game settings name it "Hide Hunt".
    EXPECT_EQ(TextOf(h, "LogoCanvas/Logo"), "Hide Hunt");
    // The consent page comes up only some way into start-up, so time is stepped until it shows,
    // for 20 seconds at most.
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(game::UiPanelType::PopupConsent); }, 20.0f));
    ASSERT_TRUE(game::GUIManager::Instance() && game::GUIManager::Instance()->loadingUi);
    // Only direct children of the loading page are searched. The marker stays if no "Title" with a
    // text is found, and the comparison then fails.
    std::string loading = "<none>";
    for (engine::Transform* child : game::GUIManager::Instance()->loadingUi->transform().children())
        if (child->gameObject().name() == "Title")
            if (const auto* text = child->gameObject().GetComponent<engine::Text>()) loading = text->text();
    EXPECT_EQ(loading, "Hide Hunt");
    ASSERT_TRUE(game::PopupConsent::Instance && game::PopupConsent::Instance->title);
    // Here the name stands in quotes on a second line.
    EXPECT_EQ(game::PopupConsent::Instance->title->text(), "Thanks for playing\n\"Hide Hunt\"");
}

}  // namespace
