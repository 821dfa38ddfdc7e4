#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/bot/AutoPlayerAim.h"
#include "game/bot/AutoPlayerHand.h"
#include "game/bot/AutoPlayerRewards.h"
#include "game/bot/AutoPlayerWheel.h"
#include "game/core/GameMode.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class AdManager;
class CharacterPoseSelectScreen;
class GameManager;
class UIPanel;

// A bot that plays levels from the current save through the real input: it
// drags the touchpad to turn the view, holds the aim button to scope and lets
// go to fire, and taps the buttons of the screens and popups. It takes the
// designed decisions: the multiplied claim on a win, a reload for an ad when
// the bullets run out, a retry after a loss, the water break when it comes.
// It may read where the hiders and the range's targets are, as a player sees
// them; in a hide level it dresses its hider as a player who can see the spot
// would: a pose and a colour that suit it, when the screen offers one.
//
// Call Tick() once before every frame; it books that frame's input. It stops
// with a message at a level it cannot play (a mode this build has no round for).
class AutoPlayer {
public:
    struct LevelRecord {
        int level = 0;
        bool bonus = false;
        GameMode mode = GameMode::Hunt;
        std::string map;
        bool won = false;
        int shots = 0;
        int moneyAfter = 0;
    };

    // A level that takes longer than this much game time is given up.
    static constexpr float kLevelTimeout = 900.0f;

    AutoPlayer(engine::Engine& engine, int levels);

    // Where the one-line reports go (one per level, and the stop message).
    std::function<void(const std::string&)> print;

    void Tick();
    bool Done() const { return _phase == Phase::Done; }
    // Stopped because something went wrong (a level could not be finished).
    bool Failed() const { return _failed; }
    // Why the bot stopped before playing every level asked for; empty otherwise.
    const std::string& stopMessage() const { return _stopMessage; }
    const std::vector<LevelRecord>& records() const { return _records; }
    int played() const { return static_cast<int>(_records.size()); }
    int won() const;
    int lost() const;
    int bonusPlayed() const;

    // "level=1 mode=Hunt map=Farm result=won shots=4 money=140"; a hide level
    // counts the bot hunter's shots.
    static std::string FormatLevel(const LevelRecord& record);
    // "summary: played=3 won=3 lost=0 level=4 bonus=0 money=510"
    static std::string FormatSummary(int played, int won, int lost, int level, int bonus, int money);

private:
    enum class Phase { WaitLevel, Starting, Playing, Result, Done };

    GameManager* Gm();
    void Observe();
    // A gameplay scene came up: closes the last level's record and starts the
    // next. False while the scene is not ready yet.
    bool OnLevelScene(int buildIndex);
    // Why the level in the scene cannot be played; empty when it can.
    std::string Unplayable(GameMode mode, int level) const;
    void CloseRecord();
    void Finish(const std::string& message, bool failed);
    void LogStatus();
    void StartingTick();
    void PlayingTick();
    void ResultTick();
    // The hide level's select screen: a fitting pose, a fitting colour, hide.
    void DressTick(CharacterPoseSelectScreen& screen);
    // The bot hunter's shots of a hide level, counted as they begin.
    void WatchHunter();
    bool TapPopup(UIPanel& popup);
    AutoPlayerAim::Source AimSource() const;

    engine::Engine& _engine;
    int _levels;
    Phase _phase = Phase::WaitLevel;
    bool _failed = false;
    std::string _stopMessage;
    engine::Ref<GameManager> _gm;
    engine::Ref<AdManager> _ads;

    int _sceneHandle = -1;
    bool _hasCurrent = false;
    // An ad failed this level: the bot takes the plain claims and refusals.
    bool _adsFailed = false;
    LevelRecord _current;
    float _levelStart = 0.0f;
    std::vector<LevelRecord> _records;

    int _observed = 0;
    AutoPlayerHand _hand;
    AutoPlayerRewards _rewards;
    AutoPlayerAim _aim;
    AutoPlayerWheel _wheel;
    int _hunterShots = 0;
    bool _hunterShooting = false;
};

}  // namespace game
