/*
 * Registers the game's five scenes by build index, fills the service hooks the caller left empty,
 * and builds the logo and Splash scenes object by object. Boot registers first and then loads the
 * logo scene; the three gameplay indices go to builders of their own. The hooks are kept in
 * GameEnvironment::services and find the object they act on when they are called, so they can be
 * set long before BuildSplash creates those objects. BuildSplash also leaves the loaded content in
 * GameEnvironment::content, where a later build finds it again.
 */
#include "game/flow/GameScenes.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "game/bonus/BonusGameController.h"
#include "game/bonus/BonusScene.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/LogoSceneController.h"
#include "game/core/SceneIndex.h"
#include "game/cosmetics/CosmeticsPanels.h"
#include "game/data/ConfigManager.h"
#include "game/data/GameContent.h"
#include "game/flow/RewardsFlow.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePanels.h"
#include "game/hide/HideScene.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/HuntPanels.h"
#include "game/hunt/HuntScene.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupPanels.h"
#include "game/progression/ProgressionPanels.h"
#include "game/services/GadsmeController.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/LoadingManager.h"
#include "game/ui/SoundClipLibrary.h"

namespace game {

namespace {

// Relative to GameEnvironment::contentDir; BuildSplash joins the two.
constexpr const char* kSoundsFile = "audio/sounds.json";

// Gives the logo scene and BuildGameplay a camera under the same tag, so a search by
// kMainCameraTag works in either.
void AddCamera(engine::Engine& engine) {
    engine::GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.set_tag(GameScenes::kMainCameraTag);
    cam.AddComponent<engine::Camera>();
}

// Turns a failed load into a logged error and default-constructed content, so BuildSplash has
// something to hand to ConfigManager in either case. Only exceptions derived from std::exception
// are caught; others pass through to the caller.
GameContent ContentFor(const GameEnvironment& env) {
    try {
        return GameContent::Load(env.contentDir);
    } catch (const std::exception& e) {
        // The app checks the content before the first scene; this is a test or a tool.
        engine::Log::Error(std::string("[GameScenes] configuration not loaded: ") + e.what());
        return GameContent{};
    }
}

}  // namespace

// Stores builder functions under the integer value of SceneIndex, so a scene has to be loaded with
// that same value. The hooks further down are each filled only when empty, which is why a test or
// tool must set its own before this call.
void GameScenes::RegisterAll(engine::Engine& engine) {
    engine::SceneManager& scenes = engine.scenes();
    scenes.Register(static_cast<int>(SceneIndex::Logo), "Logo", &GameScenes::BuildLogo);
    scenes.Register(static_cast<int>(SceneIndex::Splash), "Splash", &GameScenes::BuildSplash);
    scenes.Register(static_cast<int>(SceneIndex::HuntGameplay), "HuntGameplay", &HuntScene::Build);
    scenes.Register(static_cast<int>(SceneIndex::HideGameplay), "HideGameplay", &HideScene::Build);
    scenes.Register(static_cast<int>(SceneIndex::BonusGameplay), "BonusGameplay", &BonusScene::Build);

    // LoadLevel's initialiser: the round controller of the scene just loaded.
    // Whoever runs the game may have put its own hook here first.
    GameEnvironment::Services& services = engine.Subsystem<GameEnvironment>().services;
    // The hooks live in this engine's environment, so the engine outlives them.
    engine::Engine* const owner = &engine;
    // The search runs on each call because the GUIManager does not exist yet when RegisterAll runs
    // from Boot. With none in the scene the call does nothing.
    if (!services.initPanels)
        services.initPanels = [owner] {
            if (GUIManager* gui = owner->FindObjectOfType<GUIManager>(true)) gui->Init();
        };
    // False means that there was no loading manager: no load has started and onComplete is dropped
    // without being called, so the caller must carry on by itself. True says only that the request
    // was handed over.
    if (!services.loadSceneWithOverlay)
        services.loadSceneWithOverlay = [owner](SceneIndex scene, std::function<void()> onComplete) {
            LoadingManager* loading = owner->FindObjectOfType<LoadingManager>(true);
            if (!loading) return false;
            loading->LoadScene(scene, std::move(onComplete), false);
            return true;
        };
    // Before BuildSplash has made the audio player there is no instance, and a request for music
    // is dropped, not kept for later.
    if (!services.playMusic)
        services.playMusic = [](const char* track, float volume, float fadeSeconds) {
            if (AudioAssistant* audio = AudioAssistant::Instance()) audio->PlayMusic(track, volume, fadeSeconds);
        };
    if (!services.tellSaveFailed)
        services.tellSaveFailed = [](const std::string& cause) {
            // The cause arrives as plain text, so the full disk is recognised by its wording.
            // "write failed: the disk is full" picks the first message, while "Disk full" picks
            // the general one, because the match is exact and case-sensitive. Whoever rewords the
            // cause must change this string too.
            const bool full = cause.find("the disk is full") != std::string::npos;
            PopupNotification::Show(full ? "Your progress could not be saved: the disk is full. Free some space and "
                                           "the game saves again."
                                         : "Your progress could not be saved. The game keeps trying.",
                                    6.0f);
        };
    // The mode alone decides which controller starts, and only the bonus round is given part of
    // the plan. A controller that is not there is skipped silently, so the scene for the mode has
    // to be built before this is called.
    if (!services.initRoundController)
        services.initRoundController = [](GameMode mode, const MapConfigGroup& plan) {
            switch (mode) {
                case GameMode::Hunt:
                    if (HuntGameController* round = HuntGameController::Instance.get()) round->Init();
                    break;
                case GameMode::Hide:
                    if (HideGameController* round = HideGameController::Instance.get()) round->Init();
                    break;
                case GameMode::Bonus:
                    if (BonusGameController* round = BonusGameController::Instance.get())
                        round->Init(plan.bonusLevelConfig);
                    break;
            }
        };
}

// The order matters: LoadScene can only find the logo scene once it is registered, and the hooks
// are then in place before any scene is built.
void GameScenes::Boot(engine::Engine& engine) {
    RegisterAll(engine);
    engine.scenes().LoadScene(static_cast<int>(SceneIndex::Logo));
}

void GameScenes::BuildLogo(engine::Engine& engine, engine::Scene& /*scene*/) {
    AddCamera(engine);
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine, "LogoCanvas");
    engine::Transform& root = canvas.transform();
    engine::Image& page = engine::UIBuilder::CreateImage(root, "Page", {}, engine::Color::white());
    engine::UIBuilder::Stretch(*page.rectTransform());
    engine::Text& title = engine::UIBuilder::CreateText(root, "Logo", GameEnvironment::GameName(), 96);
    title.rectTransform()->set_sizeDelta({900, 200});
    title.set_alignment(engine::TextAnchor::MiddleCenter);
    // Made after the page and the title because the black image has to cover both; the controller
    // below is given it to fade.
    engine::Image& fade = engine::UIBuilder::CreateImage(root, "Fade", {}, engine::Color::black());
    engine::UIBuilder::Stretch(*fade.rectTransform());

    // The image is assigned once AddComponent has returned, so code that runs while the component
    // is being added does not see it yet. The controller only borrows the pointer; the image
    // belongs to the canvas built above.
    engine::GameObject& controller = engine.CreateGameObject("LogoSceneController");
    controller.AddComponent<LogoSceneController>().fadeImage = &fade;
}

void GameScenes::BuildSplash(engine::Engine& engine, engine::Scene& /*scene*/) {
    GameEnvironment& env = engine.Subsystem<GameEnvironment>();

    engine.CreateGameObject("EventGlobalManager").AddComponent<EventGlobalManager>();
    // Loaded once per run; the game manager takes its game settings from here too.
    if (!env.content) env.content = std::make_shared<const GameContent>(ContentFor(env));
    // The step above fills env.content when it is empty, so the dereference always has an object.
    // The shared pointer stays in the environment and keeps the content alive after this scene.
    engine.CreateGameObject("ConfigManager").AddComponent<ConfigManager>().Set(*env.content);
    GUIManager& gui = engine.CreateGameObject("GUIManager").AddComponent<GUIManager>();
    // The registrations all go to the one GUIManager, so it has to exist first.
    // RewardsFlow::Install does more than register: it also adds its own component to the
    // manager's object.
    RegisterPopupPanels(gui);
    RegisterCosmeticsPanels(gui);
    RegisterProgressionPanels(gui);
    RegisterHuntPanels(gui);
    RegisterHidePanels(gui);
    RewardsFlow::Install(gui);
    // From here on the loadSceneWithOverlay hook finds a loading manager and no longer answers
    // false.
    engine.CreateGameObject("LoadingManager").AddComponent<LoadingManager>();

    engine::GameObject& audioObject = engine.CreateGameObject("AudioAssistant");
    AudioAssistant& audio = audioObject.AddComponent<AudioAssistant>();
    // The audio player is a plain component: its object is kept here.
    engine.DontDestroyOnLoad(audioObject);
    const std::filesystem::path sounds = env.contentDir / kSoundsFile;
    // The empty test has to come first. An empty contentDir joined with kSoundsFile gives the
    // relative path "audio/sounds.json", which would be looked up in the working directory.
    // Without a directory or a file the game simply starts with no clips and logs nothing.
    if (!env.contentDir.empty() && std::filesystem::exists(sounds)) {
        try {
            // Without a sound device nothing is heard, so nothing is synthesised; with one, the
            // clips are made on a worker from now on, never on the frame that plays them.
            const bool heard = engine.Subsystem<engine::AudioSystem>().backendName() != "null";
            audio.SetClips(SoundClipLibrary::Load(
                sounds, heard ? SoundClipLibrary::Synthesis::InBackground : SoundClipLibrary::Synthesis::LengthOnly));
        } catch (const std::exception& e) {
            // A bad sound file costs only the sound: the error is logged, the audio player stays
            // without these clips, and the objects below, the game manager among them, are still
            // created.
            engine::Log::Error(std::string("[GameScenes] sounds not loaded: ") + e.what());
        }
    }

    // No 3D scene yet: the gameplay camera is handed over when the first level starts.
    engine.CreateGameObject("GadsmeController").AddComponent<GadsmeController>();
    engine.CreateGameObject("GameManager").AddComponent<GameManager>();
}

void GameScenes::BuildGameplay(engine::Engine& engine, engine::Scene& /*scene*/) { AddCamera(engine); }

}  // namespace game
