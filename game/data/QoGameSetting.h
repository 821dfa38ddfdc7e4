#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/ScreenOrientation.h"

namespace game {

// Names the game build: identity, versions, service keys and ad units.
class QoGameSetting {
public:
    std::string gameName = "Prototype";
    std::string packageName = "com.quillo.prototype";
    std::string gameVersion = "1.0";
    int bundleVersion = 1;
    int buildVersion = 0;
    std::optional<std::string> appstoreId;
    // Ad-mediation application key.
    std::optional<std::string> androidAppKey;
    std::optional<std::string> admobAndroidId;
    // App-open ad units; entry i - 1 is tier i.
    std::vector<std::string> aoaListIds;
    // Prefix of analytics event names.
    std::string firebaseEventPrefix = "qoPrototype";
    ScreenOrientation aoaOrientation = ScreenOrientation::Portrait;
    // The attribution service's developer key: 22 letters and digits.
    std::string appflyerAppKey;

    friend bool operator==(const QoGameSetting&, const QoGameSetting&) = default;
};

}  // namespace game
