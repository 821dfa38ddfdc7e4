/*
 * Plays hunt levels by queueing pointer input as a finger would, and records how each one ended. A
 * tick runs one queued step, counts down a pause, waits for an ad, or looks at the scene and acts
 * on the current phase. Aiming drags the touchpad until the view points at a chosen collider, then
 * holds the aim button and lets go to fire. A finished level is stored when the next level's scene
 * is ready, since the money is read at that point.
 */
#include "game/hunt/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/EnumNames.h"
#include "game/core/GameLayer.h"
#include "game/core/GameManager.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/Character.h"
#include "game/hunt/Gun.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HunterCameraControl.h"
#include "game/hunt/PlayScreen.h"
#include "game/progression/LoseScreen.h"
#include "game/progression/MainScreen.h"
#include "game/progression/UnlockGunScreen.h"
#include "game/progression/VictoryScreen.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/SceneIndex.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiPanelType.h"

namespace game {

namespace {

// The view is aimed when its target rotation is this close (degrees)...
constexpr float kAimTolerance = 0.002f;
// ...and has come to rest when the shown rotation is this close to it.
constexpr float kSettleTolerance = 0.001f;
// Sine of the largest angle between the camera and the view (shake, blends).
constexpr float kCameraTolerance = 2e-5f;
// The longest pointer move in one frame, in pixels, and the edge it keeps off.
constexpr float kMaxDragStep = 120.0f;
constexpr float kEdgeMargin = 24.0f;
// Frames to wait after a tap, so the screen can answer it.
constexpr int kAfterTap = 20;
// Frames the scope is held at least before firing, and at most: a shot that
// will not line up is fired anyway, so the round goes on.
constexpr int kMinScopeFrames = 3;
constexpr int kMaxScopeFrames = 120;
// Frames between two status lines (verbose runs).
constexpr int kStatusEvery = 600;
// Buttons of popups the bot does not know, in the order it prefers them.
constexpr const char* kButtonPreference[] = {"reload", "accept", "agree", "claim", "continue",
                                             "ok",     "close",  "later", "cancel", "no"};

// A panel may exist while it or a parent is switched off; both that case and a missing panel give
// null, so callers need one test.
template <class T>
T* Showing(const engine::Ref<T>& instance) {
    T* panel = instance.get();
    return panel && panel->gameObject().activeInHierarchy() ? panel : nullptr;
}

// The unsigned char parameter matters: a plain char may be negative for non-ASCII bytes, and
// std::tolower is undefined for such values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Brings an angle into the range from -180 up to but not including 180. For 190, fmod(370, 360) is
// 10 and the result is -170; for -190, fmod gives -10, which is raised to 350 and ends as 170.
float WrapAngle(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d - 180.0f;
}

// A rough size of a part, so the bot aims at the largest ones first.
float PartSize(const engine::Collider& collider) {
    const engine::ColliderShape s = collider.shape();
    const engine::Vector3 k = collider.transform().lossyScale();
    const float scale = std::abs(k.x * k.y * k.z);
    // The figures are near the volume and serve for sorting alone: 4r³ stands in for a sphere and
    // 3r²h for a capsule. At scale 1 a sphere of radius 0.5 counts 0.5, a unit box 1. The absolute
    // values keep mirrored parts from sorting as negative.
    switch (s.kind) {
        case engine::ColliderShape::Kind::Box:
            return std::abs(s.size.x * s.size.y * s.size.z) * scale;
        case engine::ColliderShape::Kind::Sphere:
            return 4.0f * s.radius * s.radius * s.radius * scale;
        case engine::ColliderShape::Kind::Capsule:
            return 3.0f * s.radius * s.radius * s.height * scale;
    }
    return 0.0f;
}

// The shape's centre is given in the part's own space, so it has to go through the transform; a
// collider set off from its object would otherwise be aimed at in the wrong place.
engine::Vector3 PartCentre(const engine::Collider& collider) {
    return collider.transform().TransformPoint(collider.shape().center);
}

// Null covers a hit without a collider, a hit off the target layer and a target that belongs to no
// character, so comparing the result with a real character is enough for the callers.
const Character* CharacterOf(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.get();
    if (!collider || collider->gameObject().layer() != GameLayer::Target()) return nullptr;
    return collider->gameObject().GetComponentInParent<Character>();
}

bool IsGameplay(int buildIndex) {
    return buildIndex == static_cast<int>(SceneIndex::HuntGameplay) ||
           buildIndex == static_cast<int>(SceneIndex::HideGameplay) ||
           buildIndex == static_cast<int>(SceneIndex::BonusGameplay);
}

}  // namespace

AutoPlayer::AutoPlayer(engine::Engine& engine, int levels) : _engine(engine), _levels(levels) {}

int AutoPlayer::won() const {
    return static_cast<int>(std::count_if(_records.begin(), _records.end(), [](const LevelRecord& r) { return r.won; }));
}

int AutoPlayer::lost() const { return played() - won(); }

int AutoPlayer::bonusPlayed() const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(), [](const LevelRecord& r) { return r.bonus; }));
}

std::string AutoPlayer::FormatLevel(const LevelRecord& r) {
    std::ostringstream out;
    // An empty map name is written as "-", so every key keeps a value; a bonus level 3 begins
    // "level=3 bonus mode=".
    out << "level=" << r.level << (r.bonus ? " bonus" : "") << " mode=" << EnumName(r.mode)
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

// Searched for again on each call until one is found, so callers must accept null while the game
// is still loading.
GameManager* AutoPlayer::Gm() {
    if (!_gm) _gm = _engine.FindObjectOfType<GameManager>(true);
    return _gm.get();
}

// Lifts a held pointer first, so the game is not left with a finger down, and drops the queued
// steps. Once the phase is Done, Tick returns at once. An empty message ends the run without a
// printed line.
void AutoPlayer::Finish(const std::string& message, bool failed) {
    if (_pointerDown) _engine.Subsystem<engine::Input>().QueuePointerUp(_pointer);
    _pointerDown = _aimHeld = false;
    _steps.clear();
    _stopMessage = message;
    _failed = failed;
    _phase = Phase::Done;
    if (!message.empty() && print) print("autoplay: " + message);
}

void AutoPlayer::Tick() {
    if (_phase == Phase::Done) return;
    if (!_steps.empty()) {
        std::function<void()> step = std::move(_steps.front());
        // The step is moved out and popped before it runs, so a step may change the queue without
        // destroying the function being executed.
        _steps.pop_front();
        step();
        return;
    }
    // Counted down after the queue is empty. A tap queued in tick T presses in T+1, releases in
    // T+2, rests for the 20 ticks up to T+22, and the scene is looked at again from T+23.
    if (_idle > 0) {
        --_idle;
        return;
    }
    // A full-screen ad covers the game: a player watches it to the end.
    if (!_ads) _ads = _engine.FindObjectOfType<AdManager>(true);
    if (_ads && _ads->IsWatchingFullscreenAds()) return;
    Observe();
}

void AutoPlayer::Observe() {
    const engine::Scene& scene = _engine.scenes().activeScene();
    // Counts the ticks that reach this point; those spent on queued steps, pauses or ads do not
    // bring the next status line closer.
    if (++_observed % kStatusEvery == 0) LogStatus();
    if (!IsGameplay(scene.buildIndex())) {
        // Before the first level: the consent popup may hold it back.
        if (Gm())
            if (GUIManager* gui = GUIManager::Instance())
                if (UIPanel* top = gui->GetTopPopup()) TapPopup(*top);
        return;
    }
    if (scene.handle() != _sceneHandle) {
        // False means the scene is not ready. The handle is stored after a true result, so an
        // unready scene is asked again on the next observed tick, and a handled one is not set up
        // twice.
        if (!OnLevelScene(scene.buildIndex())) return;
        _sceneHandle = scene.handle();
        if (_phase == Phase::Done) return;
    }
    // The clock also runs through the result phase, because _hasCurrent stays set until the next
    // level's scene is ready. A result screen that leads nowhere therefore ends the run too. The
    // level given up is not added to the records.
    if (_phase != Phase::Done && _hasCurrent &&
        _engine.time().time() - _levelStart > kLevelTimeout)
        Finish("gave up on level " + std::to_string(_current.level) + " after " +
                   std::to_string(static_cast<int>(kLevelTimeout)) + " s of play",
               true);
    switch (_phase) {
        case Phase::Starting: StartingTick(); break;
        case Phase::Playing: PlayingTick(); break;
        case Phase::Result: ResultTick(); break;
        case Phase::WaitLevel:
        case Phase::Done: break;
    }
}

void AutoPlayer::LogStatus() {
    // Indexed by the numeric value of _phase, so the words must stay in the order of the enum and
    // grow with it.
    static constexpr const char* kPhases[] = {"waiting for a level", "starting", "playing", "result", "done"};
    std::string line = "[AutoPlayer] " + std::string(kPhases[static_cast<int>(_phase)]) + " in " +
                       _engine.scenes().activeScene().name();
    if (GUIManager* gui = GUIManager::Instance()) {
        if (UIPanel* screen = gui->GetCurrentScreen()) line += ", screen " + screen->gameObject().name();
        if (UIPanel* top = gui->GetTopPopup()) line += ", popup " + top->gameObject().name();
    }
    if (HuntGameController* round = HuntGameController::Instance.get())
        line += ", " + std::to_string(round->Characters().size()) + " hiders left";
    if (PlayScreen* screen = Showing(PlayScreen::Instance))
        line += ", " + std::to_string(screen->currentBulletCount()) + " bullets";
    if (_aimHeld) line += ", scoped";
    engine::Log::Info(line);
}

bool AutoPlayer::OnLevelScene(int buildIndex) {
    GameManager* gm = Gm();
    if (!gm) return false;
    // A hunt scene is ready once its level is built and the main screen is up.
    if (buildIndex == static_cast<int>(SceneIndex::HuntGameplay) && !gm->isBonusLevel && !Showing(MainScreen::Instance))
        return false;

    // Closes the level before. Its money is read here and not on the result screen, so a reward
    // claimed there is included.
    if (_hasCurrent) {
        _current.moneyAfter = gm->data.user.money;
        _records.push_back(_current);
        _hasCurrent = false;
        if (print) print(FormatLevel(_records.back()));
    }
    // Tested after the record is stored, so the last level counts: with 3 levels asked for, the
    // run ends as the fourth scene becomes ready, without starting it.
    if (played() >= _levels) {
        Finish("", false);
        return true;
    }
    const int level = gm->data.user.level;
    // Bonus levels and other modes end the run without marking it as failed. True is still
    // returned, since the scene has been dealt with.
    if (gm->isBonusLevel || gm->currentGameMode == GameMode::Bonus) {
        Finish("stopped before the bonus level after level " + std::to_string(level) +
                   ": bonus levels are not playable yet",
               false);
        return true;
    }
    if (gm->currentGameMode != GameMode::Hunt) {
        Finish("stopped at level " + std::to_string(level) + ": " + Lower(std::string(EnumName(gm->currentGameMode))) +
                   " levels are not playable yet",
               false);
        return true;
    }

    _current = LevelRecord{};
    _current.level = level;
    _current.bonus = gm->isBonusLevel;
    _current.mode = gm->currentGameMode;
    if (HuntGameController* round = HuntGameController::Instance.get()) _current.map = round->MapName();
    _hasCurrent = true;
    _levelStart = _engine.time().time();
    engine::Log::Info("[AutoPlayer] level " + std::to_string(level) + " on " + _current.map);
    // The aim and the blocked list refer to the former level's characters and colliders, so
    // neither may carry over.
    _aim = {};
    _blocked.clear();
    _phase = Phase::Starting;
    return true;
}

// Popups are dealt with first, because one lying over the start button would make it untappable.
// The phase moves on when the tap is queued; until then the button is tried again on later ticks.
void AutoPlayer::StartingTick() {
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup()) {
            TapPopup(*top);
            return;
        }
    MainScreen* main = Showing(MainScreen::Instance);
    if (main && TapButton(main->startButton.get())) _phase = Phase::Playing;
}

void AutoPlayer::PlayingTick() {
    if (Showing(VictoryScreen::Instance) || Showing(LoseScreen::Instance)) {
        _current.won = Showing(VictoryScreen::Instance) != nullptr;
        // A finger still down from a drag or a held scope must be lifted here, since ResultTick
        // starts with taps of its own.
        if (_pointerDown) Release();
        _phase = Phase::Result;
        return;
    }
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup()) {
            // A drag interrupted by a popup is lifted first and the popup tapped on a later tick.
            // A held scope is left alone: letting go would fire, so the shot and its frame count
            // wait until the popup is gone.
            if (_pointerDown && !_aimHeld) {
                Release();
                return;
            }
            if (!_aimHeld) TapPopup(*top);
            return;
        }
    if (PlayScreen* screen = Showing(PlayScreen::Instance)) AimTick(*screen);
}

void AutoPlayer::ResultTick() {
    // Popups open over the result screens (a map unlocked, a gun reward).
    if (GUIManager* gui = GUIManager::Instance())
        if (UIPanel* top = gui->GetTopPopup())
            if (TapPopup(*top)) return;
    if (VictoryScreen* victory = Showing(VictoryScreen::Instance)) {
        // claimButton is tried when claimAdsButton cannot be tapped. After the claim nothing more
        // is pressed, and the bot waits for the screen to move on.
        if (!victory->isClaimed() && !TapButton(victory->claimAdsButton.get())) TapButton(victory->claimButton.get());
        return;
    }
    if (LoseScreen* lose = Showing(LoseScreen::Instance)) {
        TapButton(lose->retryButton.get());
        return;
    }
    if (UnlockGunScreen* unlock = Showing(UnlockGunScreen::Instance)) {
        if (!TapButton(unlock->claimButton.get())) TapButton(unlock->refuseButton.get());
    }
}

bool AutoPlayer::TapPopup(UIPanel& popup) {
    // Its countdown leads to the interstitial by itself; a player waits for it.
    if (popup.GetId() == UiPanelType::PopupInterAdsNotif) return false;
    std::vector<engine::Button*> buttons;
    for (engine::Button* b : popup.gameObject().GetComponentsInChildren<engine::Button>())
        if (Tappable(b)) buttons.push_back(b);
    if (buttons.empty()) return false;
    // The words form the outer loop, so their order outranks the order of the buttons: with
    // "CloseButton" listed before "ClaimButton", "claim" is tried first and wins. A word may match
    // anywhere in the name. If none matches, the first tappable button is used.
    for (const char* word : kButtonPreference)
        for (engine::Button* b : buttons)
            if (Lower(b->gameObject().name()).find(word) != std::string::npos) return TapButton(b);
    return TapButton(buttons.front());
}

// ---- input ----

bool AutoPlayer::Tappable(const engine::Button* button) const {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    const engine::RectTransform* rect = button->gameObject().GetComponent<engine::RectTransform>();
    const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
    if (!rect || !ui) return false;
    // Only what a finger would reach: the front-most element there is the button or part of it.
    const std::vector<engine::RaycastResult> hits = ui->RaycastAll(rect->worldRect().center());
    if (hits.empty() || !hits.front().gameObject) return false;
    const engine::GameObject& front = *hits.front().gameObject;
    return &front == &button->gameObject() || front.transform().IsChildOf(button->transform());
}

// True says that a tap was queued, not that the game has answered it. Tappable has already made
// sure of the RectTransform that is used below without a check.
bool AutoPlayer::TapButton(const engine::Button* button) {
    if (!Tappable(button)) return false;
    engine::Log::Info("[AutoPlayer] tap " + button->gameObject().name());
    Tap(button->gameObject().GetComponent<engine::RectTransform>()->worldRect().center());
    return true;
}

void AutoPlayer::Tap(engine::Vector2 at) {
    // A drag still held would swallow the tap, so it ends first. Press and release are separate
    // steps because Tick runs one per call, which spreads them over two ticks.
    if (_pointerDown) Release();
    _steps.emplace_back([this, at] { PressAt(at); });
    _steps.emplace_back([this] { Release(); });
    _idle = kAfterTap;
}

void AutoPlayer::PressAt(engine::Vector2 at) {
    _engine.Subsystem<engine::Input>().QueuePointerDown(at);
    _pointer = at;
    _pointerDown = true;
}

// The position is kept because the next drag step is measured from it and the release is queued at
// it.
void AutoPlayer::MoveTo(engine::Vector2 at) {
    _engine.Subsystem<engine::Input>().QueuePointerMove(at);
    _pointer = at;
}

// With the aim button held this is also the trigger, as lifting the finger ends the scope. Callers
// that mean to fire count the shot themselves.
void AutoPlayer::Release() {
    _engine.Subsystem<engine::Input>().QueuePointerUp(_pointer);
    _pointerDown = false;
    _aimHeld = false;
}

// ---- aiming ----

engine::Vector2 AutoPlayer::DragSpot(const PlayScreen& screen) const {
    const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
    const AimTouchPad* pad = screen.touchpad.get();
    const engine::Vector2 size = ui ? ui->screenSize() : engine::Vector2{540.0f, 960.0f};
    // A spot of bare touchpad, away from the aim button and the edges.
    const float spots[][2] = {{0.5f, 0.5f}, {0.3f, 0.45f}, {0.7f, 0.6f}, {0.35f, 0.7f}, {0.5f, 0.3f}, {0.25f, 0.25f}};
    // The spots are fractions of the screen: at 540 by 960 the first is (270, 480), the second
    // (162, 432). Without a pad or UI system nothing can be tested and the first is taken; if
    // every spot fails, the centre is the fallback.
    for (const auto& s : spots) {
        const engine::Vector2 at{size.x * s[0], size.y * s[1]};
        if (!pad || !ui) return at;
        const std::vector<engine::RaycastResult> hits = ui->RaycastAll(at);
        if (hits.empty() || !hits.front().gameObject) continue;
        const engine::GameObject& front = *hits.front().gameObject;
        const engine::GameObject* aim = pad->aimButton.get();
        if (aim && (&front == aim || front.transform().IsChildOf(aim->transform()))) continue;
        if (pad->Contains(at)) return at;
    }
    return {size.x * 0.5f, size.y * 0.5f};
}

// Character and part must both match, so blocking one collider leaves the hider's other parts open
// as targets.
bool AutoPlayer::Blocked(const AimPoint& aim) const {
    return std::any_of(_blocked.begin(), _blocked.end(), [&](const AimPoint& b) {
        return b.character == aim.character.get() && b.part == aim.part.get();
    });
}

bool AutoPlayer::AimDirection(const HunterCameraControl& control, engine::Vector3& direction) const {
    const engine::Collider* part = _aim.part.get();
    // A target that has gone, or a view standing exactly on the part's centre, gives no usable
    // direction; the caller then skips the tick.
    if (!part || !_aim.character) return false;
    direction = (PartCentre(*part) - control.transform().position()).normalized();
    return direction != engine::Vector3::zero();
}

bool AutoPlayer::ChooseAim(HunterCameraControl& control) {
    HuntGameController* round = HuntGameController::Instance.get();
    if (!round) return false;
    const std::vector<engine::Ref<Character>>& alive = round->Characters();
    // The present aim is kept while its character is still in the round and the part is not
    // blocked. This holds the view on one target during a drag and spares the sweeps below.
    if (_aim.character && _aim.part && !Blocked(_aim) &&
        std::find(alive.begin(), alive.end(), _aim.character.get()) != alive.end())
        return true;
    _aim = {};

    const engine::Vector3 from = control.transform().position();
    const engine::Vector3 forward = control.transform().forward();
    // The nearest hider to where the view points first, so the sweeps stay short.
    std::vector<Character*> order;
    for (const engine::Ref<Character>& c : alive)
        if (Character* character = c.get(); character && !character->IsDead()) order.push_back(character);
    std::stable_sort(order.begin(), order.end(), [&](const Character* a, const Character* b) {
        // The dot product of two unit vectors is the cosine of the angle between them: 1 straight
        // ahead, 0 at the side, -1 behind. Sorting from high to low puts the smallest turn first.
        return engine::Vector3::Dot((a->transform().position() - from).normalized(), forward) >
               engine::Vector3::Dot((b->transform().position() - from).normalized(), forward);
    });

    for (Character* character : order) {
        std::vector<engine::Collider*> parts = character->gameObject().GetComponentsInChildren<engine::Collider>();
        std::stable_sort(parts.begin(), parts.end(),
                         [](const engine::Collider* a, const engine::Collider* b) { return PartSize(*a) > PartSize(*b); });
        for (engine::Collider* part : parts) {
            const AimPoint candidate{character, part};
            if (Blocked(candidate)) continue;
            const engine::Vector3 d = (PartCentre(*part) - from).normalized();
            if (d == engine::Vector3::zero()) continue;
            // Looking up is a negative pitch: d.y of 0.5 gives -30 degrees. The clamp keeps a
            // rounding excess over 1 from turning asin into NaN.
            const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
            // The yaw is put on the turn nearest to the present target, so the limits are tested
            // against the angle the drag would reach. With a target of 350 and a direction of 10,
            // the wrapped difference is 20 and the yaw 370.
            const float yaw = control.TargetYRot() +
                              WrapAngle(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg - control.TargetYRot());
            if (pitch < control.MinXRot() || pitch > control.MaxXRot() || yaw < control.MinYRot() ||
                yaw > control.MaxYRot())
                continue;
            engine::RaycastHit hit;
            if (!engine::Physics::SphereCast(_engine, from, Gun::kShotRadius, d, hit)) continue;
            // The sweep has the radius of a shot, so a wall or another hider touched first rules
            // the part out even when a thin line would pass.
            if (CharacterOf(hit) != character) continue;
            _aim = candidate;
            engine::Log::Info("[AutoPlayer] aim at " + character->gameObject().name() + "/" + part->gameObject().name());
            return true;
        }
    }
    return false;
}

// Sweeps from the real camera through the middle of the screen, whereas ChooseAim sweeps from the
// control's transform towards the part. This confirms the choice with the view as it now stands.
bool AutoPlayer::ShotWouldHit(const Character& character) const {
    engine::Camera* cam = engine::Camera::main(_engine);
    if (!cam) return false;
    const engine::Ray ray = cam->ScreenPointToRay(
        engine::Vector2(static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f));
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(_engine, ray, Gun::kShotRadius, hit) && CharacterOf(hit) == &character;
}

bool AutoPlayer::ViewSettled(const HunterCameraControl& control) const {
    // The shown rotation trails its target, so a finished drag does not yet mean a finished turn.
    // Testing the shot earlier would judge a view that is still moving.
    if (std::abs(control.XRotLerp() - control.TargetXRot()) > kSettleTolerance ||
        std::abs(control.YRotLerp() - control.TargetYRot()) > kSettleTolerance)
        return false;
    const engine::Camera* cam = engine::Camera::main(_engine);
    if (!cam) return false;
    const engine::Transform& view = control.transform();
    const engine::Transform& lens = cam->transform();
    // For unit vectors the length of the cross product is the sine of the angle between them; the
    // limit of 2e-5 is about 0.001 degrees. The positions must agree as well, or the sweep would
    // start from a displaced camera.
    return engine::Vector3::Cross(view.forward(), lens.forward()).magnitude() < kCameraTolerance &&
           engine::Vector3::Distance(view.position(), lens.position()) < 1e-3f;
}

// Takes at most one pointer action per tick, through these stages: drag until the target rotation
// fits, lift the finger, wait for the view to settle, press the aim button, then hold and release
// to fire. While the scope is held, the first branch takes over and no new aim is chosen.
void AutoPlayer::AimTick(PlayScreen& screen) {
    HunterCameraControl* control = HunterCameraControl::Instance.get();
    AimTouchPad* pad = screen.touchpad.get();
    if (!control || !pad) return;
    const float speed = control->rotationSpeed * (control->IsAiming() ? HunterCameraControl::kAimSpeedFactor : 1.0f);

    if (_aimHeld) {
        ++_aimFrames;
        const Character* victim = _aim.character.get();
        if (!victim) {
            Release();  // the hider is gone: the shot goes where it goes
            ++_current.shots;
            _idle = 2;
            return;
        }
        const bool onTarget = ViewSettled(*control) && ShotWouldHit(*victim);
        // Even a perfect line waits for frame 3, and one that stays off target is fired at frame
        // 121, provided the control reports that it is aiming.
        if (control->IsAiming() && _aimFrames >= kMinScopeFrames && (onTarget || _aimFrames > kMaxScopeFrames)) {
            // Blocking the part that would not line up makes the next choice fall on something
            // else.
            if (!onTarget) _blocked.push_back(_aim);
            Release();
            ++_current.shots;
            _aim = {};
            _idle = 2;
        }
        return;
    }

    const engine::GameObject* aimButton = pad->aimButton.get();
    const bool ready = screen.currentBulletCount() > 0 && control->canControl && pad->allowAim && aimButton &&
                       aimButton->activeInHierarchy() && !control->IsAiming();
    // Out of bullets, locked control, a hidden aim button or a scope not yet closed all mean
    // waiting, with no finger left on the pad.
    if (!ready) {
        if (_pointerDown) Release();
        return;
    }
    if (!ChooseAim(*control)) {
        if (_pointerDown) Release();
        // Every part may have been blocked by now, so the list is emptied and, after a pause of 30
        // ticks, all of them can be tried again.
        _blocked.clear();
        _idle = 30;
        return;
    }
    engine::Vector3 d;
    if (!AimDirection(*control, d)) return;
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    // Wrapping makes the drag take the short way round: from 350 to 10 degrees is +20, not -340.
    // Pitch needs none, as asin stays within -90 to 90.
    const float yawError = WrapAngle(std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg - control->TargetYRot());
    const float pitchError = pitch - control->TargetXRot();

    if (std::abs(yawError) > kAimTolerance || std::abs(pitchError) > kAimTolerance) {
        // The finger goes down on one tick and moves from the next, so the move has a press to
        // start from.
        if (!_pointerDown) {
            PressAt(DragSpot(screen));
            return;
        }
        // Right turns the view right; up lowers the pitch angle.
        const float perDegree = HunterCameraControl::kPixelsPerDegree / speed;
        // If a degree took 10 pixels, a yaw error of 20 would ask for 200 and be cut to 120. The
        // error is worked out afresh on each tick, so later moves cover the rest.
        const engine::Vector2 move{std::clamp(yawError * perDegree, -kMaxDragStep, kMaxDragStep),
                                   std::clamp(-pitchError * perDegree, -kMaxDragStep, kMaxDragStep)};
        const engine::UISystem* ui = _engine.FindSubsystem<engine::UISystem>();
        const engine::Vector2 size = ui ? ui->screenSize() : engine::Vector2{540.0f, 960.0f};
        const engine::Vector2 next = _pointer + move;
        if (next.x < kEdgeMargin || next.y < kEdgeMargin || next.x > size.x - kEdgeMargin ||
            next.y > size.y - kEdgeMargin) {
            Release();  // lift the finger and start the drag again from the middle
            return;
        }
        MoveTo(next);
        return;
    }
    // The drag has to end before the aim button can be pressed, because the bot has a single
    // pointer.
    if (_pointerDown) {
        Release();
        return;
    }
    if (!ViewSettled(*control)) return;
    const Character* victim = _aim.character.get();
    // The part passed the sweep in ChooseAim but fails from the settled camera, so it is blocked
    // and another is picked on a later tick.
    if (!victim || !ShotWouldHit(*victim)) {
        _blocked.push_back(_aim);
        _aim = {};
        return;
    }
    const engine::RectTransform* rect = aimButton->GetComponent<engine::RectTransform>();
    if (!rect) return;
    PressAt(rect->worldRect().center());
    // The pointer stays down from here; the held branch at the top counts the frames from 0 and
    // releases it.
    _aimHeld = true;
    _aimFrames = 0;
}

}  // namespace game
