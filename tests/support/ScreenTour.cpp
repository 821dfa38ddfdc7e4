/*
 * Drives a launched game with stepped frames and simulated presses, calling the visitor at each
 * stop. A launch first writes a save and then boots the harness on it, so the saved level decides
 * which lobby comes up. Screens reached by playing must come in order, because each press needs
 * the screen before it; popups and end screens are opened straight through the panel manager.
 * Waits are bounded, and one that runs out ends the tour with its reason in `error`.
 */
#include "tests/support/ScreenTour.h"

#include <memory>
#include <utility>

#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/ui/UISystem.h"
#include "game/data/Database.h"
#include "game/data/GameData.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "game/services/AdCardWords.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiPanelType.h"
#include "sdk/ads/WindowAdCard.h"
#include "tests/support/Showing.h"

namespace test_support {

namespace {

using game::UiPanelType;

// Farm's fourth level: the first hide level of the plan.
constexpr int kHideLevel = 4;

// Panels shown on their own over the lobby: the ones the round does not open in a tour.
const UiPanelType kLobbyPopups[] = {
    UiPanelType::PopupConsent,       UiPanelType::PopupSetting,     UiPanelType::PopupRate,
    UiPanelType::PopupTutorial,      UiPanelType::PopupNoInternet,  UiPanelType::PopupNotification,
    UiPanelType::PopupOnlineReward,  UiPanelType::PopupLuckyWheel,  UiPanelType::PopupOfflineReward,
    UiPanelType::PopupChestRoom,     UiPanelType::PopupDailyReward, UiPanelType::PopupLeaderboard,
    UiPanelType::PopupInterAdsNotif, UiPanelType::PopupShop,        UiPanelType::PopupUnlockMap,
    UiPanelType::PopupGunReward,
};
// Opened over the running play screen, so they come only after PLAY and the role screen have
// passed.
const UiPanelType kPlayPopups[] = {UiPanelType::PopupReload, UiPanelType::RehydratePopup};
const UiPanelType kEndScreens[] = {UiPanelType::VictoryScreen, UiPanelType::LoseScreen, UiPanelType::UnlockGunScreen};

// One clock serves both the save and the game, so a time stamped into the save falls on the game's
// own current day.
std::shared_ptr<engine::FixedClock> Clock() {
    return std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
}

// A save past the consent, with today's daily prize taken, so no popup opens by itself.
bool Save(const std::filesystem::path& dir, engine::FixedClock& clock, int level) {
    // The first run finds no folder here. An existing folder is fine, but a failure to make one
    // throws instead of returning false.
    std::filesystem::create_directories(dir);
    engine::PlayerPrefs prefs(dir);
    game::GameData record(clock);
    record.user.isConsentUpdated = true;
    record.user.level = level;
    record.user.lastDailyRewardClaimTime = clock.Now();
    // Past the hide tutorial: HIDE! is up at once.
    record.user.showHideTut = false;
    return game::Database::SaveData(prefs, record, clock);
}

// Shows a panel the way its own Show does, lets it settle, visits it and closes it.
void ShowAndVisit(GameHarness& h, UiPanelType type, const ScreenTour::Visit& visit) {
    game::GUIManager* gui = game::GUIManager::Instance();
    // A type that yields no panel is passed over without a visit, and the tour goes on.
    game::UIPanel* panel = gui ? gui->NewPanel(type) : nullptr;
    if (!panel) return;
    panel->OnAppear();
    h.StepSeconds(1.0f);
    visit(std::string(engine::EnumName(type)), h);
    // Looked up again because the visitor or the stepped frames may already have closed the panel,
    // which would leave `panel` stale.
    if (game::UIPanel* still = gui->GetPanel(type); still && still->gameObject().activeSelf()) still->Close();
    // Gives the closing time to play out before the next panel opens or the next button is
    // pressed.
    h.StepSeconds(0.6f);
}

}  // namespace

const std::vector<ScreenTour::Size>& ScreenTour::Sizes() {
    // Two sizes of each shape, 9:16 and 16:9, so a layout is tried at one aspect ratio in
    // different resolutions.
    static const std::vector<Size> sizes = {{540, 960}, {1080, 1920}, {960, 540}, {1600, 900}};
    return sizes;
}

void ScreenTour::Resize(GameHarness& h, Size size) {
    h.engine().Subsystem<engine::RenderSystem>().SetScreenSize(size.width, size.height);
    h.Step(2);
}

// The safe area starts where the strip ends, so its low edge is the strip's top.
float ScreenTour::BannerTop(GameHarness& h) { return h.engine().Subsystem<engine::UISystem>().safeArea().y; }

std::unique_ptr<GameHarness> ScreenTour::Launch(const std::filesystem::path& dir, int level,
                                                const std::function<void(HarnessOptions&)>& prepare) {
    std::shared_ptr<engine::FixedClock> clock = Clock();
    // A null harness means the save could not be written; the runs turn it into their own error
    // text.
    if (!Save(dir, *clock, level)) return nullptr;
    HarnessOptions o;
    o.dataDir = dir;
    o.clock = clock;
    o.skipWaits = true;
    // Ads grant at once: the tour never waits on a card.
    o.adsOff = true;
    // Runs last, so it can override anything set above, the data folder and the clock included.
    if (prepare) prepare(o);
    return std::make_unique<GameHarness>(std::move(o));
}

std::shared_ptr<sdk::WindowAdCard> ScreenTour::AddBanner(GameHarness& h) {
    // The state function reports a loaded, visible banner whenever it is asked, so no ad network
    // has to deliver one.
    return std::make_shared<sdk::WindowAdCard>(
        h.engine(),
        [] {
            sdk::BannerState b;
            b.loaded = b.visible = true;
            return b;
        },
        &game::AdCardWords::Grants);
}

bool ScreenTour::AtLobby(GameHarness& h, game::SceneIndex scene) {
    // An active scene is not enough: the loading cover may still be up, or the button may have no
    // point on the screen to press.
    return h.activeScene() == scene && !h.LoadingShown() && Showing(game::MainScreen::Instance) &&
           h.ScreenPointOf("MainScreen/StartButton").has_value();
}

bool ScreenTour::Run(const std::filesystem::path& dataRoot, const Visit& visit, std::string& error,
                     const std::function<void(HarnessOptions&)>& prepare) {
    // A failed hunt run keeps its reason in `error` and the hide run never starts. The first
    // harness is gone before the second launch, and separate folders keep their saves apart.
    return HuntRun(dataRoot / "hunt", visit, error, prepare) && HideRun(dataRoot / "hide", visit, error, prepare);
}

bool ScreenTour::HuntRun(const std::filesystem::path& dir, const Visit& visit, std::string& error,
                         const std::function<void(HarnessOptions&)>& prepare) {
    std::unique_ptr<GameHarness> h = Launch(dir, 1, prepare);
    // The comma form sets `error` first and then returns false; the other failures below use it
    // too.
    if (!h) return error = "cannot write the first level's save", false;
    // Declared after the harness and so destroyed before it, while the engine it was built with
    // still exists.
    const auto banner = AddBanner(*h);
    if (!h->StepUntil([&] { return AtLobby(*h, game::SceneIndex::HuntGameplay); }, 30.0f))
        return error = "the lobby of the first level never showed", false;
    h->StepSeconds(1.0f);
    visit("MainScreen", *h);
    // Each popup is closed again before the next, which leaves the lobby free for the press on
    // PLAY.
    for (UiPanelType type : kLobbyPopups) ShowAndVisit(*h, type, visit);

    if (!h->Click("MainScreen/StartButton")) return error = "PLAY cannot be pressed", false;
    if (!h->StepUntil([] { return Showing(game::RoleScreen::Instance) != nullptr; }, 3.0f))
        return error = "no role screen after PLAY", false;
    h->StepSeconds(0.5f);
    visit("RoleScreen", *h);
    // No press is needed here: the role screen gives way to the play screen by itself within the
    // limit.
    if (!h->StepUntil([] { return Showing(game::PlayScreen::Instance) != nullptr; }, 5.0f))
        return error = "no play screen after the role screen", false;
    h->StepSeconds(1.0f);
    visit("PlayScreen", *h);
    for (UiPanelType type : kPlayPopups) ShowAndVisit(*h, type, visit);
    // Shown directly, without winning or losing the level, so they come after the stops that need
    // the round.
    for (UiPanelType type : kEndScreens) ShowAndVisit(*h, type, visit);

    // The window's full-screen ad cards, their countdowns over.
    const struct {
        sdk::AdCardFormat format;
        const char* placement;
        const char* stop;
    } cards[] = {{sdk::AdCardFormat::Rewarded, "ReloadBullet", "AdCardRewarded"},
                 {sdk::AdCardFormat::Interstitial, "WinLevel", "AdCardInterstitial"}};
    for (const auto& c : cards) {
        sdk::AdCardRequest request;
        request.format = c.format;
        request.placement = c.placement;
        request.network = "unityads";
        // Half a second of countdown against the full second stepped below, so the visitor sees
        // the card with its countdown finished.
        request.seconds = 0.5;
        banner->Show(request, [](sdk::AdCardResult) {});
        h->StepSeconds(1.0f);
        visit(c.stop, *h);
        banner->Close();
        h->StepSeconds(0.3f);
    }
    return true;
}

bool ScreenTour::HideRun(const std::filesystem::path& dir, const Visit& visit, std::string& error,
                         const std::function<void(HarnessOptions&)>& prepare) {
    std::unique_ptr<GameHarness> h = Launch(dir, kHideLevel, prepare);
    if (!h) return error = "cannot write the hide level's save", false;
    const auto banner = AddBanner(*h);
    if (!h->StepUntil([&] { return AtLobby(*h, game::SceneIndex::HideGameplay); }, 30.0f))
        return error = "the lobby of the hide level never showed", false;
    // The lobby is not visited again here, as the hunt run has already stopped at it.
    if (!h->Click("MainScreen/StartButton")) return error = "PLAY cannot be pressed on the hide level", false;
    if (!h->StepUntil([] { return Showing(game::CharacterPoseSelectScreen::Instance) != nullptr; }, 8.0f))
        return error = "no pose and colour choice after PLAY", false;
    h->StepSeconds(1.0f);
    // HIDE! comes once a pose and a colour are chosen.
    game::CharacterPoseSelectScreen& select = *game::CharacterPoseSelectScreen::Instance;
    // Generic because the pose and colour rows hold different button types. Empty slots and
    // buttons that refuse the click are skipped, and the first accepted click ends the search.
    const auto pickFirst = [&](const auto& row) {
        for (const auto& b : row)
            if (b && b->Button() && h->Click(b->Button()->gameObject())) return true;
        return false;
    };
    if (!pickFirst(select.PoseButtons()) || !pickFirst(select.MaterialButtons()))
        return error = "no pose or colour a finger can reach", false;
    if (!h->StepUntil([&] { return h->ScreenPointOf("CharacterPoseSelectScreen/HideButton").has_value(); }, 3.0f))
        return error = "HIDE! never came up", false;
    h->StepSeconds(1.0f);
    // Visited only after both choices, so that the stop includes the HIDE! button.
    visit("CharacterPoseSelectScreen", *h);
    if (!h->Click("CharacterPoseSelectScreen/HideButton")) return error = "HIDE! cannot be pressed", false;
    if (!h->StepUntil([] { return Showing(game::HidePlayScreen::Instance) != nullptr; }, 3.0f))
        return error = "no hide play screen after HIDE!", false;
    h->StepSeconds(1.0f);
    visit("HidePlayScreen", *h);
    return true;
}

}  // namespace test_support
