#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"
#include "game/data/GameContent.h"
#include "game/data/GunType.h"
#include "tests/content/ContentTestSupport.h"

namespace {

using content_test::kContent;

const engine::SoundBank& Bank() {
    static const engine::SoundBank bank = engine::SoundBankReader::ReadFile(kContent / "audio/sounds.json");
    return bank;
}

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> made;
    auto& clip = made[name];
    if (!clip) {
        const engine::SoundDescription* sound = Bank().Find(name);
        if (!sound) return nullptr;
        clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(*sound));
    }
    return clip;
}

// Seconds until the sound has fallen for good below -40 dB of its peak: how long it is heard.
double HeardFor(const engine::AudioClip& clip) {
    const float floor = clip.Peak() * 0.01f;
    std::size_t last = 0;
    for (std::size_t f = 0; f < clip.frames(); ++f)
        if (std::abs(clip.Sample(f)) > floor) last = f;
    return static_cast<double>(last) / clip.sampleRate();
}

// How high the sound sits, over its first 100 ms: the root of the slope's energy over the
// wave's, which grows with frequency (2 pi f for a pure tone). A crack is bright, a boom dark.
double Brightness(const engine::AudioClip& clip) {
    const std::size_t frames = std::min<std::size_t>(clip.frames(), clip.sampleRate() / 10);
    double slope = 0.0, wave = 0.0;
    for (std::size_t f = 1; f < frames; ++f) {
        const double d = clip.Sample(f) - clip.Sample(f - 1);
        slope += d * d;
        wave += static_cast<double>(clip.Sample(f)) * clip.Sample(f);
    }
    return std::sqrt(slope / wave) * clip.sampleRate();
}

// Separate blows: 5 ms windows rising from below a quarter of the peak to above half of it.
int Blows(const engine::AudioClip& clip) {
    const std::size_t window = clip.sampleRate() / 200;
    int blows = 0;
    bool quiet = true;
    for (std::size_t start = 0; start + window <= clip.frames(); start += window) {
        float loudest = 0.0f;
        for (std::size_t f = start; f < start + window; ++f) loudest = std::max(loudest, std::abs(clip.Sample(f)));
        if (quiet && loudest > clip.Peak() * 0.5f) {
            ++blows;
            quiet = false;
        } else if (loudest < clip.Peak() * 0.25f) {
            quiet = true;
        }
    }
    return blows;
}

const game::GameContent& Content() {
    static const game::GameContent content = game::GameContent::Load(kContent);
    return content;
}

TEST(ContentGunSounds, EverySkinHasAShotAndAReloadOfItsOwn) {
    const auto& skins = Content().gameCfg.gunSkinConfigGroup.skinConfigs;
    ASSERT_EQ(skins.size(), 17u);
    std::set<std::string> shots, reloads;
    for (const game::GunSkinConfig& skin : skins) {
        SCOPED_TRACE(engine::EnumName(skin.id));
        EXPECT_NE(Bank().Find(skin.shotSound), nullptr);
        EXPECT_NE(Bank().Find(skin.reloadSound), nullptr);
        shots.insert(skin.shotSound);
        reloads.insert(skin.reloadSound);
    }
    EXPECT_EQ(shots.size(), 17u);
    EXPECT_EQ(reloads.size(), 17u);
}

// A sniper's boom and long tail, a rifle's crack, an SMG's short burst, a pistol's pop.
TEST(ContentGunSounds, EachGunTypeSoundsLikeItself) {
    std::map<game::GunType, std::string> shotOf;
    for (const game::GunSkinConfig& skin : Content().gameCfg.gunSkinConfigGroup.skinConfigs)
        shotOf.try_emplace(skin.type, skin.shotSound);
    ASSERT_EQ(shotOf.size(), 4u);
    const auto sniper = Clip(shotOf[game::GunType::Sniper]), rifle = Clip(shotOf[game::GunType::Rifle]),
               smg = Clip(shotOf[game::GunType::SMG]), pistol = Clip(shotOf[game::GunType::Pistol]);
    ASSERT_TRUE(sniper && rifle && smg && pistol);

    // The sniper rings on longest; the pistol's pop is the shortest.
    for (const auto& other : {rifle, smg, pistol})
        EXPECT_GT(HeardFor(*sniper), 2.0 * HeardFor(*other)) << other->name();
    EXPECT_GT(HeardFor(*sniper), 0.6);
    for (const auto& other : {sniper, rifle}) EXPECT_LT(HeardFor(*pistol), HeardFor(*other)) << other->name();
    // The rifle's crack is the brightest start, the sniper's boom the darkest.
    for (const auto& other : {sniper, smg, pistol}) EXPECT_GT(Brightness(*rifle), Brightness(*other)) << other->name();
    for (const auto& other : {rifle, smg, pistol}) EXPECT_LT(Brightness(*sniper), Brightness(*other)) << other->name();
    // The burst is several rounds; the others one blow each.
    EXPECT_GE(Blows(*smg), 3);
    for (const auto& other : {sniper, rifle, pistol}) EXPECT_EQ(Blows(*other), 1) << other->name();
}

TEST(ContentGunSounds, SkinsOfOneTypeDifferAndNoneClips) {
    std::map<game::GunType, std::vector<std::string>> soundsOf;
    for (const game::GunSkinConfig& skin : Content().gameCfg.gunSkinConfigGroup.skinConfigs) {
        soundsOf[skin.type].push_back(skin.shotSound);
        soundsOf[skin.type].push_back(skin.reloadSound);
    }
    for (const auto& [type, names] : soundsOf) {
        SCOPED_TRACE(engine::EnumName(type));
        std::set<std::vector<float>> distinct;
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const auto clip = Clip(name);
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->Peak(), 0.1f);
            EXPECT_LT(clip->Peak(), 1.0f);
            const auto s = clip->samples();
            distinct.emplace(s.begin(), s.end());
        }
        EXPECT_EQ(distinct.size(), names.size());
    }
}

}  // namespace
