/*
 * Drives the bot as a small state machine, ticked once per frame. Tick counts the hunter's shots,
 * lets the hand finish what it has booked, sits out full-screen ads, and then has Observe look at
 * the active scene. A gameplay scene with a new handle closes the open record and starts the next
 * level; from there the phase runs Starting, Playing, Result until the next such scene, and Done
 * ends the run. The phase handlers read what the screens show and answer through one shared hand,
 * so a step that cannot act yet is tried again on a later look.
 */
#include "game/bot/AutoPlayer.h"
#include "game/bot/AutoPlayerShop.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/bonus/BonusGameController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/ConfigManager.h"
#include "game/hide/BotHunter.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/HideGameController.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/Character.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/PlayScreen.h"
#include "game/hunt/Target.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiPanelType.h"

namespace game {

namespace {

// Frames between two status lines (verbose runs).
constexpr int kStatusEvery = 600;
// Frames to look again when the select screen waits for something (an animation).
constexpr int kDressWait = 5;
// Buttons of popups the bot does not know, in the order it prefers them.
constexpr const char* kButtonPreference[] = {"reload", "accept", "agree", "claim",  "continue",
                                             "ok",     "close",  "later", "cancel", "no"};

// An instance that exists but is inactive in the hierarchy gives null, so callers can treat "not
// created" and "hidden" alike.
template <class T>
T* Showing(const engine::Ref<T>& instance) {
    T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Buttons that pay or help through a rewarded ad.
bool NeedsAnAd(const engine::Button& button) {
    // A substring match on the lower-cased object name, so renaming a button in the scene can
    // change what the bot does once an ad has failed.
    const std::string name = Lower(button.gameObject().name());
    return name.find("ads") != std::string::npos || name.find("reload") != std::string::npos;
}

bool IsGameplay(int buildIndex) {
    return buildIndex == static_cast<int>(SceneIndex::HuntGameplay) ||
           buildIndex == static_cast<int>(SceneIndex::HideGameplay) ||
           buildIndex == static_cast<int>(SceneIndex::BonusGameplay);
}

template <class List, class Item>
bool Listed(const List& list, const Item* item) {
    // Compares by address, and a null item counts as not listed.
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// Poses and colours are shared and compared by identity.
template <class Config>
bool Fits(const std::vector<std::shared_ptr<const Config>>& fits, const std::shared_ptr<const Config>& config) {
    // A missing config fits nothing, even if the list itself held an empty entry.
    return config && std::any_of(fits.begin(), fits.end(), [&](const auto& f) { return f == config; });
}

bool HasRound(GameMode mode) {
    switch (mode) {
        case GameMode::Hunt:
            return HuntGameController::Instance != nullptr;
        case GameMode::Hide:
            return HideGameController::Instance != nullptr;
        case GameMode::Bonus:
            return BonusGameController::Instance != nullptr;
    }
    // A mode without a case above counts as having no round, which Unplayable turns into a stop
    // message.
    return false;
}

// One row of the select screen: the button to tap for a choice that suits the
// spot. The row's order is the screen's (shuffled by the game), so the pick
// follows the seed. Only buttons a finger reaches count (the tutorial's fade
// covers all but one); a row without a fitting one gives its first.
template <class Card, class Config, class Fit>
Card* Pick(const std::vector<engine::Ref<Card>>& row, const AutoPlayerHand& hand, const Fit& fits,
           Config (Card::*config)() const) {
    Card* first = nullptr;
    for (const engine::Ref<Card>& b : row) {
        Card* button = b.get();
        // Skipping buttons out of reach here means a fitting one behind the fade is passed over
        // for a reachable one that does not fit.
        if (!button || !hand.Tappable(button->Button())) continue;
        if (Fits(fits, ((*button).*config)())) return button;
        if (!first) first = button;
    }
    // Null when the row has no button in reach; callers test for that or make sure of a reachable
    // one first.
    return first;
}

// The row's choice is made, and suits the spot unless no button in reach would.
template <class Card, class Config, class Fit>
bool Chosen(const std::vector<engine::Ref<Card>>& row, const AutoPlayerHand& hand, const Fit& fits,
            Config (Card::*config)() const) {
    // Example: the selected button does not suit the spot. If a fitting one can be tapped the
    // answer is false and DressTick changes the choice; if the fitting ones are covered the answer
    // is true and the bot moves on instead of waiting for them.
    bool fitInReach = false, chosen = false;
    for (const engine::Ref<Card>& b : row) {
        const Card* button = b.get();
        if (!button) continue;
        const bool fit = Fits(fits, ((*button).*config)());
        if (button->IsSelected() && fit) return true;
        fitInReach = fitInReach || (fit && hand.Tappable(button->Button()));
        chosen = chosen || button->IsSelected();
    }
    return chosen && !fitInReach;
}

// Empty entries are not counted, though they still add to the row's size() that DressTick compares
// this with.
template <class Card>
int TappableCount(const std::vector<engine::Ref<Card>>& row, const AutoPlayerHand& hand) {
    return static_cast<int>(std::count_if(row.begin(), row.end(),
                                          [&](const engine::Ref<Card>& b) { return b && hand.Tappable(b->Button()); }));
}

}  // namespace

// _aim keeps using this same _hand, so _hand has to stay declared before _aim in the class:
// members are built in declaration order.
AutoPlayer::AutoPlayer(engine::Engine& engine, int levels)
    : _engine(engine), _levels(levels), _hand(engine), _aim(engine, _hand) {}

int AutoPlayer::won() const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [](const LevelRecord& r) { return r.won; }));
}

// Counts closed records that were not won. A level given up on the timeout is in neither number,
// because Finish leaves the open record out of _records.
int AutoPlayer::lost() const { return played() - won(); }

int AutoPlayer::bonusPlayed() const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [](const LevelRecord& r) { return r.bonus; }));
}

std::string AutoPlayer::FormatLevel(const LevelRecord& r) {
    std::ostringstream out;
    // An empty map is printed as "-" so that the field keeps a value for whoever splits the line.
    out << "level=" << r.level << (r.bonus ? " bonus" : "") << " mode=" << engine::EnumName(r.mode)
        << " map=" << (r.map.empty() ? "-" : r.map) << " result=" << (r.won ? "won" : "lost") << " shots=" << r.shots
        << " money=" << r.moneyAfter;
    return out.str();
}

std::string AutoPlayer::FormatSummary(int played, int won, int lost, int level, int bonus, int money) {
    std::ostringstream out;
    out << "summary: played=" << played << " won=" << won << " lost=" << lost << " level=" << level
        << " bonus=" << bonus << " money=" << money;
    return out.str();
}

GameManager* AutoPlayer::Gm() {
    // Looked up again whenever the cached ref tests empty; the result can still be null, so
    // callers check it.
    if (!_gm) _gm = _engine.FindObjectOfType<GameManager>(true);
    return _gm.get();
}

void AutoPlayer::Finish(const std::string& message, bool failed) {
    // The finger is let go here because Tick returns at once in Done and would not get to it
    // later. An empty message, used when the levels asked for are played, ends the run without a
    // report.
    _aim.Release();
    _hand.Lift();
    _stopMessage = message;
    _failed = failed;
    _phase = Phase::Done;
    if (!message.empty() && print) print("autoplay: " + message);
}

void AutoPlayer::Tick() {
    if (_phase == Phase::Done) return;
    // Runs ahead of the early returns below: a shot that begins while the hand is busy or an ad is
    // up would otherwise be missed.
    WatchHunter();
    if (_hand.Advance()) return;
    // A full-screen ad covers the game: a player watches it to the end.
    if (!_ads) _ads = _engine.FindObjectOfType<AdManager>(true);
    if (_ads && _ads->IsWatchingFullscreenAds()) return;
    Observe();
}

void AutoPlayer::WatchHunter() {
    if (!_hasCurrent || _current.mode != GameMode::Hide) return;
    const HideGameController* round = HideGameController::Instance.get();
    const BotHunter* hunter = round ? round->Hunter() : nullptr;
    const bool shooting = hunter && hunter->IsShooting;
    // Counts the change from not shooting to shooting. Looks that read no, yes, yes, no, yes give
    // 2 shots, however long each one lasts. A missing hunter reads as not shooting, which also
    // arms the count again.
    if (shooting && !_hunterShooting) ++_hunterShots;
    _hunterShooting = shooting;
}

void AutoPlayer::Observe() {
    const engine::Scene& scene = _engine.scenes().activeScene();
    // Counts looks that get this far; ticks spent on booked input or on an ad do not add to it.
    if (++_observed % kStatusEvery == 0) LogStatus();
    if (!IsGameplay(scene.buildIndex())) {
        // Before the first level: the consent popup may hold it back.
        if (Gm())
            if (GUIManager* gui = GUIManager::Instance())
                if (UIPanel* top = gui->GetTopPopup()) TapPopup(*top);
        // The timeout and the phase handlers are skipped outside gameplay scenes, and the phase
        // stays as it was.
        return;
    }
    // The handle is compared rather than the build index, because two levels in a row can share an
    // index. It is stored only after OnLevelScene accepts the scene, so a scene that is not ready
    // is asked about again on the next look.
    if (scene.handle() != _sceneHandle) {
        if (!OnLevelScene(scene.buildIndex())) return;
        _sceneHandle = scene.handle();
        if (_phase == Phase::Done) return;
    }
    // Finish sets the phase to Done, so the switch below then does nothing.
    if (_phase != Phase::Done && _hasCurrent && _engine.time().time() - _levelStart > kLevelTimeout)
        Finish("gave up on level " + std::to_string(_current.level) + " after " +
                   std::to_string(static_cast<int>(kLevelTimeout)) + " s of play",
               true);
    switch (_phase) {
        case Phase::Starting:
            StartingTick();
            break;
        case Phase::Playing:
            PlayingTick();
            break;
        case Phase::Result:
            ResultTick();
            break;
        case Phase::WaitLevel:
        case Phase::Done:
            break;
    }
}

void AutoPlayer::LogStatus() {
    // Indexed by the value of Phase, so the texts must stay in the order of that enum.
    static constexpr const char* kPhases[] = {"waiting for a level", "starting", "playing", "result", "done"};
    std::string line = "[AutoPlayer] " + std::string(kPhases[static_cast<int>(_phase)]) + " in " +
                       _engine.scenes().activeScene().name();
    if (GUIManager* gui = GUIManager::Instance()) {
        if (UIPanel* screen = gui->GetCurrentScreen()) line += ", screen " + screen->gameObject().name();
        if (UIPanel* top = gui->GetTopPopup()) line += ", popup " + top->gameObject().name();
    }
    if (HuntGameController* round = HuntGameController::Instance.get())
        line += ", " + std::to_string(round->Characters().size()) + " hiders left";
    if (BonusGameController* range = BonusGameController::Instance.get())
        line += ", " + std::to_string(range->Targets().size()) + " targets left";
    if (_hasCurrent && _current.mode == GameMode::Hide) line += ", " + std::to_string(_hunterShots) + " hunter shots";
    if (PlayScreen* screen = Showing(PlayScreen::Instance))
        line += ", " + std::to_string(screen->currentBulletCount()) + " bullets";
    if (_aim.Scoped()) line += ", scoped";
    engine::Log::Info(line);
}

std::string AutoPlayer::Unplayable(GameMode mode, int level) const {
    if (!HasRound(mode)) {
        if (mode == GameMode::Bonus)
            return "stopped before the bonus level after level " + std::to_string(level) +
                   ": bonus levels are not playable yet";
        return "stopped at level " + std::to_string(level) + ": " + Lower(std::string(engine::EnumName(mode))) +
               " levels are not playable yet";
    }
    // Instance can be dereferenced because the HasRound test above has already returned for a hide
    // level without a round.
    if (mode == GameMode::Hide && !HideGameController::Instance->PlayerCharacter())
        return "stopped at level " + std::to_string(level) + ": the hide level has no hider for the player";
    return "";
}

// Does nothing without an open record, as on the first level. It must run before OnLevelScene
// resets the shot counters, since it reads them here.
void AutoPlayer::CloseRecord() {
    if (!_hasCurrent) return;
    // Read when the next level's scene is up, so it includes what was claimed on the result
    // screens, but not the purchases made below.
    if (GameManager* gm = Gm()) _current.moneyAfter = gm->data.user.money;
    _current.shots = _current.mode == GameMode::Hide ? _hunterShots : _aim.shots();
    _records.push_back(_current);
    // Cleared so the same level cannot be pushed twice.
    _hasCurrent = false;
    if (print) print(FormatLevel(_records.back()));
    if (_records.back().won) AutoPlayerShop::BuyAfterWin(print);
}

// Returning false leaves the scene handle unstored and so asks for another call; true means the
// scene is dealt with, either by starting the level or by ending the run.
bool AutoPlayer::OnLevelScene(int /*buildIndex*/) {
    GameManager* gm = Gm();
    if (!gm) return false;
    // The bonus flag wins over the current mode.
    const GameMode mode = gm->isBonusLevel ? GameMode::Bonus : gm->currentGameMode;
    const int level = gm->data.user.level;
    // A level is ready once its round has built it and the main screen is up.
    if (HasRound(mode) && !Showing(MainScreen::Instance)) return false;
    // Worked out now but acted on after the count check. A run asked for 3 levels that has closed
    // 3 records ends quietly, even if the fourth could not be played.
    const std::string unplayable = Unplayable(mode, level);

    CloseRecord();
    if (played() >= _levels) {
        Finish("", false);
        return true;
    }
    if (!unplayable.empty()) {
        Finish(unplayable, false);
        return true;
    }

    // A fresh record starts as not won; PlayingTick alone changes that, when it sees a result
    // screen.
    _current = LevelRecord{};
    _current.level = level;
    _current.bonus = mode == GameMode::Bonus;
    _current.mode = mode;
    // The controllers are dereferenced without a test: a mode with no round gave a stop message
    // and returned above.
    switch (mode) {
        case GameMode::Hunt:
            _current.map = HuntGameController::Instance->MapName();
            break;
        case GameMode::Hide:
            _current.map = HideGameController::Instance->MapName();
            break;
        case GameMode::Bonus:
            if (const ConfigManager* cfg = ConfigManager::Instance())
                _current.map = cfg->gameCfg.mapCfgGroup.bonusLevelConfig.bonusMapPrefab;
            break;
    }
    _hasCurrent = true;
    // Ads get a new chance with the new level.
    _adsFailed = false;
    _levelStart = _engine.time().time();
    engine::Log::Info("[AutoPlayer] level " + std::to_string(level) + (_current.bonus ? " bonus" : "") + " on " +
                      _current.map);
    _aim.Reset();
    _hunterShots = 0;
    _hunterShooting = false;
    _phase = Phase::Starting;
    return true;
}

// A popup is dealt with before the main screen, and ends the look even if nothing on it could be
// tapped. On the main screen, rewards come first, then the wheel, then the start button.
void AutoPlayer::StartingTick() {
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup()) {
            if (!_wheel.PopupTick(*top, _hand)) TapPopup(*top);
            return;
        }
    MainScreen* main = Showing(MainScreen::Instance);
    if (main && _rewards.OnMainScreen(*main, _hand)) return;
    if (main && _wheel.MainScreenTick(*main, _hand)) return;
    // The phase moves on only when the tap was accepted; otherwise the start button is tried again
    // on a later look.
    if (main && _hand.TapButton(main->startButton.get())) _phase = Phase::Playing;
}

// Gives a function that builds the list afresh at each call. It captures nothing and reads the
// controller's Instance when called, so it does not hold on to a round that has been replaced.
AutoPlayerAim::Source AutoPlayer::AimSource() const {
    if (_current.mode == GameMode::Bonus)
        return [] {
            std::vector<AutoPlayerAim::AimPoint> points;
            const engine::Ref<BonusGameController> range = BonusGameController::Instance;
            if (!range) return points;
            for (const engine::Ref<Target>& t : range->Targets()) {
                if (!t) continue;
                const engine::Ref<Target> target = t;
                // Captures refs by value, because the aim keeps a copy of the chosen point, and
                // calls this check long after the list and the loop variables are gone.
                auto standing = [range, target] { return range && target && Listed(range->Targets(), target.get()); };
                for (AutoPlayerAim::AimPoint& p : AutoPlayerAim::PartsOf(*target, standing))
                    points.push_back(std::move(p));
            }
            return points;
        };
    return [] {
        std::vector<AutoPlayerAim::AimPoint> points;
        const engine::Ref<HuntGameController> round = HuntGameController::Instance;
        if (!round) return points;
        for (const engine::Ref<Character>& c : round->Characters()) {
            // Hiders already dead are left out here; the check below covers the one that dies or
            // leaves the list after it was chosen.
            if (!c || c->IsDead()) continue;
            const engine::Ref<Character> hider = c;
            auto alive = [round, hider] {
                return round && hider && !hider->IsDead() && Listed(round->Characters(), hider.get());
            };
            for (AutoPlayerAim::AimPoint& p : AutoPlayerAim::PartsOf(*hider, alive)) points.push_back(std::move(p));
        }
        AutoPlayerWheel::AddKeyAim(points);
        return points;
    };
}

void AutoPlayer::PlayingTick() {
    if (Showing(VictoryScreen::Instance) || Showing(LoseScreen::Instance)) {
        // Noted now, because the record is closed in the next level's scene, when these screens
        // can no longer be asked. If both are showing, the win counts.
        _current.won = Showing(VictoryScreen::Instance) != nullptr;
        _aim.Release();
        _phase = Phase::Result;
        return;
    }
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup()) {
            // While scoped, a popup gets no tap and the aim is not ticked either, so the scope
            // stays held until the popup has gone.
            if (_aim.Scoped()) return;
            // A finger still dragging the pad has to come up first; the tap on the popup follows
            // on a later look.
            if (_hand.IsDown()) {
                _hand.Release();
                return;
            }
            TapPopup(*top);
            return;
        }
    // In a hide level the bot's part ends with the select screen; after that it waits here for a
    // result screen.
    if (_current.mode == GameMode::Hide) {
        if (CharacterPoseSelectScreen* select = Showing(CharacterPoseSelectScreen::Instance)) DressTick(*select);
        return;
    }
    if (PlayScreen* screen = Showing(PlayScreen::Instance)) _aim.Tick(*screen, AimSource());
}

// Makes one tap per look: a pose, then a colour, then the hide button. The state is read back from
// the buttons each time, so a tap that had no effect is repeated.
void AutoPlayer::DressTick(CharacterPoseSelectScreen& screen) {
    const Character* hider = screen.CurrentCharacter();
    if (!hider) return;
    const auto& poses = screen.PoseButtons();
    const auto& colours = screen.MaterialButtons();
    const auto& fitPoses = hider->FitPoseConfigs();
    const auto& fitColours = hider->FitMaterialConfigs();
    // Member pointers let the same Chosen and Pick templates read the config from both kinds of
    // button.
    const auto poseOf = &PoseSelectButton::PoseConfig;
    const auto colourOf = &MaterialSelectButton::MaterialConfig;
    if (!Chosen(poses, _hand, fitPoses, poseOf)) {
        // With nothing in reach Pick gives null, and the look goes on to the checks below the
        // chain.
        if (PoseSelectButton* pose = Pick(poses, _hand, fitPoses, poseOf)) {
            _hand.TapButton(pose->Button());
            return;
        }
    } else if (!Chosen(colours, _hand, fitColours, colourOf)) {
        if (MaterialSelectButton* colour = Pick(colours, _hand, fitColours, colourOf)) {
            _hand.TapButton(colour->Button());
            return;
        }
    } else if (_hand.TapButton(screen.HideButton())) {
        return;
    }
    // What it wants is out of reach: the tutorial's fade holds up one button
    // of a row (a fitting one) to be pressed first.
    if (const int reach = TappableCount(poses, _hand); reach > 0 && reach < static_cast<int>(poses.size())) {
        // Pick cannot give null here, because at least one button is in reach. With 1 of 4
        // reachable this taps that one; with 4 of 4 the row is not being held up and is skipped.
        _hand.TapButton(Pick(poses, _hand, fitPoses, poseOf)->Button());
        return;
    }
    if (const int reach = TappableCount(colours, _hand); reach > 0 && reach < static_cast<int>(colours.size())) {
        _hand.TapButton(Pick(colours, _hand, fitColours, colourOf)->Button());
        return;
    }
    _hand.Wait(kDressWait);
}

// Unlike the other handlers, this one goes on to the screen below when the popup offered nothing
// to tap. The phase stays Result until OnLevelScene accepts the next level.
void AutoPlayer::ResultTick() {
    // Popups open over the result screens (a map unlocked, a gun reward).
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup())
            if (TapPopup(*top)) return;
    if (VictoryScreen* victory = Showing(VictoryScreen::Instance)) {
        // The claim that needs an ad comes first; the plain one is the fallback once an ad has
        // failed this level or when the first button does not take the tap. A claimed screen is
        // left alone.
        if (!victory->isClaimed() && (_adsFailed || !_hand.TapButton(victory->claimAdsButton.get())))
            _hand.TapButton(victory->claimButton.get());
        return;
    }
    if (LoseScreen* lose = Showing(LoseScreen::Instance)) {
        _hand.TapButton(lose->retryButton.get());
        return;
    }
    if (UnlockGunScreen* unlock = Showing(UnlockGunScreen::Instance)) {
        if (_adsFailed || !_hand.TapButton(unlock->claimButton.get())) _hand.TapButton(unlock->refuseButton.get());
    }
}

// True when a tap was made. The failure flag is set before the buttons are collected, so the popup
// that reports the failed ad is already answered without ad buttons.
bool AutoPlayer::TapPopup(UIPanel& popup) {
    // Its countdown leads to the interstitial by itself; a player waits for it.
    if (popup.GetId() == UiPanelType::PopupInterAdsNotif) return false;
    // An ad that could not be shown: for the rest of the level take the paths
    // that need none, as a player without ads would.
    if (popup.GetId() == UiPanelType::PopupNotification || popup.GetId() == UiPanelType::PopupNoInternet)
        _adsFailed = true;
    if (_rewards.TapPopup(popup, _hand)) return true;
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : popup.gameObject().GetComponentsInChildren<engine::Button>())
        if (_hand.Tappable(b) && !(_adsFailed && NeedsAnAd(*b))) buttons.push_back(b);
    // Also the case when the buttons left in reach all need an ad and ads have failed.
    if (buttons.empty()) return false;
    // Words are the outer loop, so preference beats the order of the buttons: with "BtnClose"
    // found before "BtnClaim", the second is tapped, as "claim" comes before "close" in the list.
    for (const char* word : kButtonPreference)
        for (engine::Button* b : buttons)
            if (Lower(b->gameObject().name()).find(word) != std::string::npos) return _hand.TapButton(b);
    // No known word matched, so the first button found is taken rather than leaving the popup
    // standing.
    return _hand.TapButton(buttons.front());
}

}  // namespace game
