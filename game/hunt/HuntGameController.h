#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/data/LevelConfig.h"

namespace game {

class Character;
class Map;

// Runs one hunt level: builds the map, places the hunter, picks the hiders,
// counts the kills and declares victory when the last hider falls.
class HuntGameController : public QoBehaviour {
public:
    static constexpr const char* kRoleName = "hunter";
    // Victory comes this long after the finishing kill.
    static constexpr float kVictoryDelay = 4.0f;
    static constexpr int kRewardPerHider = 10;
    static constexpr int kRewardBase = 100;
    // Blood copies made while the level sets up (each kill takes one).
    static constexpr int kPooledBloodCopies = 2;

    static inline engine::Ref<HuntGameController> Instance;

    Prefab hunterPrefab;
    engine::Relay<> onTargetKill, onHeadShot;

    // The current level of the save record, on its map from the content.
    void Init();
    // The same with the level and map template given (tests, tools).
    void Init(const LevelConfig& levelConfig, const Prefab& mapTemplate);
    // Hub's OnGameStart: role screen, then the play screen.
    void OnGameStart();
    void KillCharacter(Character& character, bool isHeadShot, bool& isLast);
    void RevealHiders();

    const std::string& MapName() const { return _mapName; }
    // The hiders still alive.
    const std::vector<engine::Ref<Character>>& Characters() const { return _characters; }
    int TotalCharacterCount() const { return _totalCharacterCount; }
    Map* CurrentMap() const { return _map.get(); }
    // What the victory screen pays for this level.
    int Reward() const { return _totalCharacterCount * kRewardPerHider + kRewardBase; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PrepareShotSounds();
    void PrepareShotEffects();
    void PickHiders(const LevelConfig& levelConfig);
    void OnWin();

    engine::Ref<Map> _map;
    std::vector<engine::Ref<Character>> _characters;
    std::string _mapName;
    int _totalCharacterCount = 0;
};

}  // namespace game
