// Pictures of the reward features drawn by the GL backend at the phone's
// 540 x 960 portrait size: the lucky wheel at rest, mid-turn and with its
// progress bar filled. RewardsShotsGl draws them in a hidden window when there
// is a display; RewardsShots runs that under Xvfb otherwise. The pictures stay
// in <build>/screenshots/rewards/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "tests/render/XvfbRun.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PhoneShots.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/Showing.h"
#include "tests/support/TempFolder.h"

namespace {

using game::UiPanelType;
using test_support::GameHarness;

// The names the Xvfb test looks for: four from the wheel, four from the key and chests, three from
// the board. RewardsGlShots writes into the same folder, so a new name must not repeat one of its
// names.
const std::vector<std::string> kShots = {"main-wheel-button", "wheel-rest",    "wheel-turning", "wheel-progress",
                                         "key-flying-scoped", "chests-closed", "chests-opened", "chests-revealed",
                                         "board-before",      "board-after",   "board-new-tier"};

std::filesystem::path ShotDir() { return std::filesystem::path(HIDEHUNT_BINARY_DIR) / "screenshots" / "rewards"; }

class ShotRun {
public:
    explicit ShotRun(const std::filesystem::path& data) {
        test_support::HarnessOptions o;
        o.dataDir = data;
        o.skipWaits = true;
        o.adsOff = true;
        // Has to come before the harness is built, since the options are moved into it there.
        test_support::DrawWithGl(o);
        h = std::make_unique<GameHarness>(std::move(o));
    }

    // Adds the folder and extension to the name; the waiting and drawing are left to the shared
    // helper. With no `settle` given it asks for no wait.
    void Shoot(const std::string& name, float settle = 0.0f) {
        test_support::ShootPhoneFrame(*h, ShotDir() / (name + ".png"), settle);
    }

    std::unique_ptr<GameHarness> h;
};

// A first run in a hidden window, the consent answered, at the lobby.
class RewardsShotsGl : public testing::Test {
protected:
    // A skip or a failed ASSERT in here also keeps the test body from running, so the tests can
    // count on a window and an output folder.
    void SetUp() override {
        if (!test_support::HasDisplay()) GTEST_SKIP() << "no display; RewardsShots runs this under Xvfb";
        std::string error;
        window = test_support::OpenHiddenWindow(error);
        ASSERT_NE(window, nullptr) << error;
        std::filesystem::create_directories(ShotDir());
    }

    // Each test passes its own folder name and gets a new folder, so the game starts as on a first
    // run. ASSERT leaves only this function, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void OpenAtLobby(const std::string& folder) {
        data = std::make_unique<test_support::TempFolder>(folder);
        run = std::make_unique<ShotRun>(data->path());
        GameHarness& h = *run->h;
        // Waits for the popup instead of accepting its absence: with no saved answer it has to
        // come.
        ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PopupConsent); }, 10.0f));
        h.StepSeconds(1.0f);
        ASSERT_TRUE(h.Click("AgreeButton"));
        ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::MainScreen) && !h.LoadingShown(); }, 20.0f));
    }

    // Declared first and so destroyed last: the run goes first, then its data folder, then the
    // window it drew in.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<test_support::TempFolder> data;
    std::unique_ptr<ShotRun> run;
};

TEST_F(RewardsShotsGl, TheLuckyWheelAtRestTurningAndWithItsProgress) {
    ASSERT_NO_FATAL_FAILURE(OpenAtLobby("wheel-shots"));
    GameHarness& h = *run->h;
    run->Shoot("main-wheel-button", 1.0f);

    ASSERT_TRUE(h.Click("MainScreen/LuckyWheelButton"));
    run->Shoot("wheel-rest", 1.0f);
    ASSERT_TRUE(h.Click("PopupLuckyWheel/SpinButton"));
    // 1.2 s after the press the wheel is still turning; the 5 s that follow let it stop before the
    // next spin.
    run->Shoot("wheel-turning", 1.2f);
    h.StepSeconds(5.0f);
    // Five more spins for ads (granted at once with ads off) fill the bar past two marks.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(h.Click("PopupLuckyWheel/SpinAdsButton"));
        h.StepSeconds(5.5f);
    }
    // Close the gun reward popup a won skin may have opened.
    while (h.IsShowing(UiPanelType::PopupGunReward)) {
        ASSERT_TRUE(h.Click("PopupGunReward/OkButton"));
        h.StepSeconds(1.0f);
    }
    // Six spins have been made by now, the first one and five for ads, and the bar shows their
    // sum.
    run->Shoot("wheel-progress", 1.0f);
}

TEST_F(RewardsShotsGl, AKeyFliesInOverTheScopeAndTheChestRoomClosedOpenedAndRevealed) {
    ASSERT_NO_FATAL_FAILURE(OpenAtLobby("chest-shots"));
    GameHarness& h = *run->h;
    h.StepSeconds(1.0f);
    ASSERT_TRUE(h.Click("MainScreen/StartButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(UiPanelType::PlayScreen); }, 10.0f));
    h.StepSeconds(2.0f);
    // The point is kept because the release further down has to happen where the press did.
    const std::optional<engine::Vector2> aim = h.ScreenPointOf("AimButton");
    ASSERT_TRUE(aim.has_value());
    // Pressed without a release, so the scope stays up while the key is drawn.
    h.Press(*aim);
    h.StepSeconds(0.8f);
    // A key 20 m ahead, in the middle of the scope.
    const engine::Camera* cam = engine::Camera::main(h.engine());
    ASSERT_NE(cam, nullptr);
    const engine::Transform& view = cam->transform();
    h.gm()->data.user.SetKeyCount(1);
    // Raises the collect event by hand in place of shooting a key. A point straight along the
    // camera's forward direction projects to the middle of the view.
    game::EventGlobalManager::Instance()->OnCollectKey.Dispatch(view.position() + view.forward() * 20.0f);
    // A quarter of a second catches the key on its way; a longer wait could miss the flight.
    run->Shoot("key-flying-scoped", 0.25f);
    h.Release(*aim);
    h.StepSeconds(3.0f);

    // Three keys match the three claims made below, two before one picture and one before the
    // next.
    h.gm()->data.user.SetKeyCount(3);
    ASSERT_TRUE(game::PopupChestRoom::Show());
    run->Shoot("chests-closed", 1.0f);
    game::PopupChestRoom* room = game::PopupChestRoom::Instance.get();
    // Opens the first two coin chests in list order and passes over other rewards.
    int opened = 0;
    for (auto& c : room->chestItems)
        if (opened < 2 && c->rewardType() == game::ChestItem::RewardType::Coin) {
            c->Claim();
            ++opened;
        }
    run->Shoot("chests-opened", 0.6f);
    // Claims one more coin chest and stops, the third in all, which leads to the revealed picture.
    for (auto& c : room->chestItems)
        if (!c->Claimed() && c->rewardType() == game::ChestItem::RewardType::Coin) {
            c->Claim();
            break;
        }
    run->Shoot("chests-revealed", 1.0f);
}

TEST_F(RewardsShotsGl, TheLeaderboardBeforeAndAfterAClimbAndAtANewTier) {
    ASSERT_NO_FATAL_FAILURE(OpenAtLobby("board-shots"));
    GameHarness& h = *run->h;
    h.StepSeconds(1.0f);
    // Showing the board with 30 takes the score from 40 to 70, and the second time from 70 to 100.
    h.gm()->data.user.score = 40;
    ASSERT_NE(game::PopupLeaderboard::Show(30), nullptr);
    run->Shoot("board-before", 0.8f);
    // The same popup 2.5 s on, at least 3.3 s after it was shown, when the climb has been played.
    run->Shoot("board-after", 2.5f);
    ASSERT_TRUE(h.Click("PopupLeaderboard/ContinueButton"));
    h.StepSeconds(1.0f);
    ASSERT_NE(game::PopupLeaderboard::Show(30), nullptr);  // 70 -> 100: Silver
    run->Shoot("board-new-tier", 3.0f);
}

TEST(RewardsShots, EveryRewardsShotIsDrawnUnderXvfbAndShowsSomething) {
    if (const std::string why = render_test::XvfbRerunSkipReason("RewardsShotsGl"); !why.empty()) GTEST_SKIP() << why;
    // Runs the fixture's three tests as a group, then looks for all eleven names.
    test_support::ExpectPicturesDrawnUnderXvfb("RewardsShotsGl.*", ShotDir(), kShots);
}

}  // namespace
