#pragma once

#include <optional>
#include <string>

#include "engine/assets/JsonValue.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTime.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"
#include "game/data/OrderedMap.h"
#include "game/data/SaveEnumJson.h"

namespace game {

class GunSkinConfigGroup;
class BulletTrailSkinConfigGroup;
class GameConfig;

// The player's progress part of the save record (GameData.user): progress,
// currencies, timers and unlocks. Public fields are stored under their names in
// this order, then the three properties KeyCount, CurrentGunSkin and
// CurrentBulletTrailSkin (their backing fields are not stored by their own names).
// Date-times are local; the minimum date means "never".
class UserData {
public:
    // lastTimeLogOut starts at the clock's local now.
    explicit UserData(const engine::Clock& clock = engine::Clock::System());

    engine::DateTime lastTimeLogOut;
    int level = 1;
    int money = 0;
    int score = 0;
    std::optional<std::string> name = std::string("Player");
    int luckyWheelProgress = 0;
    bool isConsentUpdated = false;
    engine::DateTime lastFreeSpinTime = engine::DateTime::MinValue();
    int dailyRewardClaimedCount = 0;
    engine::DateTime lastDailyRewardClaimTime = engine::DateTime::MinValue();
    // Map of the last hunt level won; none until then.
    std::optional<std::string> lastMapName;
    bool freeWinRewardClaimAds = true;
    bool showHideTut = true;
    bool showScanTut = true;
    bool rated = false;
    int totalScoreOffset = 0;
    int sessionPlayed = 0;
    // The Ads skin that level wins are unlocking; Sniper1 means none.
    GunSkin currentUnlockProgressGunSkin = GunSkin::Sniper1;
    OrderedMap<GunSkin, bool> gunSkinAvailableMap;
    OrderedMap<GunSkin, bool> gunSkinUnlockedMap;
    OrderedMap<GunSkin, int> gunSkinLvRequireMap;
    OrderedMap<GunSkin, int> gunSkinPriceMap;
    OrderedMap<BulletTrailSkin, bool> bulletTrailSkinUnlockedMap;
    OrderedMap<BulletTrailSkin, int> bulletTrailSkinPriceMap;

    // Chest-room keys, always 0..3.
    int KeyCount() const { return _keyCount; }
    void SetKeyCount(int value);
    GunSkin CurrentGunSkin() const { return _currentGunSkin; }
    // Stores the skin, then dispatches OnGunSkinUpdated on the event hub.
    void SetCurrentGunSkin(GunSkin value);
    BulletTrailSkin CurrentBulletTrailSkin() const { return _currentBulletTrailSkin; }
    // Stores the trail, then dispatches OnBulletTrailSkinUpdated on the event hub.
    void SetCurrentBulletTrailSkin(BulletTrailSkin value);

    // Adds the unlock entries the record lacks from the configuration (a lowered
    // gun-skin price also reaches a stored one), then picks the progress target
    // when there is none. A skin without a configuration is skipped. Run after
    // every load or creation.
    void VerifyData(const GunSkinConfigGroup& gunSkins, const BulletTrailSkinConfigGroup& trails);
    void VerifyData(const GameConfig& config);
    // Puts counters a damaged or edited record holds out of their range back in
    // it (a level below 1 would leave the player stuck), one line each; returns
    // how many it changed.
    int RepairCounters();
    // The first skin, in gunSkinAvailableMap's order, that is not yet available;
    // Sniper1 when all are.
    void GetNextUnlockGunSkin();

    template <class V>
    void Visit(V& v) {
        v("lastTimeLogOut", lastTimeLogOut);
        v("level", level);
        v("money", money);
        v("score", score);
        v("name", name);
        v("luckyWheelProgress", luckyWheelProgress);
        v("isConsentUpdated", isConsentUpdated);
        v("lastFreeSpinTime", lastFreeSpinTime);
        v("dailyRewardClaimedCount", dailyRewardClaimedCount);
        v("lastDailyRewardClaimTime", lastDailyRewardClaimTime);
        v("lastMapName", lastMapName);
        v("freeWinRewardClaimAds", freeWinRewardClaimAds);
        v("showHideTut", showHideTut);
        v("showScanTut", showScanTut);
        v("rated", rated);
        v("totalScoreOffset", totalScoreOffset);
        v("sessionPlayed", sessionPlayed);
        EnumMember(
            v, "currentUnlockProgressGunSkin", [&] { return currentUnlockProgressGunSkin; },
            [&](GunSkin s) { currentUnlockProgressGunSkin = s; });
        NamedMap(v, "gunSkinAvailableMap", gunSkinAvailableMap);
        NamedMap(v, "gunSkinUnlockedMap", gunSkinUnlockedMap);
        NamedMap(v, "gunSkinLvRequireMap", gunSkinLvRequireMap);
        NamedMap(v, "gunSkinPriceMap", gunSkinPriceMap);
        NamedMap(v, "bulletTrailSkinUnlockedMap", bulletTrailSkinUnlockedMap);
        NamedMap(v, "bulletTrailSkinPriceMap", bulletTrailSkinPriceMap);
        v.Property(
            "KeyCount", [&] { return _keyCount; }, [&](int n) { SetKeyCount(n); });
        EnumMember(
            v, "CurrentGunSkin", [&] { return _currentGunSkin; }, [&](GunSkin s) { SetCurrentGunSkin(s); });
        EnumMember(
            v, "CurrentBulletTrailSkin", [&] { return _currentBulletTrailSkin; },
            [&](BulletTrailSkin t) { SetCurrentBulletTrailSkin(t); });
    }

    friend bool operator==(const UserData&, const UserData&) = default;

private:
    template <class V, class Get, class Set>
    static void EnumMember(V& v, std::string_view name, Get get, Set set) {
        v.Property(
            name, [&] { return SaveEnumJson::Number(get()); },
            [&](const engine::JsonValue& json) {
                auto value = get();
                if (SaveEnumJson::Read(json, value, "user." + std::string(name))) set(value);
            });
    }
    template <class V, class E, class T>
    static void NamedMap(V& v, std::string_view name, OrderedMap<E, T>& map) {
        v.Property(
            name, [&] { return SaveEnumJson::Names(map); },
            [&](const OrderedMap<std::string, T>& named) {
                SaveEnumJson::Assign(named, map, "user." + std::string(name));
            });
    }

    int _keyCount = 0;
    GunSkin _currentGunSkin = GunSkin::Sniper1;
    BulletTrailSkin _currentBulletTrailSkin = BulletTrailSkin::Default;
};

}  // namespace game
