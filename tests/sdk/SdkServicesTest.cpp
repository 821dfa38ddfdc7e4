/*
 * Checks three promises of the sdk services: configuring happens exactly once before use, haptics
 * are recorded, and ad surfaces follow their camera. The first test builds a bare engine because
 * it needs the unconfigured state; the other two go through SdkRun, which configures the sdk in
 * its constructor. They call the service interface, then read the effect back through the local
 * implementation.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "sdk/Sdk.h"
#include "sdk/adsurfaces/LocalAdSurfaces.h"
#include "sdk/core/SdkError.h"
#include "sdk/haptics/LocalHaptics.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

TEST(SdkServices, UseBeforeConfigureAndASecondConfigureAreRefused) {
    engine::Engine e;
    sdk::Sdk& s = e.Subsystem<sdk::Sdk>();
    EXPECT_FALSE(s.configured());
    EXPECT_THROW(s.adMediation(), sdk::SdkError);
    EXPECT_THROW(s.settings(), sdk::SdkError);
    e.Step(0.1f);  // ticking unconfigured does nothing
    TempFolder dir;
    sdk::SdkOptions options;
    options.dataDir = dir.path();
    options.contentDir = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";
    options.clock = sdk_test::MakeClock();
    s.Configure(options);
    EXPECT_TRUE(s.configured());
    EXPECT_NO_THROW(s.remoteConfig());
    EXPECT_THROW(s.Configure(options), sdk::SdkError);
    // These options keep an empty data folder. They go to a second engine because the first sdk is
    // already configured and would throw for that reason instead.
    sdk::SdkOptions noFolder;
    engine::Engine other;
    EXPECT_THROW(other.Subsystem<sdk::Sdk>().Configure(noFolder), sdk::SdkError);
}

TEST(SdkServices, HapticsRecordWhatWouldVibrate) {
    TempFolder dir;
    SdkRun run(dir.path(), CertainSettings());
    sdk::Haptics& h = run.sdk.haptics();
    h.Play(sdk::HapticType::LightImpact);
    run.Step(3);
    // None leaves no record, so three Play calls give two entries, and their frames differ by the
    // three steps between them.
    h.Play(sdk::HapticType::None);
    h.Play(sdk::HapticType::RigidImpact);
    const auto& v = run.sdk.localHaptics().vibrations();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].type, sdk::HapticType::LightImpact);
    EXPECT_EQ(v[1].type, sdk::HapticType::RigidImpact);
    EXPECT_EQ(v[1].frame - v[0].frame, 3);
    run.sdk.localHaptics().Clear();
    EXPECT_TRUE(run.sdk.localHaptics().vibrations().empty());
}

TEST(SdkServices, AdSurfacesUseTheLatestCameraWhileItLives) {
    TempFolder dir;
    SdkRun run(dir.path(), CertainSettings());
    engine::GameObject& a = run.engine.CreateGameObject("Main Camera");
    engine::GameObject& b = run.engine.CreateGameObject("Other Camera");
    engine::Camera& camA = a.AddComponent<engine::Camera>();
    engine::Camera& camB = b.AddComponent<engine::Camera>();
    sdk::AdSurfaces& surfaces = run.sdk.adSurfaces();
    surfaces.SetCamera(&camA);
    surfaces.Init();
    surfaces.SetCamera(&camB);
    EXPECT_TRUE(run.sdk.localAdSurfaces().initialized());
    EXPECT_EQ(run.sdk.localAdSurfaces().camera(), &camB);
    run.engine.Destroy(b);
    // The destroyed camera is looked up after a frame has run, and must read as null, not dangle.
    run.Step();
    EXPECT_EQ(run.sdk.localAdSurfaces().camera(), nullptr);
}

}  // namespace
