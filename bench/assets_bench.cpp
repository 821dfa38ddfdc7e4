/*
 * Times a JSON save record being written, read back and parsed. Each record type lists its fields
 * in a Visit template, and GameData passes the visitor's work on to Setting and User. Sample()
 * fills one GameData with fixed values, so the text is the same from run to run. The write
 * benchmark produces that text inside its loop; the other two produce it once beforehand and time
 * what is done with it.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/JsonRecordReader.h"
#include "engine/assets/JsonRecordWriter.h"
#include "engine/assets/JsonValue.h"
#include "engine/text/FixedClock.h"

namespace bench_record {

// Values must stay contiguous from 0, because Sample() casts 0 to 16 straight to GunSkin. A new
// skin also needs that loop bound and the EnumNames table raised.
enum class GunSkin {
    Sniper1,
    Sniper2,
    Sniper3,
    Sniper4,
    Sniper5,
    Rifle1,
    Rifle2,
    Rifle3,
    Rifle4,
    Rifle5,
    Smg1,
    Smg2,
    Smg3,
    Smg4,
    Pistol1,
    Pistol2,
    Pistol3,
};
// The unnamed parameter only picks the overload for an enum type. The size is written by hand:
// more than 17 entries will not compile, while fewer leave value-initialised entries at the end.
constexpr std::array<engine::EnumEntry<GunSkin>, 17> EnumNames(GunSkin) {
    return {{{GunSkin::Sniper1, "Sniper1"},
             {GunSkin::Sniper2, "Sniper2"},
             {GunSkin::Sniper3, "Sniper3"},
             {GunSkin::Sniper4, "Sniper4"},
             {GunSkin::Sniper5, "Sniper5"},
             {GunSkin::Rifle1, "Rifle1"},
             {GunSkin::Rifle2, "Rifle2"},
             {GunSkin::Rifle3, "Rifle3"},
             {GunSkin::Rifle4, "Rifle4"},
             {GunSkin::Rifle5, "Rifle5"},
             {GunSkin::Smg1, "Smg1"},
             {GunSkin::Smg2, "Smg2"},
             {GunSkin::Smg3, "Smg3"},
             {GunSkin::Smg4, "Smg4"},
             {GunSkin::Pistol1, "Pistol1"},
             {GunSkin::Pistol2, "Pistol2"},
             {GunSkin::Pistol3, "Pistol3"}}};
}

enum class Trail { Default, Trail1, Trail2, Trail3, Trail4, Trail5, Trail6 };
constexpr std::array<engine::EnumEntry<Trail>, 7> EnumNames(Trail) {
    return {{{Trail::Default, "Default"},
             {Trail::Trail1, "Trail1"},
             {Trail::Trail2, "Trail2"},
             {Trail::Trail3, "Trail3"},
             {Trail::Trail4, "Trail4"},
             {Trail::Trail5, "Trail5"},
             {Trail::Trail6, "Trail6"}}};
}

struct Setting {
    std::map<int, int> androidPnIndexes{{1, 4021}};
    bool enablePn = true, requestedPn = true, haptic = true;
    float soundVolume = 1, musicVolume = 0.5f;
    int highPerformance = 1;
    // Fields are handed over by reference under a key string, so the same list can serve a visitor
    // that reads them and one that fills them.
    template <class V>
    void Visit(V& v) {
        v("androidPnIndexes", androidPnIndexes);
        v("enablePn", enablePn);
        v("requestedPn", requestedPn);
        v("haptic", haptic);
        v("soundVolume", soundVolume);
        v("musicVolume", musicVolume);
        v("highPerformance", highPerformance);
    }
};

// The player's record at about its real size: 17 skins in four maps, 7 trails in two.
struct User {
    engine::DateTime lastTimeLogOut{engine::DateTime(2025, 6, 1, 22, 30, 15, 250, engine::DateTimeKind::Local)};
    int level = 57, money = 123456, score = 98765;
    std::string name = "Player";
    engine::DateTime lastFreeSpinTime;
    std::optional<std::string> lastMapName = "Harbour";
    std::vector<std::string> recentRivals;
    std::map<GunSkin, bool> available, unlocked;
    std::map<GunSkin, int> lvRequire, price;
    std::map<Trail, bool> trailUnlocked;
    std::map<Trail, int> trailPrice;
    int keyCount = 2;
    template <class V>
    void Visit(V& v) {
        v("lastTimeLogOut", lastTimeLogOut);
        v("level", level);
        v("money", money);
        v("score", score);
        v("name", name);
        v("lastFreeSpinTime", lastFreeSpinTime);
        v("lastMapName", lastMapName);
        v("recentRivals", recentRivals);
        // The key is spelled out apart from the member name, so renaming the member leaves the key
        // as it was.
        v("gunSkinAvailableMap", available);
        v("gunSkinUnlockedMap", unlocked);
        v("gunSkinLvRequireMap", lvRequire);
        v("gunSkinPriceMap", price);
        v("bulletTrailSkinUnlockedMap", trailUnlocked);
        v("bulletTrailSkinPriceMap", trailPrice);
        // Passed as a getter and a setter instead of a reference. Both lambdas refer to this
        // object and must not outlive it.
        v.Property(
            "KeyCount", [&] { return keyCount; }, [&](int n) { keyCount = n; });
    }
};

struct GameData {
    Setting setting;
    User user;
    template <class V>
    void Visit(V& v) {
        v("setting", setting);
        v("user", user);
    }
};

GameData Sample() {
    GameData g;
    // Of the 17 skins, 11 become available (all but 0, 3, 6, 9, 12 and 15) and 5 unlocked (0, 4,
    // 8, 12 and 16). Required levels run from 0 to 48, prices from 0 to 24000.
    for (int i = 0; i < 17; ++i) {
        const auto s = static_cast<GunSkin>(i);
        g.user.available[s] = i % 3 != 0;
        g.user.unlocked[s] = i % 4 == 0;
        g.user.lvRequire[s] = i * 3;
        g.user.price[s] = i * 1500;
    }
    for (int i = 0; i < 7; ++i) {
        g.user.trailUnlocked[static_cast<Trail>(i)] = i == 0;
        g.user.trailPrice[static_cast<Trail>(i)] = i * 2;
    }
    // Ten names of 14 characters and 65 of 15 add 1115 characters of plain string to the record.
    for (int i = 0; i < 75; ++i) g.user.recentRivals.push_back("Rival number " + std::to_string(i));
    return g;
}

}  // namespace bench_record

namespace {

const engine::FixedClock kClock(engine::DateTime(), 9 * 3600);

void BM_AssetsSaveRecordWrite(benchmark::State& state) {
    const bench_record::GameData data = bench_record::Sample();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::JsonRecordWriter::Write(data, kClock);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["record_bytes"] = static_cast<double>(bytes);
    // The data does not change in the loop, so the last size holds for each pass and the product
    // is the total written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_AssetsSaveRecordWrite)->Unit(benchmark::kMicrosecond);

void BM_AssetsSaveRecordRead(benchmark::State& state) {
    const std::string text = engine::JsonRecordWriter::Write(bench_record::Sample(), kClock);
    for (auto _ : state) {
        bench_record::GameData data;  // the constructor runs first, as on a real load
        data.user.recentRivals.clear();
        engine::JsonRecordReader::Read(text, data, {}, kClock);
        benchmark::DoNotOptimize(data);
    }
    state.counters["record_bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AssetsSaveRecordRead)->Unit(benchmark::kMicrosecond);

// Parsing alone, the part of a read that content loading shares.
void BM_AssetsJsonParse3Kb(benchmark::State& state) {
    const std::string text = engine::JsonRecordWriter::Write(bench_record::Sample(), kClock);
    for (auto _ : state) {
        // Works on the same text as the read benchmark, so the two times compare directly.
        engine::JsonValue value = engine::JsonValue::Parse(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AssetsJsonParse3Kb)->Unit(benchmark::kMicrosecond);

}  // namespace
