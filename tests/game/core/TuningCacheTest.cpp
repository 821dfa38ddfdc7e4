/*
 * Checks that TuningCache prefers a config put in at start-up, otherwise reads the file in the
 * content folder, and then keeps that reading for the engine's life.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/GameEnvironment.h"
#include "game/core/TuningCache.h"
#include "game/hunt/HunterConfig.h"
#include "tests/support/TempFolder.h"

namespace {

using game::HunterConfig;
using game::TuningCache;

// The field of view is the one value that varies, so it tells which version of the file a reading
// came from.
void WriteHunter(const test_support::TempFolder& dir, float fieldOfView) {
    dir.Write(HunterConfig::kFile, R"({"rotationSpeed": 5.0, "fieldOfView": )" + std::to_string(fieldOfView) +
                                       R"(, "aimFieldOfView": 15.0, "gunOffset": [0.22, -0.28, 0.5]})");
}

TEST(TuningCache, WhatStartUpReadIsUsedAndAFileIsReadAtMostOnce) {
    test_support::TempFolder dir("tuning");
    WriteHunter(dir, 60.0f);
    {
        engine::Engine engine;
        engine.Subsystem<game::GameEnvironment>().contentDir = dir.path();
        HunterConfig given;
        given.fieldOfView = 70.0f;
        TuningCache<HunterConfig>::Put(engine, given);
        EXPECT_FLOAT_EQ(TuningCache<HunterConfig>::Get(engine).fieldOfView, 70.0f) << "start-up's reading wins";
    }
    engine::Engine engine;
    engine.Subsystem<game::GameEnvironment>().contentDir = dir.path();
    // The 70 put into the first engine does not carry over to this one, so the lookup falls back
    // to the file.
    EXPECT_FLOAT_EQ(TuningCache<HunterConfig>::Get(engine).fieldOfView, 60.0f) << "nothing given: the file";
    WriteHunter(dir, 50.0f);
    EXPECT_FLOAT_EQ(TuningCache<HunterConfig>::Get(engine).fieldOfView, 60.0f) << "read once per run";
}

}  // namespace
