// A server that switches ads off: from the start after the one that fetched it,
// neither the banner nor the opening ad may show, even though ad start-up runs
// before the fetched values are copied.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/JsonValue.h"
#include "game/core/SceneIndex.h"
#include "game/ui/UiPanelType.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::SceneIndex;
using game::UiPanelType;
using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::LogCapture;
using test_support::TempFolder;

HarnessOptions AdsOffOnTheServer(const TempFolder& data) {
    HarnessOptions o;
    o.dataDir = data.path();
    o.adsFill = 1.0;
    o.remoteValues = {{"AdsEnabled", engine::JsonValue(false)}};
    return o;
}

TEST(AdsOffRemotely, TheSecondStartShowsNoBannerAndNoOpeningAd) {
    TempFolder data("e2e");
    {
        GameHarness first(AdsOffOnTheServer(data));
        ASSERT_TRUE(first.StepUntil([&] { return first.IsShowing(UiPanelType::PopupConsent); }, 15.0f));
        first.StepSeconds(1.0f);
        ASSERT_TRUE(first.Click("AgreeButton"));
        ASSERT_TRUE(first.StepUntil([&] { return first.activeScene() == SceneIndex::HuntGameplay; }, 20.0f));
        first.StepSeconds(3.0f);
    }
    LogCapture log;
    GameHarness second(AdsOffOnTheServer(data));
    bool bannerSeen = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        second.Step();
        bannerSeen = bannerSeen || second.sdk().adMediation().banner().visible;
    }
    EXPECT_EQ(second.activeScene(), SceneIndex::HuntGameplay);
    EXPECT_FALSE(bannerSeen) << log.All();
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "Displayed app open ad")) << log.All();
}

}  // namespace
