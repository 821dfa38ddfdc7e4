/*
 * Carries a hunt level from setup to victory. Init creates the map, spawns the hunter, picks the
 * hiders and prepares the sounds and effects of a shot before it opens the main screen; the hub's
 * OnGameStart then leads through the role screen to the play screen. Kills come in through
 * KillCharacter, which shrinks _characters, the list of living hiders that the steps share. When
 * it runs empty, a delayed call reaches OnWin, which shows the reward and records the map.
 */
#include "game/hunt/HuntGameController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/SimplePool.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/hunt/Character.h"
#include "game/hunt/Gun.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/LevelKey.h"
#include "game/hunt/LevelSetup.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/ui/AudioAssistant.h"

namespace game {

namespace {

void SetActive(const engine::Ref<Character>& character, bool active) {
    if (Character* c = character.get()) c->gameObject().SetActive(active);
}

}  // namespace

void HuntGameController::Awake() {
    Instance = this;
    if (EventGlobalManager* hub = Evm()) hub->OnGameStart.AddListener(this, &HuntGameController::OnGameStart);
}

void HuntGameController::OnDestroy() {
    if (Instance == this) Instance.reset();
    if (EventGlobalManager::ApplicationIsQuitting()) return;  // the hub goes first
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnGameStart.RemoveListener(this, &HuntGameController::OnGameStart);
}

void HuntGameController::Init() {
    LevelConfig levelConfig;
    Prefab mapTemplate;
    if (LevelSetup::CurrentLevel(Gm(), Cfg(), "HuntGameController", levelConfig, mapTemplate))
        Init(levelConfig, mapTemplate);
}

void HuntGameController::Init(const LevelConfig& levelConfig, const Prefab& mapTemplate) {
    _map = LevelSetup::CreateMap<Map>(engine(), mapTemplate, "HuntGameController", "Map");
    // Without a map nothing further is set up, and the main screen is not opened either.
    if (!_map) return;
    _map->SetupEnvironment(levelConfig.isNightMap);
    // Has to be set before PickHiders, which compares it with the last map won.
    _mapName = mapTemplate.name();
    LevelSetup::AimPlayerView(LevelSetup::SpawnHunter(engine(), hunterPrefab, *_map), *_map);

    // Fills _characters, which the key placement and PrepareShotEffects below both read, so it
    // must come before them.
    PickHiders(levelConfig);
    // Chest-room keys: now and then one waits beside a hiding spot.
    LevelKey::MaybePlace(engine(), _characters);
    PrepareShotSounds();
    PrepareShotEffects();

    if (!MainScreen::Show()) engine::Log::Warning("[HuntGameController] the main screen could not open");
}

// A kill's yelp (any of the five) and the gun's shot, made while the level sets up
// rather than in the frame of a shot.
void HuntGameController::PrepareShotSounds() {
    AudioAssistant::Prepare({TypeSound::Dead1, TypeSound::Dead2, TypeSound::Dead3, TypeSound::Dead4, TypeSound::Dead5});
    if (Hunter* hunter = engine().FindObjectOfType<Hunter>())
        if (Gun* gun = hunter->gun.get()) gun->PrepareSounds();
}

// The blood of a kill comes from a pool; filling it now spares the first kill making its copies.
void HuntGameController::PrepareShotEffects() {
    std::vector<const Prefab*> done;
    for (const engine::Ref<Character>& ref : _characters) {
        const Character* c = ref.get();
        if (!c || !c->bloodFxPrefab) continue;
        const Prefab& blood = c->bloodFxPrefab;
        // Several hiders can share one blood prefab; comparing ids handles each prefab once, even
        // though every character holds its own Prefab object.
        if (std::any_of(done.begin(), done.end(), [&](const Prefab* p) { return p->id() == blood.id(); })) continue;
        done.push_back(&blood);
        // Tops the pool up instead of adding a fixed amount: with one copy already stacked, 2 - 1
        // = 1 more is made, and with two or more none.
        const int missing = kPooledBloodCopies - SimplePool::GetStackCount(blood);
        if (missing > 0) SimplePool::Preload(blood, missing);
    }
}

void HuntGameController::PickHiders(const LevelConfig& levelConfig) {
    _characters.clear();
    int n = levelConfig.hiderCount;

    const std::vector<CharacterGroup>& groups = _map->CharacterGroups();
    if (!groups.empty()) {
        // A group fills one place of the hider count, whatever its size.
        const CharacterGroup group = Utils::PickRandom(groups);
        for (const engine::Ref<Character>& c : group.characters)
            if (c) _characters.push_back(c);
        // With a hiderCount of 5 and a group of three, n drops to 4, so four single picks bring
        // the level to seven hiders.
        --n;
    }

    // A first play of this map (or a map change since the last win) keeps to the easy spots.
    std::optional<std::string> lastMapName;
    if (GameManager* gm = Gm()) lastMapName = gm->data.user.lastMapName;
    // After a win on this map, spots of any difficulty can be drawn. With no recorded map, a
    // different one or no GameManager, only those of difficulty 0 can.
    const bool replay = lastMapName && *lastMapName == _mapName;
    std::vector<engine::Ref<Character>> candidates;
    for (const engine::Ref<Character>& c : _map->Characters())
        if (c && (replay || c->Difficulty() == 0)) candidates.push_back(c);
    if (n > 0)
        for (const engine::Ref<Character>& c : Utils::PickRandom(candidates, n)) _characters.push_back(c);

    // Taken once here and not lowered by kills, because Reward() pays by it: seven hiders give 7 *
    // 10 + 100 = 170.
    _totalCharacterCount = static_cast<int>(_characters.size());

    // Everyone is switched off first and the chosen ones on last; in the other order the picked
    // hiders, who come from these same lists, would be hidden again.
    for (const engine::Ref<Character>& c : _map->Characters()) SetActive(c, false);
    for (const CharacterGroup& g : groups)
        for (const engine::Ref<Character>& c : g.characters) SetActive(c, false);
    for (const engine::Ref<Character>& c : _characters) SetActive(c, true);
}

void HuntGameController::OnGameStart() {
    // The callback runs from the role screen, possibly after this controller is gone, so it holds
    // a Ref and checks it instead of capturing this.
    const engine::Ref<HuntGameController> self(this);
    RoleScreen::Show(kRoleName, engine::Color(1.0f, 0.0f, 0.0f, 0.4f), [self] {
        if (self) PlayScreen::Show(static_cast<int>(self->_characters.size()), false);
    });
}

void HuntGameController::KillCharacter(Character& character, bool isHeadShot, bool& isLast) {
    isLast = false;
    character.SetHighlight(false);
    const auto it = std::find(_characters.begin(), _characters.end(), &character);
    // A character not in the list, such as one already counted, leaves isLast false even if the
    // list is empty, so it cannot schedule a second victory. The events below are still sent for
    // it.
    if (it != _characters.end()) {
        _characters.erase(it);
        isLast = _characters.empty();
    }
    // Sent after the removal, so listeners that read Characters() see the hiders that remain.
    onTargetKill.Dispatch();
    if (isHeadShot) onHeadShot.Dispatch();
    if (isLast) {
        const engine::Ref<HuntGameController> self(this);
        engine()
            .tweens()
            .DelayedCall(kVictoryDelay,
                         [self] {
                             if (self) self->OnWin();
                         })
            .SetTarget(*this);
    }
}

void HuntGameController::OnWin() {
    VictoryScreen::Show(Reward());
    // Written only on a win, so a level left unfinished does not open the harder spots of its map.
    if (GameManager* gm = Gm()) gm->data.user.lastMapName = _mapName;
}

void HuntGameController::RevealHiders() {
    for (const engine::Ref<Character>& c : _characters)
        if (Character* character = c.get()) character->SetHighlight(true);
}

}  // namespace game
