#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/GameMode.h"

namespace engine {
class Button;
class Collider;
class Engine;
}  // namespace engine

namespace game {

class AdManager;
class Character;
class GameManager;
class HunterCameraControl;
class PlayScreen;
class UIPanel;

// A bot that plays levels from the current save through the real input: it
// drags the touchpad to turn the view, holds the aim button to scope and lets
// go to fire, and taps the buttons of the screens and popups. It takes the
// designed decisions: the multiplied claim on a win, a reload for an ad when
// the bullets run out, a retry after a loss, the water break when it comes.
// It may read where the hiders are, as a player sees them.
//
// Call Tick() once before every frame; it books that frame's input. Only
// hunt levels can be played for now: it stops at a hide or bonus level.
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

    // "level=1 mode=Hunt map=Farm result=won shots=4 money=140"
    static std::string FormatLevel(const LevelRecord& record);
    // "summary: played=3 won=3 lost=0 level=4 bonus=0 money=510"
    static std::string FormatSummary(int played, int won, int lost, int level, int bonus, int money);

private:
    enum class Phase { WaitLevel, Starting, Playing, Result, Done };

    struct AimPoint {
        engine::Ref<Character> character;
        engine::Ref<engine::Collider> part;
    };

    GameManager* Gm();
    void Observe();
    // A gameplay scene came up: closes the last level's record and starts the
    // next. False while the scene is not ready yet.
    bool OnLevelScene(int buildIndex);
    void Finish(const std::string& message, bool failed);
    void LogStatus();
    void StartingTick();
    void PlayingTick();
    void ResultTick();
    void AimTick(PlayScreen& screen);
    bool TapPopup(UIPanel& popup);

    // Input, one event per frame.
    void Tap(engine::Vector2 at);
    bool Tappable(const engine::Button* button) const;
    bool TapButton(const engine::Button* button);
    void PressAt(engine::Vector2 at);
    void MoveTo(engine::Vector2 at);
    void Release();

    // Aiming.
    bool ChooseAim(HunterCameraControl& control);
    bool AimDirection(const HunterCameraControl& control, engine::Vector3& direction) const;
    bool ShotWouldHit(const Character& character) const;
    bool ViewSettled(const HunterCameraControl& control) const;
    bool Blocked(const AimPoint& aim) const;
    engine::Vector2 DragSpot(const PlayScreen& screen) const;

    engine::Engine& _engine;
    int _levels;
    Phase _phase = Phase::WaitLevel;
    bool _failed = false;
    std::string _stopMessage;
    engine::Ref<GameManager> _gm;
    engine::Ref<AdManager> _ads;

    int _sceneHandle = -1;
    bool _hasCurrent = false;
    LevelRecord _current;
    float _levelStart = 0.0f;
    std::vector<LevelRecord> _records;

    int _observed = 0;
    std::deque<std::function<void()>> _steps;
    int _idle = 0;
    bool _pointerDown = false;
    engine::Vector2 _pointer;
    bool _aimHeld = false;
    int _aimFrames = 0;

    AimPoint _aim;
    std::vector<AimPoint> _blocked;
};

}  // namespace game
