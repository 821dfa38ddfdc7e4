/*
 * Checks the card that stands for a full-screen ad in the game's window, and the strip that stands
 * for a banner. CardRig joins an engine, the presenter and a full-window game button, so a test
 * can show a card, step time, click and see who got the press. A card counts down, then lets the
 * player close it, and the result reaches the callback given to Show. The strip follows a
 * BannerState that the presenter reads through a function. The last test puts the presenter under
 * the real mediation to see when a reward is paid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/FrameDrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/services/AdCardWords.h"
#include "sdk/Sdk.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/ads/WindowAdCard.h"
#include "tests/game/services/ServicesTestSupport.h"
#include "tests/support/TextAudit.h"

namespace {

using sdk::AdCardFormat;
using sdk::AdCardRequest;
using sdk::AdCardResult;
using sdk::WindowAdCard;

// One frame at 60 per second; the rig's steps all advance by this much.
constexpr float kDt = 1.0f / 60.0f;

// An engine drawing with the null backend on a portrait 540 x 960 window, the window's
// card presenter, and a button of the game on a canvas below it.
struct CardRig {
    // The callbacks made here and in Record capture `this`, so a rig has to stay where it was
    // built.
    CardRig() {
        engine.Subsystem<engine::RenderSystem>().SetScreenSize(540, 960);
        card = std::make_shared<WindowAdCard>(
            engine, [this] { return banner; }, &game::AdCardWords::Grants);
        engine::Canvas& game = engine::UIBuilder::CreateCanvas(engine, "GameCanvas", 40);
        // In this window a canvas unit is half a pixel, so 1080 x 1920 units cover all of 540 x
        // 960: a press anywhere reaches the game unless something above takes it.
        gameButton = &engine::UIBuilder::CreateButton(game.transform(), "Play", "PLAY", {1080.0f, 1920.0f});
        gameButton->onClick.AddListener(this, [this] { ++gamePresses; });
        // One frame lays out the canvases, so that rectangles can be measured and clicked from the
        // start.
        Step(1);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void StepFor(double seconds) {
        // The small margin absorbs rounding in the summed frame times: 1 s should take 60 frames
        // and not 61 because the sum fell a hair short.
        const double end = engine.time().realtimeSinceStartupAsDouble() + seconds - 1e-6;
        while (engine.time().realtimeSinceStartupAsDouble() < end) engine.Step(kDt);
    }
    std::function<void(AdCardResult)> Record() {
        return [this](AdCardResult r) { results.push_back(r); };
    }
    static AdCardRequest Request(AdCardFormat format, std::string placement, double seconds) {
        AdCardRequest r;
        r.format = format;
        r.placement = std::move(placement);
        r.network = "unityads";
        r.seconds = seconds;
        // A window ignores the simulated user: only a press closes the card.
        r.userClosesEarly = true;
        r.closeEarlyAfter = 0.5;
        return r;
    }
    // The top card's object at `path` (under the card canvas), if any.
    engine::GameObject* Part(const std::string& path) {
        engine::Canvas* c = card->canvas();
        if (!c) return nullptr;
        const auto& kids = c->transform().children();
        // Newer cards are later children, so the walk goes backwards and skips other objects such
        // as the banner strip. It stops at the first card even if that lacks `path`, so a lower
        // card's part is never returned by mistake.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if ((*it)->gameObject().name() != "AdCard") continue;
            engine::Transform* found = (*it)->Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        return nullptr;
    }
    // Counts the card objects in the scene, which can differ from showing() for a moment: a closed
    // card stops counting there at once, while its object goes by the next frame.
    int CardViews() {
        int n = 0;
        if (engine::Canvas* c = card->canvas())
            for (engine::Transform* t : c->transform().children()) n += t->gameObject().name() == "AdCard" ? 1 : 0;
        return n;
    }
    // A press and release on the centre of `object`, each in its own frame.
    void ClickOn(const engine::GameObject& object) {
        // Uses the object's rectangle and does not ask whether it is active, so a hidden button's
        // place can be clicked too.
        const engine::Vector2 at = object.GetComponent<engine::RectTransform>()->worldRect().center();
        ClickAt(at);
    }
    void ClickAt(engine::Vector2 at) {
        engine::Input& input = engine.Subsystem<engine::Input>();
        // Down and up go into separate frames so the UI sees a whole click; its effects have
        // happened by the time this returns.
        input.QueuePointerDown(at);
        Step(1);
        input.QueuePointerUp(at);
        Step(1);
    }
    engine::GameObject* Strip() {
        engine::Canvas* c = card->canvas();
        engine::Transform* t = c ? c->transform().Find("BannerStrip") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    // Declared before the card, so it is destroyed after it: the presenter was built on this
    // engine.
    engine::Engine engine;
    sdk::BannerState banner;
    std::shared_ptr<WindowAdCard> card;
    engine::Button* gameButton = nullptr;
    int gamePresses = 0;
    std::vector<AdCardResult> results;
};

TEST(AdsUiWindowCard, TheCloseButtonComesWithTheCountdownsEndAndClosingCountsAsWatched) {
    struct Case {
        AdCardFormat format;
        const char* placement;
        double seconds;
        const char* kind;
        const char* running;  // the countdown line with one second left
        const char* over;
    };
    const Case cases[] = {
        {AdCardFormat::Rewarded, "Scan", 3.0, "Watch the video to get a scan that shows where the hiders are",
         "Reward in 1s", "Reward earned! Close the ad to collect it"},
        {AdCardFormat::Interstitial, "LoseLevel", 5.0, "The game goes on after this ad", "You can close the ad in 1s",
         "You can close the ad now"},
        {AdCardFormat::AppOpen, "", 2.0, "Your game starts after this ad", "You can close the ad in 1s",
         "You can close the ad now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CardRig rig;
        rig.card->Show(CardRig::Request(c.format, c.placement, c.seconds), rig.Record());
        rig.Step(1);
        EXPECT_EQ(rig.card->showing(), 1);
        EXPECT_EQ(rig.card->kindText(), c.kind);
        EXPECT_EQ(rig.CardViews(), 1);
        engine::GameObject* close = rig.Part("CloseButton");
        ASSERT_NE(close, nullptr);
        EXPECT_FALSE(close->activeSelf());

        // Stops just short of the end. For 3 s, about 2.82 s have passed and 0.18 s remain, which
        // the line still shows as 1s: seconds left are rounded up.
        rig.StepFor(c.seconds - 0.2);
        EXPECT_EQ(rig.card->countdownText(), c.running);
        EXPECT_FALSE(rig.card->closable());
        EXPECT_FALSE(rig.card->Close());
        // Clicks where the hidden button will appear; neither this nor Close() above may end the
        // card.
        rig.ClickOn(*close);
        EXPECT_TRUE(rig.results.empty()) << "no early close, whatever the request simulates";

        // Carries the card about a tenth of a second past its countdown.
        rig.StepFor(0.3);
        EXPECT_TRUE(rig.card->closable());
        EXPECT_EQ(rig.card->countdownText(), c.over);
        EXPECT_TRUE(close->activeSelf());
        engine::UISystem& ui = rig.engine.Subsystem<engine::UISystem>();
        // Run once the longer closing line and the button are both up, which is when text is
        // likeliest to be cut.
        const auto cut = test_support::TextAudit::Overflowing(ui);
        EXPECT_TRUE(cut.empty()) << test_support::TextAudit::Describe(cut);
        rig.StepFor(10.0);
        EXPECT_EQ(rig.card->showing(), 1) << "the card waits for the player";
        rig.ClickOn(*close);
        EXPECT_EQ(rig.results, (std::vector<AdCardResult>{AdCardResult::Watched}));
        EXPECT_EQ(rig.card->showing(), 0);
        // The view needs a frame to go, though showing() is already 0.
        rig.Step(1);
        EXPECT_EQ(rig.CardViews(), 0);
        // Closing with nothing up is refused and must not report a second result.
        EXPECT_FALSE(rig.card->Close());
        EXPECT_EQ(rig.results.size(), 1u);
    }
}

TEST(AdsUiWindowCard, TheCardTakesThePressesAndIsDrawnOverTheGame) {
    CardRig rig;
    const engine::Vector2 middle{270.0f, 480.0f};
    rig.ClickAt(middle);
    // Proves first that the game hears a press at this spot, so the silence under the card later
    // means something.
    ASSERT_EQ(rig.gamePresses, 1);
    // The number of overlay quads without a card, for comparison once one is up.
    const std::size_t gameQuads = rig.engine.Subsystem<engine::RenderSystem>().lastFrame().overlay.size();

    rig.card->Show(CardRig::Request(AdCardFormat::Interstitial, "WinLevel", 1.0), rig.Record());
    rig.Step(1);
    EXPECT_GT(rig.engine.Subsystem<engine::RenderSystem>().lastFrame().overlay.size(), gameQuads);
    rig.ClickAt(middle);
    EXPECT_EQ(rig.gamePresses, 1) << "the game under the ad heard the press";
    rig.StepFor(1.2);
    ASSERT_TRUE(rig.card->Close());
    rig.Step(1);
    // The same spot again: once the card is gone the press reaches the game, so nothing invisible
    // was left over it.
    rig.ClickAt(middle);
    EXPECT_EQ(rig.gamePresses, 2);
}

TEST(AdsUiWindowCard, StackedCardsCloseFromTheTopAndEachReportsOnce) {
    CardRig rig;
    std::vector<std::string> closed;
    rig.card->Show(CardRig::Request(AdCardFormat::Interstitial, "HuntInter", 3.0),
                   [&](AdCardResult) { closed.push_back("inter"); });
    // Puts the two countdowns a second apart, so the lower card is done while the upper one still
    // runs.
    rig.StepFor(1.0);
    rig.card->Show(CardRig::Request(AdCardFormat::AppOpen, "", 3.0), [&](AdCardResult) { closed.push_back("aoa"); });
    rig.Step(1);
    EXPECT_EQ(rig.card->showing(), 2);
    EXPECT_EQ(rig.CardViews(), 2);
    EXPECT_EQ(rig.card->kindText(), "Your game starts after this ad");

    rig.StepFor(2.5);  // the interstitial below is over, the app-open ad on top is not
    // Close acts on the top card alone. The interstitial is about 3.5 s old and could be closed,
    // but the app-open ad on top is at about 2.5 of its 3 s.
    EXPECT_FALSE(rig.card->Close());
    EXPECT_TRUE(closed.empty());
    rig.StepFor(1.0);
    engine::GameObject* topClose = rig.Part("CloseButton");
    ASSERT_NE(topClose, nullptr);
    rig.ClickOn(*topClose);
    EXPECT_EQ(closed, (std::vector<std::string>{"aoa"}));
    // With the top card gone, the presenter's texts describe the one below again.
    EXPECT_EQ(rig.card->kindText(), "The game goes on after this ad");
    // No waiting is needed: the lower card's countdown went on while it was covered.
    ASSERT_TRUE(rig.card->Close());
    EXPECT_EQ(closed, (std::vector<std::string>{"aoa", "inter"}));
    EXPECT_EQ(rig.card->showing(), 0);
}

TEST(AdsUiWindowCard, TheBannerStripFollowsTheBannerAndLetsPressesThrough) {
    CardRig rig;
    ASSERT_NE(rig.Strip(), nullptr);
    // The strip object exists from the start and is switched on and off, not created with the
    // banner.
    EXPECT_FALSE(rig.Strip()->activeSelf());
    EXPECT_FALSE(rig.card->bannerShown());

    // Changing the state is enough: the presenter reads it through the function given in the
    // constructor, and the next step shows the result.
    rig.banner.loaded = rig.banner.visible = true;
    rig.banner.network = "applovin";
    rig.Step(1);
    EXPECT_TRUE(rig.card->bannerShown());
    ASSERT_TRUE(rig.Strip()->activeSelf());
    // The strip lies along the bottom, the full width of the window.
    const engine::Rect strip = rig.Strip()->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(strip.width, 540.0f, 0.5f);
    // The height is given in canvas units, which are half a pixel here.
    EXPECT_NEAR(strip.height, WindowAdCard::kBannerHeight * 0.5f, 0.5f);
    rig.ClickOn(*rig.Strip());
    EXPECT_EQ(rig.gamePresses, 1) << "the strip stands for the banner; the game keeps its presses";

    rig.banner.visible = false;  // hidden while a full-screen ad plays, say
    rig.Step(1);
    EXPECT_FALSE(rig.Strip()->activeSelf());
    EXPECT_FALSE(rig.card->bannerShown());
}

// Every active text under `t`, the strip's too.
void TextsUnder(const engine::Transform& t, std::vector<std::string>& out) {
    // An inactive object ends the walk for its whole branch, so texts the player cannot see are
    // left out.
    if (!t.gameObject().activeInHierarchy()) return;
    if (const auto* text = t.gameObject().GetComponent<engine::Text>()) out.push_back(text->text());
    for (const engine::Transform* child : t.children()) TextsUnder(*child, out);
}

TEST(AdsUiWindowCard, TheCardSaysAdvertisementAndNamesNoPlacementOrNetwork) {
    struct Case {
        AdCardFormat format;
        const char* placement;
        const char* says;
    };
    // "SomethingNew" is a placement without words of its own and must fall back to the general
    // reward text.
    const Case cases[] = {
        {AdCardFormat::Rewarded, "ReloadBullet", "Watch the video to get a full magazine of bullets"},
        {AdCardFormat::Rewarded, "SkipLv", "Watch the video to get past this level"},
        {AdCardFormat::Rewarded, "ClaimMoneyAds", "Watch the video to get more coins for this win"},
        {AdCardFormat::Rewarded, "SomethingNew", "Watch the video to earn your reward"},
        {AdCardFormat::Interstitial, "HuntInter", "The game goes on after this ad"},
        {AdCardFormat::AppOpen, "", "Your game starts after this ad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        CardRig rig;
        // The banner is up together with the card, so the strip's texts are searched as well.
        rig.banner.loaded = rig.banner.visible = true;
        rig.banner.network = "applovin";
        rig.card->Show(CardRig::Request(c.format, c.placement, 2.0), rig.Record());
        rig.Step(2);
        std::vector<std::string> texts;
        TextsUnder(rig.card->canvas()->transform(), texts);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Advertisement"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.says), texts.end());
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            // An empty placement has to be skipped: find("") matches at 0 in any string, so the
            // check would always fail.
            if (*c.placement) {
                EXPECT_EQ(text.find(c.placement), std::string::npos);
            }
            for (const char* word : {"unityads", "applovin", "Interstitial", "Rewarded video", "App-open"})
                EXPECT_EQ(text.find(word), std::string::npos) << word;
        }
    }
}

TEST(AdsUiWindowCard, TheCardAndTheStripFitEveryWindowShape) {
    struct Size {
        int width, height;
    };
    // 9:21 portrait to 21:9 landscape.
    const Size sizes[] = {{540, 960}, {1080, 1920}, {960, 540}, {1600, 900}, {540, 1260}, {2520, 1080}};
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        CardRig rig;
        // The rig starts at 540 x 960, so this also makes an existing presenter follow a change of
        // window size.
        rig.engine.Subsystem<engine::RenderSystem>().SetScreenSize(size.width, size.height);
        rig.banner.loaded = rig.banner.visible = true;
        rig.card->Show(CardRig::Request(AdCardFormat::Rewarded, "Scan", 0.5), rig.Record());
        // Past the 0.5 s countdown, so the close button is active and gets measured with the rest.
        rig.StepFor(0.7);
        ASSERT_TRUE(rig.card->closable());
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);

        // Visits the tree with a list of objects still to open instead of recursion. Inactive
        // branches are dropped, and the canvas itself is not measured, just what lies on it.
        std::vector<const engine::Transform*> open{&rig.card->canvas()->transform()};
        int checked = 0;
        while (!open.empty()) {
            const engine::Transform* t = open.back();
            open.pop_back();
            if (!t->gameObject().activeInHierarchy()) continue;
            for (const engine::Transform* child : t->children()) open.push_back(child);
            const auto* rect = t->gameObject().GetComponent<engine::RectTransform>();
            if (!rect || t == &rig.card->canvas()->transform()) continue;
            const engine::Rect r = rect->worldRect();
            SCOPED_TRACE(t->gameObject().name());
            EXPECT_GE(r.xMin(), -0.5f);
            EXPECT_GE(r.yMin(), -0.5f);
            EXPECT_LE(r.xMax(), w + 0.5f);
            EXPECT_LE(r.yMax(), h + 0.5f);
            ++checked;
        }
        // Guards against a walk that finds almost nothing and so passes without having tested the
        // layout.
        EXPECT_GT(checked, 8);

        const engine::Rect strip = rig.Strip()->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_NEAR(strip.width, w, 0.5f);
        EXPECT_GT(strip.height, 0.0f);
        // At 960 x 540, for example, the limit is 54 pixels.
        EXPECT_LE(strip.height, h * 0.1f + 0.5f) << "a banner takes no more than a tenth of the window";
        // The game's screens start where the strip ends.
        EXPECT_NEAR(rig.engine.Subsystem<engine::UISystem>().safeArea().y, strip.yMax(), 0.5f);
    }
}

TEST(AdsUiWindowCard, TheSafeAreaIsGivenBackWhenTheBannerGoes) {
    CardRig rig;
    engine::UISystem& ui = rig.engine.Subsystem<engine::UISystem>();
    rig.banner.loaded = rig.banner.visible = true;
    rig.Step(1);
    EXPECT_NEAR(ui.safeArea().y, 80.0f, 0.5f);  // 160 units at half a pixel each
    // The banner stays loaded; being hidden is enough to give the space back.
    rig.banner.visible = false;
    rig.Step(1);
    EXPECT_EQ(ui.safeArea().y, 0.0f);
    EXPECT_EQ(ui.safeArea().height, 960.0f);
}

TEST(AdsUiWindowCard, ACardStillUpWhenThePresenterIsReplacedStillFinishes) {
    CardRig rig;
    rig.card->Show(CardRig::Request(AdCardFormat::Rewarded, "ClaimGun", 1.0), rig.Record());
    rig.Step(1);
    // Looked up before the presenter is released, because Part goes through rig.card.
    engine::GameObject* close = rig.Part("CloseButton");
    ASSERT_NE(close, nullptr);
    // A Ref turns false once its object is destroyed, so it can tell later whether the canvas is
    // still there, where a plain pointer could not.
    const engine::Ref<engine::GameObject> canvas(&rig.card->canvas()->gameObject());
    // Drops the rig's hold on the presenter with a card still up. The card has to go on counting
    // and keep its callback, or whoever asked for the ad would never hear back.
    rig.card.reset();
    rig.StepFor(1.2);
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(close->activeSelf()) << "the old card still counts down";
    rig.ClickOn(*close);
    EXPECT_EQ(rig.results, (std::vector<AdCardResult>{AdCardResult::Watched}));
    rig.Step(1);
    EXPECT_FALSE(canvas) << "a replaced presenter leaves nothing behind once its cards are closed";

    // With nothing up, the view goes with the presenter at once.
    CardRig idle;
    const engine::Ref<engine::GameObject> idleCanvas(&idle.card->canvas()->gameObject());
    idle.card.reset();
    idle.Step(1);
    EXPECT_FALSE(idleCanvas);
}

TEST(AdsUiWindowCard, ARewardedVideoPaysOnlyWhenThePlayerClosesItAfterTheCountdown) {
    services_test::TempFolder dir;
    sdk::SdkSettings s = services_test::Settings(dir);
    s.ads.rewarded.closeEarlyRate = 1.0;  // what a headless user would do; the window ignores it
    services_test::ServicesRun run(dir.path(), s);
    run.engine.Subsystem<engine::RenderSystem>().SetScreenSize(540, 960);
    // Built without the words function that CardRig passes, which is why the card shows the
    // general text below even for "Scan".
    auto card = std::make_shared<WindowAdCard>(run.engine, [&run] { return run.sdk.adMediation().banner(); });
    // Puts the window's card in place before the ads start, so the video shown below is played on
    // it.
    run.sdk.SetAdCard(card);

    sdk::AdMediation& ads = run.sdk.adMediation();
    int rewarded = 0, closedEvents = 0;
    sdk::RewardedVideoListener listener;
    // Rewards and closings are counted apart, to show that neither comes early and that one close
    // brings one of each.
    listener.onAdRewarded = [&](const sdk::AdPlacementInfo&, const sdk::AdInfo&) { ++rewarded; };
    listener.onAdClosed = [&](const sdk::AdInfo&) { ++closedEvents; };
    ads.SetRewardedVideoListener(listener);
    ads.Init("app-key");
    run.StepFor(1.0);
    // Loading takes simulated time, hence the wait before the video is expected to be ready.
    ads.LoadRewardedVideo();
    run.StepFor(1.5);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());

    ads.ShowRewardedVideo("Scan");
    run.Step(1);
    ASSERT_EQ(card->showing(), 1);
    EXPECT_EQ(card->kindText(), "Watch the video to earn your reward") << "no words given: no placement id either";
    run.StepFor(8.0);  // well past the 3 s countdown
    EXPECT_EQ(rewarded, 0) << "nothing is earned before the player closes the card";
    EXPECT_EQ(closedEvents, 0);
    ASSERT_TRUE(card->Close());
    // Gives the listener's events a couple of frames to arrive after the close.
    run.Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closedEvents, 1);
    const auto& shows = run.sdk.localAdMediation().shows();
    ASSERT_EQ(shows.size(), 1u);
    // The mediation's own record must agree: a close after the countdown is a watched ad, despite
    // the early-close rate of 1.0.
    EXPECT_EQ(shows[0].result, AdCardResult::Watched);
}

}  // namespace
