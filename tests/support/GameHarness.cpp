/*
 * Runs the whole game inside a test: it boots the engine, sdk and game as the app's start does,
 * then plays by stepping frames and queuing pointer input. UI objects are found by name path and
 * clicked through the real raycast, so a covered button cannot be pressed. State is read in two
 * ways, from the live objects and from the files in the data folder. A fixed clock and a seed keep
 * runs repeatable. `Quit` ends the run once, and after that no more frames are stepped.
 */
#include "tests/support/GameHarness.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/stb/PngFile.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameFlowLink.h"
#include "game/core/GameManager.h"
#include "game/data/Database.h"
#include "game/data/GameContent.h"
#include "game/flow/GameBoot.h"
#include "game/flow/GameScenes.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"
#include "sdk/Sdk.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/core/EventLog.h"
#include "sdk/notifications/LocalNotifications.h"

namespace test_support {

namespace {

std::filesystem::path SourceContentDir() {
#ifdef HIDEHUNT_SOURCE_DIR
    return std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";
#else
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content";
#endif
}

// The source tree's content, read once per program: every launch reads the same.
std::shared_ptr<const game::GameContent> ContentOf(const std::filesystem::path& dir) {
    // Another folder is loaded anew on each call, since a test may have changed its files. The
    // comparison is by path text, so the same folder spelled differently also takes this way.
    if (dir != SourceContentDir()) return std::make_shared<const game::GameContent>(game::GameContent::Load(dir));
    // Initialised on first use and shared from then on. That works because this line is reached
    // with one value of `dir` only, and the content is const.
    static const std::shared_ptr<const game::GameContent> shared =
        std::make_shared<const game::GameContent>(game::GameContent::Load(dir));
    return shared;
}

// Noon local time in a zone at UTC+2, which is 10:00 UTC.
std::shared_ptr<engine::FixedClock> DefaultClock() {
    return std::make_shared<engine::FixedClock>(
        engine::FixedClock::AtLocal(engine::DateTime(2025, 6, 1, 12, 0, 0, 0, engine::DateTimeKind::Local), 2 * 3600));
}

// A file that cannot be opened gives an empty list, the same as an empty file.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The returned pointer refers to text inside `object` and lasts no longer than it. Null covers
// both a missing key and a value that is not a string.
const std::string* StringField(const engine::JsonValue& object, std::string_view key) {
    const engine::JsonValue* v = object.Find(key);
    return v && v->isString() ? &v->AsString() : nullptr;
}

// "Popup/Row/Button" -> its names; empty parts are dropped.
std::vector<std::string_view> PathNames(std::string_view path) {
    // The parts are views into `path`, so the caller's text must outlive the list.
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) names.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return names;
}

// A copy made from a template carries the template's name and "(Clone)".
bool NameMatches(std::string_view objectName, std::string_view wanted) {
    constexpr std::string_view kClone = "(Clone)";
    if (objectName == wanted) return true;
    // The length test allows nothing between the name and the suffix: Row matches Row(Clone), 3 +
    // 7 characters, but not Row2(Clone).
    return objectName.size() == wanted.size() + kClone.size() && objectName.starts_with(wanted) &&
           objectName.ends_with(kClone);
}

// The root is tested separately, so it counts as part of its own subtree.
bool InSubtree(const engine::GameObject& node, const engine::GameObject& root) {
    return &node == &root || node.transform().IsChildOf(root.transform());
}

}  // namespace

// `clock_` is set from `options_`, not from the parameter that has been moved from. Members are
// initialised in the order of their declaration, so `options_` has to stay declared before
// `clock_`.
GameHarness::GameHarness(HarnessOptions options)
    : options_(std::move(options)), clock_(options_.clock ? options_.clock : DefaultClock()) {
    // Checked before the engine exists, so a harness without a folder of its own never starts the
    // game.
    if (options_.dataDir.empty()) throw std::invalid_argument("GameHarness needs a data folder");
    if (options_.contentDir.empty()) options_.contentDir = SourceContentDir();
    engine::EngineOptions eo;
    eo.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(eo);
    Boot();
}

// The members are still alive in the destructor's body, so a test that did not quit still gets the
// full quit sequence before the engine is destroyed.
GameHarness::~GameHarness() {
    if (!quit_) Quit();
}

sdk::Sdk& GameHarness::sdk() { return engine_->Subsystem<sdk::Sdk>(); }

game::GameEnvironment& GameHarness::env() { return engine_->Subsystem<game::GameEnvironment>(); }

// What the app's start does, with the services scripted by the options.
void GameHarness::Boot() {
    engine::Engine& e = *engine_;
    // Settings given by the test are taken as they are and no file is read for them. Otherwise
    // they come from the content and data folders, as in the settings tests.
    sdk::SdkSettings settings =
        options_.sdkSettings ? *options_.sdkSettings : sdk::SdkSettings::Load(options_.contentDir, options_.dataDir);
    // Added after the overrides already present in the settings, which stay in the list.
    for (const auto& value : options_.remoteValues) settings.remoteConfig.overrides.push_back(value);

    game::GameBootOptions boot;
    boot.dataDir = options_.dataDir;
    boot.contentDir = options_.contentDir;
    boot.content = ContentOf(options_.contentDir);
    boot.clock = clock_;
    boot.skipWaits = options_.skipWaits;
    boot.offline = options_.offline;
    boot.adsFill = options_.adsFill;
    boot.adsOff = options_.adsOff;
    boot.sdkSettings = std::move(settings);
    // The services have to be prepared before the first scene boots, because its objects start
    // using them.
    game::GameBoot::Prepare(e, std::move(boot));

    e.Subsystem<engine::RenderSystem>().set_renderingEnabled(options_.render);
    // The hook runs between the two: services are in place, but no scene has been booted, so a
    // test can still change what the first scene will find.
    if (options_.beforeBoot) options_.beforeBoot(e);
    game::GameScenes::Boot(e);
}

// ---- time ----

void GameHarness::AfterFrame() {
    // The analytics check's continuation finishes within the frame that started it.
    sdk().localAnalytics().JoinWorkers();
}

// `quit_` is tested before each frame, which makes stepping after Quit do nothing.
void GameHarness::Step(int frames) {
    for (int i = 0; i < frames && !quit_; ++i) {
        engine_->Step(kFrame);
        AfterFrame();
    }
}

// Rounds up to whole frames, but first takes off a thousandth of a frame to absorb float error. A
// quotient of 60.0004 gives 60 frames and not 61, while 60.5 still gives 61.
void GameHarness::StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f))); }

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame and one met by the final frame still counts.
bool GameHarness::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const int most = static_cast<int>(std::ceil(maxSeconds / kFrame));
    for (int i = 0; i < most; ++i) {
        if (done()) return true;
        if (quit_) return false;
        Step();
    }
    return done();
}

game::SceneIndex GameHarness::activeScene() {
    return static_cast<game::SceneIndex>(engine_->scenes().activeScene().buildIndex());
}

// ---- pointer ----

void GameHarness::Press(engine::Vector2 point) {
    // The event waits in the queue until a frame runs. Press and Release each step one, so a click
    // spans two frames and the game sees down and up separately.
    engine_->Subsystem<engine::Input>().QueuePointerDown(point);
    Step();
}

void GameHarness::Release(engine::Vector2 point) {
    engine_->Subsystem<engine::Input>().QueuePointerUp(point);
    Step();
}

void GameHarness::Click(engine::Vector2 point) {
    Press(point);
    Release(point);
}

void GameHarness::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
    engine::Input& input = engine_->Subsystem<engine::Input>();
    Press(from);
    // At least one move is made, whatever the caller passes.
    const int steps = frames < 1 ? 1 : frames;
    for (int i = 1; i <= steps; ++i) {
        // `t` runs from 1/steps to exactly 1. Dragging x from 0 to 100 in 4 frames moves to 25,
        // 50, 75 and 100, so the pointer is at the target before the release. With press and
        // release the whole drag takes steps + 2 frames.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input.QueuePointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        Step();
    }
    Release(to);
}

// Returns the matches in the engine's object order. Inactive objects and those without a
// RectTransform are left out.
std::vector<engine::GameObject*> GameHarness::FindUi(std::string_view path) {
    const std::vector<std::string_view> names = PathNames(path);
    std::vector<engine::GameObject*> found;
    if (names.empty()) return found;
    for (const auto& object : engine_->objects()) {
        if (!NameMatches(object->name(), names.back()) || !object->activeInHierarchy() ||
            !object->GetComponent<engine::RectTransform>())
            continue;
        // The earlier names, nearest last, among the ancestors in order.
        std::size_t want = names.size() - 1;
        // Walks up from the object and ticks off the earlier names from the last to the first.
        // Ancestors that do not match are skipped, so Popup/Button also finds Popup > Row >
        // Button. The path matches once no name is left to find.
        for (const engine::Transform* up = object->transform().parent(); up && want > 0; up = up->parent())
            if (NameMatches(up->gameObject().name(), names[want - 1])) --want;
        if (want == 0) found.push_back(object.get());
    }
    return found;
}

std::optional<engine::Vector2> GameHarness::ScreenPointOf(std::string_view path) {
    // Several objects may match. The first one that can really be hit wins, so a covered copy does
    // not hide a reachable one.
    for (engine::GameObject* object : FindUi(path))
        if (std::optional<engine::Vector2> centre = ScreenPointOf(*object)) return centre;
    return std::nullopt;
}

std::optional<engine::Vector2> GameHarness::ScreenPointOf(engine::GameObject& object) {
    engine::UISystem& ui = engine_->Subsystem<engine::UISystem>();
    // Layout is brought up to date first, or the corners could be those from before the latest
    // change.
    ui.UpdateLayout();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !object.activeInHierarchy()) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their mean is the centre: (100, 50) and (300,
    // 90) give (200, 70).
    const engine::Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    const std::vector<engine::RaycastResult> hits = ui.RaycastAll(centre);
    // The first hit must be the object or something inside it, such as a button's label. When
    // something else is hit first, there is no point to return and the click overloads report
    // false.
    if (!hits.empty() && hits.front().gameObject && InSubtree(*hits.front().gameObject.get(), object)) return centre;
    return std::nullopt;
}

bool GameHarness::Click(engine::GameObject& object) {
    const std::optional<engine::Vector2> point = ScreenPointOf(object);
    // False means that no input was queued and no frame was run.
    if (!point) return false;
    Click(*point);
    return true;
}

bool GameHarness::Click(std::string_view path) {
    const std::optional<engine::Vector2> point = ScreenPointOf(path);
    if (!point) return false;
    Click(*point);
    return true;
}

// ---- panels ----

std::vector<game::UiPanelType> GameHarness::ShowingPanels() {
    std::vector<game::UiPanelType> out;
    game::GUIManager* gui = engine_->FindObjectOfType<game::GUIManager>(true);
    if (!gui) return out;
    // Tolerates null, so a missing current screen simply adds nothing. A panel that is listed but
    // inactive is left out as well.
    auto add = [&out](game::UIPanel* panel) {
        if (panel && panel->gameObject().activeInHierarchy()) out.push_back(panel->GetId());
    };
    // The order of the result is the screen first, then popups, then notifications.
    add(gui->GetCurrentScreen());
    for (game::UIPanel* p : gui->showingPopups()) add(p);
    for (game::UIPanel* p : gui->showingNotifications()) add(p);
    return out;
}

bool GameHarness::IsShowing(game::UiPanelType type) {
    for (game::UiPanelType t : ShowingPanels())
        if (t == type) return true;
    return false;
}

game::UIPanel* GameHarness::TopPopup() {
    game::GUIManager* gui = engine_->FindObjectOfType<game::GUIManager>(true);
    return gui ? gui->GetTopPopup() : nullptr;
}

bool GameHarness::LoadingShown() {
    game::GUIManager* gui = engine_->FindObjectOfType<game::GUIManager>(true);
    const game::UILoading* overlay = gui ? gui->loadingUi.get() : nullptr;
    return overlay && overlay->gameObject().activeInHierarchy();
}

bool GameHarness::AdsOutOfTheWay() {
    const game::GameFlowLink* link = game::GameFlowLink::Find(*engine_);
    // Without a link there is no first open ad to wait for, so only the sdk's full screen ad can
    // be in the way.
    return (!link || link->ShowedFirstOpenAd()) && !sdk().fullScreenAdUp();
}

// ---- game state ----

game::GameManager* GameHarness::gm() { return engine_->FindObjectOfType<game::GameManager>(true); }

std::optional<int> GameHarness::Money() {
    const game::GameManager* manager = gm();
    // Empty when there is no manager, which keeps that case apart from a balance of 0.
    return manager ? std::optional<int>(manager->data.user.money) : std::nullopt;
}

std::optional<game::GameData> GameHarness::SavedRecord() const {
    // Opens a store of its own on the data folder, so the result is what has been saved there and
    // not what the running game holds in memory.
    engine::PlayerPrefs store(options_.dataDir);
    return game::Database::LoadData(store, *clock_);
}

std::string GameHarness::SavedRecordJson() const {
    engine::PlayerPrefs store(options_.dataDir);
    return store.GetString(game::Database::dataKey);
}

std::vector<engine::JsonValue> GameHarness::AnalyticsLog() const {
    std::vector<engine::JsonValue> out;
    // The event log holds one JSON document per line, so each line is parsed by itself.
    for (const std::string& line : FileLines(options_.dataDir / sdk::EventLog::kFileName))
        out.push_back(engine::JsonValue::Parse(line));
    return out;
}

std::vector<std::string> GameHarness::AnalyticsEvents() const {
    std::vector<std::string> names;
    for (const engine::JsonValue& line : AnalyticsLog()) {
        const std::string* service = StringField(line, "service");
        const std::string* type = StringField(line, "type");
        const std::string* name = StringField(line, "name");
        // The log carries entries of other services and types too. A line missing one of the three
        // fields is skipped.
        if (service && *service == "analytics" && type && *type == "event" && name) names.push_back(*name);
    }
    return names;
}

std::vector<GameHarness::SavedNotification> GameHarness::SavedNotifications() const {
    std::vector<SavedNotification> out;
    std::ifstream in(options_.dataDir / sdk::LocalNotifications::kFileName, std::ios::binary);
    // No file yet means no notifications, not a failure.
    if (!in) return out;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const engine::JsonValue root = engine::JsonValue::Parse(text);
    const engine::JsonValue* list = root.Find("notifications");
    if (!list || !list->isArray()) return out;
    for (const engine::JsonValue& n : list->AsArray()) {
        SavedNotification s;
        // Fields are read one by one, and a missing or mistyped one leaves the default of
        // SavedNotification, so an incomplete entry is still listed.
        if (const engine::JsonValue* id = n.Find("id"); id && id->isInteger()) s.id = static_cast<int>(id->AsInt64());
        if (const std::string* v = StringField(n, "channel")) s.channel = *v;
        if (const std::string* v = StringField(n, "text")) s.text = *v;
        // The text is read with the harness's clock and turned into UTC: local noon becomes 10:00
        // under the default clock. Text that does not parse leaves `fireTime` as it was.
        if (const std::string* v = StringField(n, "fireTime"))
            if (const auto t = engine::DateTimeFormat::Parse(*v, *clock_)) s.fireTime = clock_->ToUniversalTime(*t);
        if (const engine::JsonValue* d = n.Find("delivered"); d && d->isBool()) s.delivered = d->AsBool();
        out.push_back(std::move(s));
    }
    return out;
}

// ---- pictures ----

bool GameHarness::Screenshot(const std::filesystem::path& png, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!engine_->Subsystem<engine::RenderSystem>().backend().ReadPixels(rgba, width, height)) {
        error = "the render backend has no frame to read";
        return false;
    }
    // An error in creating the folder goes to `ec` and does not throw; the return value and
    // `error` come from the write itself.
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    return engine::PngFile::Write(png.string(), rgba, width, height, error);
}

// ---- leaving ----

void GameHarness::SetPaused(bool paused) { engine_->application().SetPaused(paused); }

void GameHarness::SetFocused(bool focused) { engine_->application().SetFocused(focused); }

void GameHarness::Quit() {
    if (quit_) return;
    // The quit notice goes first, then the analytics workers are joined, so whatever they still do
    // is finished on return. `quit_` is set last, and a second call, such as the destructor's,
    // does nothing.
    engine_->application().NotifyQuit();
    AfterFrame();
    quit_ = true;
}

}  // namespace test_support
