/*
 * Runs a scene load as a coroutine between two hub events. LoadScene stores the action, dispatches
 * the start event and starts the routine; the routine loads with activation held back, moves the
 * overlay's bar each frame, then dispatches the finish event and runs the action.
 */
#include "game/ui/LoadingManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/NextFrame.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameFlowLink.h"
#include "game/core/Yielders.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"

namespace game {

void LoadingManager::LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction) {
    if (action || overrideNullAction) SetSceneAction(type, std::move(action));
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnStartLoadScene.Dispatch();
    StartCoroutine(LoadSceneRoutine(type));
}

void LoadingManager::SetSceneAction(SceneIndex scene, std::function<void()> action) {
    _sceneLoadedSpecialAction.insert_or_assign(scene, std::move(action));
}

bool LoadingManager::HasSceneAction(SceneIndex scene) const {
    // An entry holding an empty function, as overrideNullAction can leave, counts as no action.
    auto it = _sceneLoadedSpecialAction.find(scene);
    return it != _sceneLoadedSpecialAction.end() && it->second;
}

UILoading* LoadingManager::Overlay() const {
    GUIManager* gui = GUIManager::Instance();
    return gui ? gui->loadingUi.get() : nullptr;
}

engine::Routine LoadingManager::LoadSceneRoutine(SceneIndex type) {
    co_await Yielders::Get(kStartDelay);
    std::shared_ptr<engine::AsyncOperation> op = engine().scenes().LoadSceneAsync(static_cast<int>(type));
    if (!op) co_return;  // not a scene of the build; the scene manager said so
    op->set_allowSceneActivation(false);

    const GameEnvironment* env = engine().FindSubsystem<GameEnvironment>();
    const bool skipWaits = env && env->skipWaits;
    float elapsed = 0.0f;
    while (!op->isDone()) {
        if (UILoading* overlay = Overlay()) overlay->Progress(op->progress(), kBarSpeed);
        const GameFlowLink* link = GameFlowLink::Find(engine());
        const bool openingAdPhase = !skipWaits && link && !link->ShowedFirstOpenAd() && link->EnableAds();
        // Outside the ad phase, 999 lets progress alone decide. Inside it, loading time counts
        // towards the wait: a scene ready after 4 s is held about 2 s more, one ready after 7 s
        // not at all. The phase is read every frame, so its end also ends the wait.
        elapsed = openingAdPhase ? elapsed + engine().time().deltaTime() : 999.0f;
        if (op->progress() >= kActivationProgress && elapsed > kOpeningAdWait) op->set_allowSceneActivation(true);
        co_await engine::NextFrame();
    }

    // Memory of the old scene went with its objects: nothing left to collect.
    if (UILoading* overlay = Overlay()) overlay->Progress(1.0f, kFinishBarSpeed);
    co_await Yielders::Get(kFinishWait);

    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnFinishLoadScene.Dispatch();
    // Looked up only now, so an action registered during the load or by a finish listener is the
    // one that runs.
    auto it = _sceneLoadedSpecialAction.find(type);
    if (it != _sceneLoadedSpecialAction.end() && it->second) {
        // A copy: the action may register a new one for this scene.
        const std::function<void()> action = it->second;
        action();
    }
}

}  // namespace game
