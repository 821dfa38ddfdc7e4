// What the screens say and show around the win that opens the next map: the new
// map's picture, its padlock gone, and no request to win it again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/data/GameContent.h"
#include "game/data/MapData.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/PopupUnlockMap.h"
#include "game/progression/VictoryScreen.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace {

using game::GameMode;
using progression_test::Active;
using progression_test::Game;

// The 0.5 s wait, the 0.5 s fade, the 1 s fill, with some room.
constexpr float kAfterFill = 2.6f;

std::string Said(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

bool LockShows(const game::LevelProgress& bar) { return Active(bar.nextMapLock.get()); }

TEST(ProgressionAfterUnlock, TheLoseScreenSaysWhatWasLostInTheWordsOfItsMode) {
    struct Case {
        const char* name;
        GameMode mode;
        bool bonus;
        int level;
        const char* outcome;
        const char* description;
    };
    const Case cases[] = {
        {"hunt", GameMode::Hunt, false, 5, "The hiders got away...", "Win 5 more times to unlock next map!"},
        {"hide", GameMode::Hide, false, 6, "The hunter found you!", "Win 4 more times to unlock next map!"},
        // Level 9 opened Park; the range after it counts towards Park's five levels.
        {"range", GameMode::Bonus, true, 9, "Out of bullets, targets still standing!",
         "Win 5 more times to unlock next map!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        g.user().level = c.level;
        g.gm()->currentGameMode = c.mode;
        g.gm()->isBonusLevel = c.bonus;
        game::LoseScreen* screen = game::LoseScreen::Show();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Said(screen->outcomeText), c.outcome);
        EXPECT_EQ(Said(screen->progressDescription), c.description);
        EXPECT_TRUE(LockShows(*screen->levelProgress)) << "the map after this one is still shut";
    }
}

TEST(ProgressionAfterUnlock, TheRangeVictoryCountsNoWinTowardsTheNextMap) {
    Game g;
    g.user().level = 9;
    g.gm()->currentGameMode = GameMode::Bonus;
    g.gm()->isBonusLevel = true;
    game::VictoryScreen* screen = game::VictoryScreen::Show(75);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelProgress->CurrentMapConfig().name, "Park");
    EXPECT_EQ(Said(screen->progressDescription), "Win 5 more times to unlock next map!");
}

TEST(ProgressionAfterUnlock, ThePadlockGoesWhenTheMapOpensAndStaysAwayOnTheRange) {
    Game g;
    g.user().level = 9;  // the last level of Town Square
    game::VictoryScreen* victory = game::VictoryScreen::Show(160);
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->levelProgress->NextMapConfig().name, "Park");
    EXPECT_TRUE(LockShows(*victory->levelProgress));
    g.StepSeconds(kAfterFill);
    EXPECT_TRUE(victory->isNextMapUnlocked());
    EXPECT_FALSE(LockShows(*victory->levelProgress)) << "Park is open now";

    struct Case {
        int level;
        bool bonus;
        bool lock;
    };
    const Case lobbies[] = {
        {9, true, false},  // the range after the win that opened Park
        {9, false, true},  // Town Square's last level, not won yet
        {10, false, true},
    };
    for (const Case& c : lobbies) {
        SCOPED_TRACE(c.level);
        SCOPED_TRACE(c.bonus);
        g.user().level = c.level;
        g.gm()->isBonusLevel = c.bonus;
        game::MainScreen* lobby = game::MainScreen::Show();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(LockShows(*lobby->levelProgress), c.lock);
    }
}

// The picture is the map from the perch: its own sky above, its props below.
TEST(ProgressionAfterUnlock, TheNewMapPopupShowsAPictureOfTheMap) {
    Game g;
    for (std::size_t i = 1; i < g.config().mapCfgGroup.mapConfigs.size(); ++i) {
        const game::MapConfig& map = g.config().mapCfgGroup.mapConfigs.at(i);
        SCOPED_TRACE(map.name);
        game::PopupUnlockMap* popup = game::PopupUnlockMap::Show(map);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(Active(popup->mapPicture.get()));
        const std::shared_ptr<const engine::Sprite>& sprite = popup->mapPicture->sprite();
        ASSERT_TRUE(sprite && sprite->texture());
        const engine::Texture& picture = *sprite->texture();
        const std::shared_ptr<const game::MapData> data =
            game::GameEnvironment::Current()->content->FindMap(map.levelConfigs.front().mapPrefab);
        ASSERT_TRUE(data);
        // Top row: the day sky's top colour, near enough.
        const engine::Color top = picture.GetPixel(picture.width() / 2, picture.height() - 1);
        EXPECT_NEAR(top.r, data->day.skybox.top.r, 0.08f);
        EXPECT_NEAR(top.g, data->day.skybox.top.g, 0.08f);
        EXPECT_NEAR(top.b, data->day.skybox.top.b, 0.08f);
        // The lower half is the map, not sky: many colours.
        int differ = 0;
        const engine::Color sky = picture.GetPixel(0, picture.height() - 1);
        for (int x = 0; x < picture.width(); x += 8) {
            const engine::Color c = picture.GetPixel(x, picture.height() / 4);
            if (std::abs(c.r - sky.r) + std::abs(c.g - sky.g) + std::abs(c.b - sky.b) > 0.15f) ++differ;
        }
        EXPECT_GT(differ, picture.width() / 16) << "props and ground below the horizon";
        popup->Close();
        g.StepSeconds(1.0f);
    }
}

}  // namespace
