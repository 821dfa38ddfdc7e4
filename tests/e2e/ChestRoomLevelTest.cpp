// Keys as a player finds them: shot beside hiding spots over the levels, the
// chest room after the win that brought the third, three chests and a refill,
// the saved record checked after each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/data/Database.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/ui/QoButton.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::PopupChestRoom;
using test_support::GameHarness;

// The shipped content, with a key in every hunt level from level 3 on.
std::filesystem::path ContentWithKeysEverywhere(const std::filesystem::path& dir) {
    const std::filesystem::path content = dir / "content";
    std::filesystem::copy(flow_test::ContentDir(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = content / "game" / "rewards.json";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string json = text.str();
    const std::string from = R"("keyChance": 0.35)";
    json.replace(json.find(from), from.size(), R"("keyChance": 1.0)");
    std::ofstream(file, std::ios::trunc) << json;
    return content;
}

TEST(ChestRoomLevel, ThreeKeysShotOverLevelsOpenTheRoomAfterTheWinThenChestsAndARefill) {
    flow_test::TempDir dir;
    test_support::TempFolder data("chests");
    {
        // A player at level 3, past the consent, no keys yet.
        game::GameData record;
        record.user.level = 3;
        record.user.isConsentUpdated = true;
        engine::PlayerPrefs prefs(data.path());
        ASSERT_TRUE(game::Database::SaveData(prefs, record));
    }
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.contentDir = ContentWithKeysEverywhere(dir.path());
    o.skipWaits = true;
    o.adsOff = true;
    o.seed = 7;
    GameHarness h(o);
    game::AutoPlayer bot(h.engine(), 10);
    const int most = static_cast<int>(1800.0f / GameHarness::kFrame);
    int keysSeen = 0;
    std::vector<int> keyLevels;  // where each key was found
    for (int i = 0; i < most && !test_support::Showing(PopupChestRoom::Instance) && !bot.Done(); ++i) {
        bot.Tick();
        h.Step();
        if (game::GameManager* gm = h.gm()) {
            if (gm->data.user.KeyCount() > keysSeen) keyLevels.push_back(gm->data.user.level);
            keysSeen = gm->data.user.KeyCount();
        }
    }
    PopupChestRoom* room = test_support::Showing(PopupChestRoom::Instance);
    ASSERT_NE(room, nullptr) << bot.stopMessage();
    ASSERT_EQ(keyLevels.size(), 3u);
    EXPECT_LT(keyLevels[0], keyLevels[1]);
    EXPECT_LT(keyLevels[1], keyLevels[2]) << "one key a level";
    // The next main screen after the third key's level: the next level's, or its map's bonus level's.
    const game::GameManager& gm = *h.gm();
    EXPECT_EQ(gm.data.user.level, gm.isBonusLevel ? keyLevels[2] : keyLevels[2] + 1)
        << "the room opens on the main screen after the third key's level";
    EXPECT_TRUE(h.IsShowing(game::UiPanelType::MainScreen));
    std::optional<game::GameData> saved = h.SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->user.KeyCount(), 3);
    h.StepSeconds(1.0f);

    // From here the player's own taps.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int before = *h.Money();
        game::ChestItem* chest = nullptr;
        for (auto& c : room->chestItems)
            if (!c->Claimed() && c->rewardType() == game::ChestItem::RewardType::Coin) {
                chest = c.get();
                break;
            }
        ASSERT_NE(chest, nullptr);
        ASSERT_TRUE(h.Click("PopupChestRoom/" + chest->gameObject().name() + "/ChestButton"));
        h.StepSeconds(0.6f);
        saved = h.SavedRecord();
        EXPECT_EQ(saved->user.KeyCount(), 2 - k);
        EXPECT_EQ(saved->user.money, before + chest->value());
    }
    ASSERT_TRUE(h.Click("PopupChestRoom/GetKeyButton"));
    h.StepSeconds(0.6f);
    EXPECT_EQ(h.SavedRecord()->user.KeyCount(), 3) << "ads are off: the refill comes at once";
    ASSERT_TRUE(h.Click("PopupChestRoom/CloseButton"));
    h.StepSeconds(1.0f);
    EXPECT_FALSE(test_support::Showing(PopupChestRoom::Instance));
}

}  // namespace
