/*
 * Runs a hide round from building the level to the win or lose screen. Init makes the map and the
 * hunter, picks the player's hider and the bots, and opens the main screen. The game start event
 * then leads through the role screen to the pose selection, and HunterStartHunt starts a coroutine
 * that fires at one aim point after another. KillCharacter records hits in the state which that
 * coroutine reads at the end to tell a win from a loss.
 */
#include "game/hide/HideGameController.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/NextFrame.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/core/Yielders.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/data/LevelConfig.h"
#include "game/hide/BotHunter.h"
#include "game/hide/CharacterPoseSelectScreen.h"
#include "game/hide/FadeObstruction.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hunt/Character.h"
#include "game/hunt/LevelSetup.h"
#include "game/hunt/Map.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/RoleScreen.h"
#include "game/progression/VictoryScreen.h"

namespace game {

namespace {

void SetActive(const engine::Ref<Character>& character, bool active) {
    if (Character* c = character.get()) c->gameObject().SetActive(active);
}

// Where the hunter shoots at a hider: the chest bone, or the body's origin
// for a character built without a ragdoll.
engine::Vector3 ChestPosition(Character& character) {
    if (const engine::Transform* chest = character.Chest()) return chest->position();
    return character.Transform().position();
}

}  // namespace

void HideGameController::Awake() {
    Instance = this;
    // Gives SpecCharacter the id under which Invoke and CancelInvoke find it, so this has to come
    // before Init schedules it.
    DefineMethod(kSpecInvokeId, [this] { SpecCharacter(); });
    if (EventGlobalManager* hub = Evm()) hub->OnGameStart.AddListener(this, &HideGameController::OnGameStart);
}

void HideGameController::OnDestroy() {
    // Cleared only while it still points here, so a controller that has since taken over the slot
    // keeps it.
    if (Instance == this) Instance.reset();
    if (EventGlobalManager::ApplicationIsQuitting()) return;  // the hub goes first
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnGameStart.RemoveListener(this, &HideGameController::OnGameStart);
}

void HideGameController::Init() {
    LevelConfig levelConfig;
    Prefab mapTemplate;
    if (LevelSetup::CurrentLevel(Gm(), Cfg(), "HideGameController", levelConfig, mapTemplate))
        Init(levelConfig, mapTemplate);
}

// The order matters: the hunter is spawned on the map, the fade and the tutorial need the hunter's
// aim target, and the tutorial also needs the player chosen by PickHiders. Without a map the
// method stops before any of this.
void HideGameController::Init(const LevelConfig& levelConfig, const Prefab& mapTemplate) {
    _map = LevelSetup::CreateMap<Map>(engine(), mapTemplate, "HideGameController", "Map");
    if (!_map) return;
    _map->SetupEnvironment(levelConfig.isNightMap);
    _mapName = mapTemplate.name();

    engine::GameObject* hunterObject = LevelSetup::SpawnHunter(engine(), botHunterPrefab, *_map);
    _botHunter = hunterObject ? hunterObject->GetComponentInChildren<BotHunter>(true) : nullptr;
    if (BotHunter* hunter = _botHunter.get()) {
        hunter->Init();
        hunter->AimPose();
    } else {
        engine::Log::Error("[HideGameController] the bot hunter template made no BotHunter");
    }

    // With no hunter the target is null; the fade then finds no blockers and restores what it had
    // faded.
    if (FadeObstruction* fade = fadeObstruction.get()) fade->SetTarget(_botHunter ? _botHunter->AimTarget() : nullptr);

    PickHiders(levelConfig);
    if (Character* player = _playerCharacter.get()) player->SetInitPoseAndMaterial();

    _isPlayerKilled = false;
    _isHunting = false;
    // Cancelling first keeps a repeated Init from leaving two pending calls.
    CancelInvoke(kSpecInvokeId);
    Invoke(kSpecInvokeId, kSpecDelay);

    const GameManager* gm = Gm();
    if (gm && gm->data.user.showHideTut) HideTut();

    if (!MainScreen::Show()) engine::Log::Warning("[HideGameController] the main screen could not open");
}

// Chooses the round's hiders and leaves just those active. The player's character is drawn first,
// from those that allow it, and the bots come from the rest, so nobody is picked twice.
void HideGameController::PickHiders(const LevelConfig& levelConfig) {
    const std::vector<engine::Ref<Character>>& all = _map->Characters();

    std::vector<engine::Ref<Character>> players;
    for (const engine::Ref<Character>& c : all)
        if (c && c->CanBePlayer()) players.push_back(c);
    _playerCharacter = Utils::PickRandom(players);
    if (!_playerCharacter)
        engine::Log::Error("[HideGameController] the map '" + _mapName + "' has no character the player can be");

    std::vector<engine::Ref<Character>> others;
    for (const engine::Ref<Character>& c : all)
        if (c && c != _playerCharacter) others.push_back(c);
    // hiderCount includes the player: 5 asks for 4 bots, and 0 is clamped to 0 bots rather than
    // -1.
    _botCharacters = Utils::PickRandom(others, std::max(0, levelConfig.hiderCount - 1));

    // Everything is switched off before the chosen ones are switched on; the other way round, a
    // chosen character that also belongs to a group would be hidden again.
    for (const engine::Ref<Character>& c : all) SetActive(c, false);
    for (const CharacterGroup& g : _map->CharacterGroups())
        for (const engine::Ref<Character>& c : g.characters) SetActive(c, false);
    for (const engine::Ref<Character>& c : _botCharacters) SetActive(c, true);
    SetActive(_playerCharacter, true);
}

void HideGameController::OnGameStart() {
    CancelInvoke(kSpecInvokeId);
    // The callback runs later, when the controller may be gone; the Ref then tests false, where a
    // plain this would dangle.
    const engine::Ref<HideGameController> self(this);
    RoleScreen::Show(kRoleName, engine::Color(0.0f, 1.0f, 0.0f, 0.4f), [self] {
        if (!self) return;
        if (Character* player = self->_playerCharacter.get()) CharacterPoseSelectScreen::Show(*player);
    });
    BotHunter* hunter = _botHunter.get();
    Character* player = _playerCharacter.get();
    if (hunter && player) hunter->LookAtCharacter(player->Transform());
}

// Called by the timer set in Init and again after a won hunt. Once the player is killed the
// reference is empty and the call does nothing.
void HideGameController::SpecCharacter() {
    BotHunter* hunter = _botHunter.get();
    Character* player = _playerCharacter.get();
    if (hunter && player) hunter->SpecCharacter(player->Transform());
}

// Starts the laser at the right end of its sweep and sends it left. The chest position is taken
// once here, so later legs stay centred on that spot.
void HideGameController::HideTut() {
    const GameManager* gm = Gm();
    BotHunter* hunter = _botHunter.get();
    Character* player = _playerCharacter.get();
    if (!gm || !gm->data.user.showHideTut || !hunter || !player) return;
    engine::Transform* aim = hunter->AimTarget();
    if (!aim) return;
    hunter->SetLaserVisible(true);
    _sweepChest = ChestPosition(*player);
    aim->set_position(SweepPoint(1.0f));
    LaserGoLeft();
}

// One end of the sweep: side 1 lies kSweepReach along world right of the chest and -1 as far the
// other way. The height is rolled anew per call, so successive legs differ in slope.
engine::Vector3 HideGameController::SweepPoint(float side) {
    const int up = engine().random().Range(kSweepMinUp, kSweepMaxUp);
    return _sweepChest + engine::Vector3::right() * (side * kSweepReach) +
           engine::Vector3::up() * static_cast<float>(up);
}

void HideGameController::LaserGoLeft() { LaserGo(-1.0f); }

void HideGameController::LaserGoRight() { LaserGo(1.0f); }

// Moves the aim target to one end and, on completion, starts the leg to the other, so the sweep
// repeats by itself. It stops when the controller, the hunter or the aim target is gone.
void HideGameController::LaserGo(float side) {
    BotHunter* hunter = _botHunter.get();
    engine::Transform* aim = hunter ? hunter->AimTarget() : nullptr;
    if (!aim) return;
    const engine::Vector3 to = SweepPoint(side);
    // Constant speed: the time follows the length of this leg.
    const float seconds = (to - aim->position()).magnitude() / kSweepSpeed;
    const engine::Ref<HideGameController> self(this);
    engine::DOMove(*aim, to, seconds).SetEase(engine::Ease::Linear).OnComplete([self, side] {
        if (!self) return;
        if (side < 0.0f)
            self->LaserGoRight();
        else
            self->LaserGoLeft();
    });
}

void HideGameController::HunterStartHunt() {
    if (_isHunting) return;  // one hunt per round
    // Set before the coroutine starts, since the coroutine clears it itself when there is no
    // hunter; setting it afterwards could overwrite that and block later hunts.
    _isHunting = true;
    _hunt = StartCoroutine(HunterHuntCoroutine());
    if (!_hunt) _isHunting = false;
}

engine::Routine HideGameController::HunterHuntCoroutine() {
    // Held as a Ref because the hunter can be destroyed during any of the waits below; it is
    // tested again after them.
    const engine::Ref<BotHunter> hunter = _botHunter;
    if (!hunter) {
        _isHunting = false;
        co_return;
    }
    hunter->Spectate();
    co_await Yielders::Get(kHuntStartWait);

    // Every roll is made here, before the first shot; the player comes last.
    std::vector<engine::Vector3> aimPoints;
    // Copying the points out also keeps the loop below independent of _botCharacters, from which
    // KillCharacter erases while shots are being fired.
    for (const engine::Ref<Character>& c : _botCharacters)
        if (Character* bot = c.get()) aimPoints.push_back(GetCharacterAimPoint(*bot));
    if (Character* player = _playerCharacter.get()) aimPoints.push_back(GetCharacterAimPoint(*player));

    engine::Random& random = engine().random();
    const engine::NextFrame nextFrame;
    for (const engine::Vector3& aimPos : aimPoints) {
        if (!hunter) break;
        const float lookTime = random.Range(kMinLookTime, kMaxLookTime);
        const float aimTime = random.Range(kMinAimTime, kMaxAimTime);
        // The shot plays out over several frames, so the loop waits for IsShooting to drop before
        // it moves to the next point.
        hunter->AimAndShot(aimPos, lookTime, aimTime);
        // Polled here: GCC 12 mishandles lambda temporaries inside a co_await (use after free).
        while (hunter && hunter->IsShooting) co_await nextFrame;
        co_await Yielders::Get(kAfterShotWait);
    }
    _isHunting = false;

    // The player's point was the last one, so by now the flag holds the outcome of the whole hunt.
    if (_isPlayerKilled) co_return;  // the lose screen is on its way
    if (HidePlayScreen* screen = HidePlayScreen::Instance.get()) screen->WinNotif();
    if (hunter) hunter->Lose();
    // The survivor takes the picture: the hunter's view ends on a miss point.
    SpecCharacter();
    co_await Yielders::Get(kWinDelay);
    VictoryScreen::Show(kReward);
}

// Takes a hit character out of the round and reports through isPlayer whether it was the player's.
// A bot is dropped from the list, and a character that is in neither place changes nothing.
void HideGameController::KillCharacter(Character& character, bool& isPlayer) {
    isPlayer = _playerCharacter && _playerCharacter.get() == &character;
    if (isPlayer) {
        _playerCharacter.reset();
        _isPlayerKilled = true;
        // Real time, so a slowed or frozen game clock cannot hold the loss back.
        engine()
            .tweens()
            .DelayedCall(
                kLoseDelay, [] { LoseScreen::Show(); }, true)
            .SetTarget(*this);
        return;
    }
    const auto it = std::find(_botCharacters.begin(), _botCharacters.end(), &character);
    if (it != _botCharacters.end()) _botCharacters.erase(it);
}

// Decides hit or miss by where the hunter aims: a character that IsSus reports is aimed at in the
// chest, any other gets a point away from it.
engine::Vector3 HideGameController::GetCharacterAimPoint(Character& character) {
    if (character.IsSus()) return ChestPosition(character);
    // A miss: ahead of and above the hunter, turned about the world origin by the map's random aim.
    engine::Vector3 miss(0.0f, kMissUp, kMissForward);
    // The offset is read in the hunter's space, else in the spawn point's; with neither it stays
    // in world coordinates.
    if (BotHunter* hunter = _botHunter.get())
        miss = hunter->transform().TransformPoint(miss);
    else if (engine::Transform* spawn = _map ? _map->HunterSpawnPoint() : nullptr)
        miss = spawn->TransformPoint(miss);
    const engine::Quaternion turn = _map ? _map->RandomAimRotation() : engine::Quaternion::identity();
    return turn * miss;
}

}  // namespace game
