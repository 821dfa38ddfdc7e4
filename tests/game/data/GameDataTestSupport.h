#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/BulletTrailSkinConfigGroup.h"
#include "game/data/GunSkinConfigGroup.h"

namespace gamedata_test {

// A fresh folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hidehunt-gamedata-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Collects the engine log while alive, then restores the previous sink.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::SetSink(
            [this](engine::LogLevel level, const std::string& message) { lines.emplace_back(level, message); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, m] : lines)
            if (l == level) out.push_back(m);
        return out;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Log::Sink previous_;
};

// A catalogue with a configuration for every skin: Sniper3, Rifle2, Smg2 and
// Pistol2 unlock by ads (lvRequire 3, price = 2 ads), Sniper4 and Rifle5 are
// daily rewards, Rifle3 is the lucky wheel's, the rest cost 100 coins per step.
inline game::GunSkinConfigGroup TestGunSkins() {
    using game::GunSkin;
    using game::UnlockType;
    game::GunSkinConfigGroup group;
    int n = 0;
    for (const auto& entry : game::EnumNames<GunSkin>::entries) {
        game::GunSkinConfig c;
        c.id = entry.value;
        c.price = 100 * ++n;
        c.lvRequire = 0;
        switch (entry.value) {
            case GunSkin::Sniper3:
            case GunSkin::Rifle2:
            case GunSkin::Smg2:
            case GunSkin::Pistol2:
                c.unlockType = UnlockType::Ads;
                c.price = 2;
                c.lvRequire = 3;
                break;
            case GunSkin::Sniper4: c.unlockType = UnlockType::DailyRewardD3; break;
            case GunSkin::Rifle5: c.unlockType = UnlockType::DailyRewardD7; break;
            case GunSkin::Rifle3: c.unlockType = UnlockType::LuckyWheel; break;
            default: c.unlockType = UnlockType::Money; break;
        }
        group.skinConfigs.push_back(c);
    }
    return group;
}

// Trail1..Trail6 at 1..6 ads; Default has no configuration.
inline game::BulletTrailSkinConfigGroup TestTrails() {
    game::BulletTrailSkinConfigGroup group;
    int n = 0;
    for (const auto& entry : game::EnumNames<game::BulletTrailSkin>::entries) {
        if (entry.value == game::BulletTrailSkin::Default) continue;
        group.skinConfigs.push_back({entry.value, "icon", ++n});
    }
    return group;
}

inline game::GunSkinConfig& ConfigOf(game::GunSkinConfigGroup& group, game::GunSkin skin) {
    for (game::GunSkinConfig& c : group.skinConfigs)
        if (c.id == skin) return c;
    throw std::out_of_range("no such skin in the test catalogue");
}

}  // namespace gamedata_test
