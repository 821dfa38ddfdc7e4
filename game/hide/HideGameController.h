#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace game {

class BotHunter;
class Character;
class FadeObstruction;
class LevelConfig;
class Map;

// Runs one hide level: builds the map, stands the bot hunter at its spawn
// point, picks the player's hider and the computer hiders, and lets the hunter
// take one shot per hider (the player's last) once the player has hidden.
class HideGameController : public QoBehaviour {
public:
    static inline engine::Ref<HideGameController> Instance;
    static constexpr const char* kRoleName = "hider";
    static constexpr int kReward = 100;
    // Set-up to the spectator view; hit to the lose screen; hunter's loss to the victory screen.
    static constexpr float kSpecDelay = 2.0f, kLoseDelay = 4.0f, kWinDelay = 2.0f;
    // The delayed spectator switch, cancelled when play is pressed first.
    static constexpr const char* kSpecInvokeId = "SpecCharacter";

    // Hunt pacing: the pause after Spectate, the look and aim time ranges of a
    // shot, and the pause after each shot.
    static constexpr float kHuntStartWait = 1.0f;
    static constexpr float kMinLookTime = 1.2f, kMaxLookTime = 1.5f;
    static constexpr float kMinAimTime = 0.5f, kMaxAimTime = 1.0f;
    static constexpr float kAfterShotWait = 0.5f;
    // Where a miss goes before the map's random turn: up and ahead of the hunter, in its frame.
    static constexpr float kMissUp = 2.0f, kMissForward = 5.0f;
    // Tutorial sweep: sideways reach from the chest, units per second, and the
    // whole-number height steps [min, max).
    static constexpr float kSweepReach = 4.0f, kSweepSpeed = 5.0f;
    static constexpr int kSweepMinUp = -3, kSweepMaxUp = 3;

    engine::Ref<FadeObstruction> fadeObstruction;
    Prefab botHunterPrefab;

    // The current level of the save record, on its map from the content.
    void Init();
    // The same with the level and map template given (tests, tools).
    void Init(const LevelConfig& levelConfig, const Prefab& mapTemplate);
    // Hub's OnGameStart: role screen, then the pose and colour screen.
    void OnGameStart();
    // The spectator camera on the player's hider.
    void SpecCharacter();
    // The tutorial's laser sweep across the player's hider.
    void HideTut();
    // Starts the hunt routine (the hide button of the pose screen).
    void HunterStartHunt();
    // A hider was hit by the hunter's shot.
    void KillCharacter(Character& character, bool& isPlayer);
    // Where the hunter shoots for that hider: its chest when found (the
    // suspicion roll), else a random miss point.
    engine::Vector3 GetCharacterAimPoint(Character& character);

    Character* PlayerCharacter() const { return _playerCharacter.get(); }
    const std::vector<engine::Ref<Character>>& BotCharacters() const { return _botCharacters; }
    BotHunter* Hunter() const { return _botHunter.get(); }
    Map* CurrentMap() const { return _map.get(); }
    bool IsPlayerKilled() const { return _isPlayerKilled; }
    // From HunterStartHunt until the hunt routine ends.
    bool IsHunting() const { return _isHunting; }
    const std::string& MapName() const { return _mapName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PickHiders(const LevelConfig& levelConfig);
    engine::Routine HunterHuntCoroutine();
    void LaserGoLeft();
    void LaserGoRight();
    void LaserGo(float side);
    engine::Vector3 SweepPoint(float side);

    engine::Ref<Map> _map;
    std::vector<engine::Ref<Character>> _botCharacters;
    engine::Ref<Character> _playerCharacter;
    engine::Ref<BotHunter> _botHunter;
    bool _isPlayerKilled = false;
    bool _isHunting = false;
    std::string _mapName;
    engine::Vector3 _sweepChest{};
    engine::Coroutine _hunt;
};

}  // namespace game
