#pragma once

#include <functional>
#include <map>

#include "engine/routine/Routine.h"
#include "game/core/SceneIndex.h"
#include "game/core/Singleton.h"

namespace game {

class UILoading;

// Loads the gameplay scenes behind the loading overlay. Persistent, in the
// Splash scene.
//
// On a cold start the first level may wait for the opening app-open ad: while
// advertisements are on and the opening-ad phase is not over, activation waits
// up to kOpeningAdWait seconds of loading. Both conditions come from the
// GameFlowLink of the engine (enableAds, showedFirstOpenAd); with no link, no
// app-open ad manager behind it, or GameEnvironment::skipWaits, nothing waits.
class LoadingManager : public Singleton<LoadingManager> {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kBarSpeed = 0.15f;
    static constexpr float kFinishBarSpeed = 2.0f;
    static constexpr float kFinishWait = 0.5f;
    static constexpr float kOpeningAdWait = 6.0f;
    static constexpr float kActivationProgress = 0.9f;

    // Shows the overlay (OnStartLoadScene), loads scene `type`, hides the
    // overlay (OnFinishLoadScene) and then runs the action registered for the
    // scene. `action` (or, with `overrideNullAction`, the absence of one)
    // replaces the registered action first.
    void LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction);
    // Sets (adds or replaces) the action run after `scene` has loaded; it
    // stays registered for later loads of the scene.
    void SetSceneAction(SceneIndex scene, std::function<void()> action);
    bool HasSceneAction(SceneIndex scene) const;

private:
    engine::Routine LoadSceneRoutine(SceneIndex type);
    UILoading* Overlay() const;

    std::map<SceneIndex, std::function<void()>> _sceneLoadedSpecialAction;
};

}  // namespace game
