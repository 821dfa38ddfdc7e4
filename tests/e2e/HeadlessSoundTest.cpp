#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBankReader.h"
#include "engine/audio/SoundSynth.h"
#include "game/bot/AutoPlayer.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using flow_test::TempDir;
using test_support::GameHarness;

// Without a sound device nothing is heard, so nothing may be synthesised: not the
// music when the level loads, not a shot's sounds when it is fired. The sounds still
// play and end at the moments the real clips would.
TEST(HeadlessSound, AHuntLevelPlaysItsSoundsWithoutSynthesisingAny) {
    const long long before = engine::SoundSynth::RenderCount();
    TempDir data;
    test_support::HarnessOptions o;
    o.dataDir = data.path();
    o.skipWaits = true;
    GameHarness h(o);
    game::AutoPlayer bot(h.engine(), 1);
    const int most = static_cast<int>(game::AutoPlayer::kLevelTimeout / GameHarness::kFrame);
    for (int i = 0; i < most && !bot.Done(); ++i) {
        bot.Tick();
        h.Step();
    }
    ASSERT_TRUE(bot.Done());
    ASSERT_EQ(bot.won(), 1);
    EXPECT_EQ(engine::SoundSynth::RenderCount(), before);

    const engine::AudioRecorder& sounds = *h.engine().Subsystem<engine::AudioSystem>().recorder();
    EXPECT_EQ(sounds.CountPlays("BG"), 1);
    EXPECT_GE(sounds.CountPlays("ShotSniper1"), 1) << "the first gun's own shot";
    EXPECT_GE(sounds.CountPlays("Win"), 1);

    const engine::SoundBank bank = engine::SoundBankReader::ReadFile(flow_test::ContentDir() / "audio/sounds.json");
    std::map<unsigned long long, double> started;
    int ended = 0;
    for (const engine::AudioEvent& e : sounds.events()) {
        if (e.kind == engine::AudioEventKind::Play) started[e.voice] = e.time;
        if (e.kind != engine::AudioEventKind::End || !started.count(e.voice)) continue;
        const engine::SoundDescription* sound = bank.Find(e.clip);
        ASSERT_NE(sound, nullptr) << e.clip;
        EXPECT_NEAR(e.time - started[e.voice], engine::SoundSynth::Length(*sound), 1e-9) << e.clip;
        ++ended;
    }
    EXPECT_GT(ended, 3);
}

}  // namespace
