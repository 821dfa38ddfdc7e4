/*
 * Checks what the player meets around ads: the consent popup of the first run, the notice that
 * counts down before an interstitial, and the popups shown when an ad is missing. Most tests boot
 * the whole game over a temporary folder, through Boot or BootPlaying, press real buttons and step
 * simulated time, then compare the panels on screen with the sdk's own records. The folder carries
 * state from one boot to the next, which is how a second run is tested. The countdown test needs
 * no game and runs on a bare panel stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/SceneIndex.h"
#include "game/data/GameContent.h"
#include "game/flow/ServicesInstaller.h"
#include "game/popups/PopupNoInternet.h"
#include "game/popups/PopupNotification.h"
#include "game/popups/PopupPanels.h"
#include "game/services/AdManager.h"
#include "game/services/PopupConsent.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/ui/GUIManager.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/LocalAdMediation.h"
#include "tests/game/flow/FlowTestSupport.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/support/PanelStage.h"

namespace {

using game::AdManager;
using game::PopupConsent;
using game::PopupInterAdsNotif;
using game::SceneIndex;
using game::UiPanelType;

// The whole game over `dir`, with its services installed as the app does, started at the
// Splash scene. The sdk keeps its files in dir/sdk, so a second boot is a second run.
std::unique_ptr<flow_test::Launch> Boot(const flow_test::TempDir& dir,
                                        sdk::SdkSettings settings = services_test::CertainSettings(),
                                        std::optional<game::GameContent> content = std::nullopt) {
    // Statics outlive a Launch within one test process, so without this a later boot would start
    // with what an earlier one left in them.
    services_test::ResetAppOpenStatics();
    auto launch = std::make_unique<flow_test::Launch>(dir.path(), std::move(content));
    sdk::SdkOptions o;
    o.dataDir = dir.path() / "sdk";
    o.settings = std::move(settings);
    // Set after the caller's settings are moved in, so it holds for whatever settings a test
    // passes: remote config comes from the content folder's file.
    o.settings->remoteConfig.serverFile = flow_test::ContentDir() / "sdk" / "remote_config_server.json";
    // The order matters: the sdk is configured, then the services are installed on top of it, and
    // only then does the Splash scene start using them.
    launch->engine.Subsystem<sdk::Sdk>().Configure(std::move(o));
    game::ServicesInstaller::Install(launch->env());
    launch->LoadSplash();
    return launch;
}

sdk::Sdk& SdkOf(flow_test::Launch& launch) { return launch.engine.Subsystem<sdk::Sdk>(); }

// Looks for the panel by address in the manager's list of showing popups. The pointer is compared
// and not followed, and a null panel or a missing manager counts as not showing.
bool Showing(const game::UIPanel* panel) {
    game::GUIManager* gui = game::GUIManager::Instance();
    if (!gui || !panel) return false;
    const auto popups = gui->showingPopups();
    return std::find(popups.begin(), popups.end(), panel) != popups.end();
}

// The path runs from the component's own object, and a missing child gives null. Inactive children
// must be found as well: the consent test reads the hidden CloseButton through this.
engine::GameObject* Child(const engine::Component& of, const std::string& path) {
    engine::Transform* t = of.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Walks up the parents starting at the object itself, so `root` counts as under itself.
bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// Boots a first run and answers the consent popup with its agree button; the first level
// is up and the ads have loaded.
std::unique_ptr<flow_test::Launch> BootPlaying(const flow_test::TempDir& dir,
                                               sdk::SdkSettings settings = services_test::CertainSettings()) {
    auto launch = Boot(dir, std::move(settings));
    launch->StepSeconds(1.0f);
    // EXPECT with an `if`, because ASSERT needs a function returning void and this one hands back
    // the launch.
    PopupConsent* consent = PopupConsent::Instance.get();
    EXPECT_NE(consent, nullptr);
    if (consent) Child(*consent, "Window/Content/AgreeButton")->GetComponent<engine::Button>()->Press();
    launch->StepSeconds(4.0f);
    EXPECT_EQ(launch->activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
    return launch;
}

TEST(AdsUiConsent, TheFirstRunWaitsForEitherAnswerAndTheNextRunIsNotAsked) {
    // Both answers get their own folder, so the second pass is a first run again.
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "decline");
        flow_test::TempDir dir;
        {
            auto launch = Boot(dir);
            // Eight seconds without an answer is far longer than the start needs once answered (3
            // s below), so still being on Splash shows that it is the popup that holds it.
            launch->StepSeconds(8.0f);
            PopupConsent* popup = PopupConsent::Instance.get();
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(Showing(popup));
            ASSERT_TRUE(popup->title);
            EXPECT_EQ(popup->title->text(), "Thanks for playing\n\"Hide Hunt\"");
            ASSERT_NE(Child(*popup, "Window/CloseButton"), nullptr);
            EXPECT_FALSE(Child(*popup, "Window/CloseButton")->activeSelf()) << "only an answer leaves the popup";
            EXPECT_EQ(launch->activeScene(), static_cast<int>(SceneIndex::Splash));
            EXPECT_TRUE(SdkOf(*launch).localAdMediation().appKey().empty()) << "the ads start after the answer";
            EXPECT_FALSE(launch->gm()->data.user.isConsentUpdated);

            engine::GameObject* button =
                Child(*popup, agree ? "Window/Content/AgreeButton" : "Window/Content/DeclineButton");
            ASSERT_NE(button, nullptr);
            button->GetComponent<engine::Button>()->Press();
            // The instance is cleared during the press itself, before any frame is stepped.
            // `popup` is still used below, since the object lives on while it shrinks.
            EXPECT_EQ(PopupConsent::Instance.get(), nullptr);
            EXPECT_FALSE(Showing(popup));
            EXPECT_TRUE(launch->gm()->data.user.isConsentUpdated);
            EXPECT_EQ(SdkOf(*launch).adMediation().consent(), agree);
            // A second press while the popup shrinks away changes nothing.
            popup->OnConsentUpdate(!agree);
            EXPECT_EQ(SdkOf(*launch).adMediation().consent(), agree);

            launch->StepSeconds(3.0f);
            EXPECT_EQ(launch->activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
            EXPECT_FALSE(SdkOf(*launch).localAdMediation().appKey().empty());
            // Tells the game it is quitting before the block destroys the launch, so the next boot
            // finds what a normally ended run leaves on disk.
            launch->engine.application().NotifyQuit();
        }
        // Same folder as the first launch, which is gone by now; two games never run at once here.
        auto again = Boot(dir);
        again->StepSeconds(3.0f);
        EXPECT_EQ(PopupConsent::Instance.get(), nullptr);
        EXPECT_EQ(again->activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
        EXPECT_TRUE(again->gm()->data.user.isConsentUpdated);
        EXPECT_EQ(SdkOf(*again).adMediation().consent(), agree) << "the sdk keeps the answer itself";
    }
}

TEST(AdsUiConsent, WithoutTheConsentPanelTheStartGoesOnAndAsksNextTime) {
    game::GameContent content = flow_test::RealContent();
    // Works on a copy of the real content with just this panel taken out, so the start finds no
    // popup to show.
    std::erase(content.uiConfig.panelInstances, "PopupConsent");
    flow_test::TempDir dir;
    auto launch = Boot(dir, services_test::CertainSettings(), content);
    launch->StepSeconds(3.0f);
    EXPECT_EQ(launch->activeScene(), static_cast<int>(SceneIndex::HuntGameplay));
    EXPECT_FALSE(launch->gm()->data.user.isConsentUpdated) << "nobody answered";
    // The sdk's consent has three states: agreed, declined and not answered. An empty value must
    // not be mistaken for a decline.
    EXPECT_FALSE(SdkOf(*launch).adMediation().consent().has_value());
}

TEST(AdsUiNotice, TheNoticeCountsDownEverySecondThenCloses) {
    struct Case {
        int delay;
        std::vector<std::string> texts;  // half a second into each second
    };
    const Case cases[] = {
        {2, {"Ads in 2s", "Ads in 1s", "Ads in 0s"}},
        {0, {"Ads in 0s"}},
    };
    // The notice alone, over the panel manager.
    test_support::PanelStage stage(&game::RegisterPopupPanels);
    // Both cases share one stage, so the second also shows that a notice that has closed can be
    // shown again with another delay.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        int closes = 0;
        PopupInterAdsNotif* notice = PopupInterAdsNotif::Show([&closes] { ++closes; }, c.delay);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(PopupInterAdsNotif::Instance.get(), notice);
        EXPECT_TRUE(Showing(notice));
        ASSERT_TRUE(notice->fill && notice->timer);
        EXPECT_FLOAT_EQ(notice->fill->fillAmount(), 1.0f);
        std::vector<std::string> texts;
        // Samples are taken in the middle of a second, where a frame more or less cannot change
        // the text.
        stage.StepSeconds(0.5f);
        // Runs delay + 1 times because zero is shown for a full second too: a delay of 2 is read
        // at 0.5, 1.5 and 2.5 s.
        for (int second = 0; second <= c.delay; ++second) {
            texts.push_back(notice->timer->text());
            // Skips the last second, where the bar is empty, and so a delay of 0, which would
            // divide by zero. With a delay of 2 the second sample expects 1 - 1.5 / 2 = 0.25.
            if (c.delay > 0 && second < c.delay) {
                EXPECT_NEAR(notice->fill->fillAmount(), 1.0f - (second + 0.5f) / c.delay, 0.05f);
            }
            if (second < c.delay) stage.StepSeconds(1.0f);
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_FLOAT_EQ(notice->fill->fillAmount(), 0.0f);
        stage.StepSeconds(0.35f);  // 0.9 s into the last second
        EXPECT_EQ(closes, 0);
        EXPECT_TRUE(Showing(notice));
        // Brings the last second to about 1.1 s, so the close must fall near its end: for a delay
        // of 2, about 3 s after Show.
        stage.StepSeconds(0.25f);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(PopupInterAdsNotif::Instance.get(), nullptr);
        EXPECT_FALSE(Showing(notice));
        // More time must not run the callback again.
        stage.StepSeconds(2.0f);
        EXPECT_EQ(closes, 1);
    }
}

TEST(AdsUiNotice, AnInterstitialWithTheNoticeWaitsForItAndACancelDropsTheAd) {
    flow_test::TempDir dir;
    auto launch = BootPlaying(dir);
    AdManager* ads = AdManager::Instance();
    sdk::LocalAdMediation& mediation = SdkOf(*launch).localAdMediation();
    launch->StepSeconds(16.0f);  // past the cooldown after the opening ad
    ASSERT_TRUE(ads->IsInterstitialAdReady());

    // The second argument asks for the notice. The call already returns true here, although the ad
    // itself comes only after the countdown.
    ASSERT_TRUE(ads->ShowInterstitialAd("IdleInter", true));
    PopupInterAdsNotif* notice = PopupInterAdsNotif::Instance.get();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(ads->interCountdown(), nullptr) << "the popup counts, not the bare countdown";
    EXPECT_EQ(notice->timer->text(), "Ads in 2s");
    // The player can still aim through the notice, which is what cancels it.
    launch->Step(1);
    engine::UISystem& ui = launch->engine.Subsystem<engine::UISystem>();
    const engine::Vector2 window =
        Child(*notice, "Window")->GetComponent<engine::RectTransform>()->worldRect().center();
    // Lists what a press at the centre of the notice's window would hit; nothing belonging to the
    // notice may be among it.
    for (const engine::RaycastResult& hit : ui.RaycastAll(window))
        EXPECT_FALSE(hit.gameObject && Under(*hit.gameObject, notice->gameObject())) << hit.gameObject->name();

    // With the single step above this is just over 2.7 s, short of the 3 s a delay of 2 takes, so
    // neither the ad nor its time stamp may have appeared.
    launch->StepSeconds(2.7f);
    EXPECT_TRUE(mediation.shows().empty());
    EXPECT_FLOAT_EQ(ads->lastTimeShowInter(), 0.0f);
    // Now about 3.1 s in: the notice has closed and its callback has started the ad.
    launch->StepSeconds(0.4f);
    ASSERT_EQ(mediation.shows().size(), 1u);
    EXPECT_EQ(mediation.shows()[0].placement, "IdleInter");
    EXPECT_TRUE(ads->IsWatchingFullscreenAds());
    EXPECT_EQ(PopupInterAdsNotif::Instance.get(), nullptr);
    launch->StepSeconds(20.0f);  // the card plays, the cooldown after it passes, the next one loads
    ASSERT_TRUE(ads->IsInterstitialAdReady());

    // Cancelled with one second left: no ad, ever.
    ASSERT_TRUE(ads->ShowInterstitialAd("IdleInter", true));
    launch->StepSeconds(1.5f);
    ASSERT_NE(PopupInterAdsNotif::Instance.get(), nullptr);
    EXPECT_EQ(PopupInterAdsNotif::Instance->timer->text(), "Ads in 1s");
    PopupInterAdsNotif::Instance->CancelInter();
    EXPECT_EQ(PopupInterAdsNotif::Instance.get(), nullptr);
    EXPECT_FALSE(Showing(notice));
    // Longer than the rest of the countdown would have lasted, so a callback that survived the
    // cancel would show up as a second ad.
    launch->StepSeconds(4.0f);
    EXPECT_EQ(mediation.shows().size(), 1u);
    EXPECT_FALSE(ads->IsWatchingFullscreenAds());

    // The same panel serves the next notice from the start.
    ASSERT_TRUE(ads->ShowInterstitialAd("IdleInter", true));
    // The cancelled notice stood at 1 s; the same object must come back with the text and bar of a
    // fresh start.
    ASSERT_EQ(PopupInterAdsNotif::Instance.get(), notice);
    EXPECT_EQ(notice->timer->text(), "Ads in 2s");
    EXPECT_FLOAT_EQ(notice->fill->fillAmount(), 1.0f);
    launch->StepSeconds(3.3f);
    EXPECT_EQ(mediation.shows().size(), 2u);
}

TEST(AdsUiAds, AMissingAdTellsThePlayerByTheNetworkState) {
    struct Case {
        const char* name;
        bool online;
        bool banner;  // ask for the banner instead of a rewarded video
        bool notification;
        bool noInternet;
    };
    const Case cases[] = {
        {"rewarded, online", true, false, true, false},
        {"rewarded, offline", false, false, false, true},
        {"banner, offline", false, true, false, true},
        {"banner, online", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::SdkSettings s = services_test::CertainSettings();
        // With a fill of zero no ad of either kind can load, so each request below has to fail.
        s.ads.rewarded.fill = 0.0;
        s.ads.banner.fill = 0.0;
        flow_test::TempDir dir;
        auto launch = BootPlaying(dir, s);
        // Installed after the boot, so the start itself does not depend on the case. The flag is
        // captured by value because the platform keeps the probe.
        launch->engine.Subsystem<engine::Platform>().set_reachabilityProbe([online = c.online] {
            return online ? engine::InternetReachability::ReachableViaLocalAreaNetwork
                          : engine::InternetReachability::NotReachable;
        });
        AdManager* ads = AdManager::Instance();
        int rewards = 0;
        if (c.banner)
            EXPECT_FALSE(ads->ShowBanner());
        else
            EXPECT_FALSE(ads->ShowRewardedAds("SkipLv", [&rewards] { ++rewards; }));
        // A rewarded video that could not be shown must not pay.
        EXPECT_EQ(rewards, 0);
        launch->Step(1);

        game::GUIManager* gui = game::GUIManager::Instance();
        // A panel that is missing or of another type gives null here, which Showing reports as not
        // showing.
        auto* notification = dynamic_cast<game::PopupNotification*>(gui->GetPanel(UiPanelType::PopupNotification));
        auto* noInternet = dynamic_cast<game::PopupNoInternet*>(gui->GetPanel(UiPanelType::PopupNoInternet));
        EXPECT_EQ(Showing(notification), c.notification);
        // Offline, both kinds of request lead to the no-internet popup. Online, a missing video is
        // explained, while a missing banner passes without a word.
        EXPECT_EQ(Showing(noInternet), c.noInternet);
        if (c.notification) {
            ASSERT_TRUE(notification->txtMessage);
            EXPECT_EQ(notification->txtMessage->text(), "No reward video available! Try again later.");
            launch->StepSeconds(3.2f);
            EXPECT_FALSE(Showing(notification)) << "it closes itself after 3 s";
        }
    }
}

}  // namespace
