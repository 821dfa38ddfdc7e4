#pragma once

#include "engine/assets/JsonValue.h"
#include "game/data/OrderedMap.h"
#include "game/data/PushNotificationType.h"
#include "game/data/SaveEnumJson.h"

namespace game {

// The device settings part of the save record (GameData.setting). Members are
// stored under these names, in this order.
class SettingData {
public:
    // Platform id of the scheduled notification of each kind, to cancel it later.
    OrderedMap<PushNotificationType, int> androidPnIndexes;
    // Notifications may be scheduled (the channel is registered).
    bool enablePn = false;
    // The notification permission has been asked for.
    bool requestedPn = false;
    bool haptic = true;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    // 1: 60 frames per second at full resolution; anything else: 30 at half.
    int highPerformance = 1;
    // Kept for the record's shape; this platform has no tracking request.
    bool iOsTrackingRequested = false;

    template <class V>
    void Visit(V& v) {
        v.Property(
            "androidPnIndexes", [&] { return SaveEnumJson::Names(androidPnIndexes); },
            [&](const OrderedMap<std::string, int>& named) {
                SaveEnumJson::Assign(named, androidPnIndexes, "setting.androidPnIndexes");
            });
        v("enablePn", enablePn);
        v("requestedPn", requestedPn);
        v("haptic", haptic);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("highPerformance", highPerformance);
        v("iOsTrackingRequested", iOsTrackingRequested);
    }

    friend bool operator==(const SettingData&, const SettingData&) = default;
};

}  // namespace game
