#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "game/core/Singleton.h"
#include "game/data/QoGameSetting.h"
#include "sdk/analytics/AnalyticsTypes.h"

namespace game {

// Brings up the measurement services at start: the analytics dependency check (its
// continuation runs on a worker thread), messaging and the attribution SDK. Remote
// configuration starts once the check has succeeded.
class GameServices : public Singleton<GameServices> {
public:
    // Copied from GameManager at Init when there is one; otherwise as set.
    QoGameSetting gameSetting;
    // The latest messaging token.
    std::string firebaseMesssageToken;

    // `startAttribution` false: the attribution tracker waits for StartAttribution (a
    // first run's consent answer).
    void Init(bool startAttribution = true);
    // Starts the attribution tracker and its ad-revenue reports; once per run.
    void StartAttribution();

    // The dependency check succeeded and the default app is visible on this thread.
    bool FirebaseInited() const;
    std::shared_ptr<const sdk::PlatformApp> firebaseApp() const;

private:
    bool _attributionStarted = false;
    // Written by the worker thread, read on the main thread; shared so a late worker
    // never writes into a destroyed manager.
    struct Ready {
        std::atomic<bool> firebaseInited{false};
        std::atomic<std::shared_ptr<const sdk::PlatformApp>> app;
    };
    std::shared_ptr<Ready> _ready = std::make_shared<Ready>();
};

}  // namespace game
