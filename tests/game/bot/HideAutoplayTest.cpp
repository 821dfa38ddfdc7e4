#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameMode.h"
#include "game/data/Database.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hunt/Character.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"

namespace {

using flow_test::TempDir;
using test_support::GameHarness;

// The shipped plan's first hide level: the first map's last.
constexpr int kHideLevel = 4;

using test_support::Showing;

template <class Config>
bool Fits(const std::vector<std::shared_ptr<const Config>>& fits, const std::shared_ptr<const Config>& config) {
    return config && std::find(fits.begin(), fits.end(), config) != fits.end();
}

bool FadeUp(const game::CharacterPoseSelectScreen& screen) {
    const engine::Canvas* fade = screen.tutFade.get();
    return fade && fade->gameObject().activeInHierarchy();
}

// How the player's hider was dressed when it hid.
struct Dress {
    std::string pose, colour;
    bool posed = false, coloured = false;  // as the spot wants
    int hiders = 0;
};

// One launch from a save at the hide level, the bot asked for that one level.
struct HideRun {
    TempDir data;
    std::unique_ptr<GameHarness> h;
    std::unique_ptr<game::AutoPlayer> bot;

    HideRun(bool tutorial, std::uint32_t seed) {
        game::GameData record;
        record.user.level = kHideLevel;
        record.user.isConsentUpdated = true;
        record.user.showHideTut = tutorial;
        {
            engine::PlayerPrefs prefs(data.path());
            EXPECT_TRUE(game::Database::SaveData(prefs, record));
        }
        test_support::HarnessOptions o;
        o.dataDir = data.path();
        o.skipWaits = true;
        o.adsOff = true;
        o.seed = seed;
        h = std::make_unique<GameHarness>(std::move(o));
        bot = std::make_unique<game::AutoPlayer>(h->engine(), 1);
    }

    // Plays until the bot is done. `holdBot` keeps the bot's hands off the
    // select screen while it holds. The dress is read when the hider hides.
    std::optional<Dress> Play(const std::function<bool()>& holdBot = {}) {
        std::optional<Dress> dress;
        const int most = static_cast<int>(2.0f * game::AutoPlayer::kLevelTimeout / GameHarness::kFrame);
        for (int i = 0; i < most && !bot->Done(); ++i) {
            const game::HideGameController* round = game::HideGameController::Instance.get();
            if (!dress && round && Showing(game::HidePlayScreen::Instance))
                if (const game::Character* player = round->PlayerCharacter()) {
                    dress = Dress{player->PoseConfig() ? player->PoseConfig()->name : "",
                                  player->MaterialConfig() ? player->MaterialConfig()->name : "",
                                  Fits(player->FitPoseConfigs(), player->PoseConfig()),
                                  Fits(player->FitMaterialConfigs(), player->MaterialConfig()),
                                  static_cast<int>(round->BotCharacters().size()) + 1};
                }
            if (!holdBot || !holdBot()) bot->Tick();
            h->Step();
        }
        return dress;
    }
};

TEST(HideAutoplay, DressesTheHiderForItsSpotThroughTheSelectScreenAndReportsTheHuntersShots) {
    enum class Timing { NoTutorial, BeforeTheTutorial, DuringTheTutorial };
    struct Case {
        const char* name;
        Timing timing;
    };
    const Case cases[] = {
        {"no tutorial", Timing::NoTutorial},
        // The bot is quicker than the tutorial's first step...
        {"tutorial, dressed before it starts", Timing::BeforeTheTutorial},
        // ...or comes to the screen once the fade covers all but the hinted button.
        {"tutorial under way", Timing::DuringTheTutorial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HideRun run(c.timing != Timing::NoTutorial, 11);
        bool fadeSeen = false;
        auto hold = [&] {
            const game::CharacterPoseSelectScreen* screen = Showing(game::CharacterPoseSelectScreen::Instance);
            if (screen && FadeUp(*screen)) fadeSeen = true;
            return c.timing == Timing::DuringTheTutorial && screen && !fadeSeen;
        };
        const std::optional<Dress> dress = run.Play(hold);
        ASSERT_TRUE(run.bot->Done());
        EXPECT_FALSE(run.bot->Failed()) << run.bot->stopMessage();
        ASSERT_TRUE(dress.has_value()) << "the hider never hid";
        EXPECT_TRUE(dress->posed) << dress->pose;
        EXPECT_TRUE(dress->coloured) << dress->colour;
        if (c.timing == Timing::NoTutorial) {
            EXPECT_FALSE(fadeSeen);
        } else if (c.timing == Timing::DuringTheTutorial) {
            EXPECT_TRUE(fadeSeen);
        }

        ASSERT_EQ(run.bot->played(), 1);
        const game::AutoPlayer::LevelRecord& r = run.bot->records().front();
        EXPECT_EQ(r.level, kHideLevel);
        EXPECT_EQ(r.mode, game::GameMode::Hide);
        EXPECT_FALSE(r.bonus);
        EXPECT_EQ(r.map, "Farm");
        // A hider dressed for the spot is never found.
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.shots, dress->hiders) << "one shot of the hunter per hider";

        run.h->Quit();
        const std::optional<game::GameData> saved = run.h->SavedRecord();
        ASSERT_TRUE(saved.has_value());
        EXPECT_FALSE(saved->user.showHideTut) << "hiding ends the tutorial";
        EXPECT_EQ(saved->user.money, r.moneyAfter);
        // A won hide level ends the first map: the bonus level comes next, with the same number.
        EXPECT_EQ(saved->user.level, kHideLevel);
    }
}

TEST(HideAutoplay, DressesTheSameWayForTheSameSeed) {
    std::vector<Dress> dresses;
    for (int i = 0; i < 2; ++i) {
        HideRun run(false, 23);
        const std::optional<Dress> dress = run.Play();
        ASSERT_TRUE(dress.has_value());
        dresses.push_back(*dress);
    }
    EXPECT_EQ(dresses[0].pose, dresses[1].pose);
    EXPECT_EQ(dresses[0].colour, dresses[1].colour);
    EXPECT_FALSE(dresses[0].pose.empty());
}

}  // namespace
