/*
 * Plays ad mediation without a network: three slots (rewarded, interstitial, banner) hold a load
 * state, the current ad and a random stream. A load waits on a timer and FinishLoad decides
 * whether it fills; a full-screen show uses up the loaded ad, hands a card to the context and ends
 * in CardClosed. Init must have finished before loads or shows succeed. Listener calls go through
 * Emit, which posts them, and the code relies on posts keeping their order.
 */
#include "sdk/ads/LocalAdMediation.h"

#include "engine/core/Log.h"
#include "sdk/core/InstallState.h"
#include "sdk/core/SdkContext.h"

namespace sdk {
namespace {

// Pause between attempts to start while offline with network tracking on.
constexpr double kNetworkRetrySeconds = 1.0;

// Indexed by the numeric value of Kind, so the names must stay in the order of its enumerators and
// kind must be 0 to 2.
const char* UnitName(int kind) {
    static const char* const names[] = {"rewarded_video", "interstitial", "banner"};
    return names[kind];
}

// The upper bound of Range is taken as exclusive: 0 to 15 covers the sixteen digits, while 16
// would pick the terminating null.
std::string HexText(engine::Random& random, int length) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < length; ++i) text += digits[random.Range(0, 16)];
    return text;
}

}  // namespace

// The slots and the shows draw from separately named streams, so an extra banner load does not
// shift which rewarded loads fill.
LocalAdMediation::LocalAdMediation(SdkContext& context)
    : context_(context),
      rewarded_{Kind::Rewarded, context.MakeRandom("ads.rewarded")},
      interstitial_{Kind::Interstitial, context.MakeRandom("ads.interstitial")},
      banner_{Kind::Banner, context.MakeRandom("ads.banner")},
      showRandom_(context.MakeRandom("ads.show")) {}

// The guard ties the event to this object's lifetime, since it runs after the current call has
// returned. Events look up their listener when they run, so one replaced in between hears the
// event in place of the old one.
template <class F>
void LocalAdMediation::Emit(F event) {
    context_.Post(lifetime_.Guard(std::move(event)));
}

// Looked up anew at each use, so changed settings reach the next load or show.
const AdFormatSettings& LocalAdMediation::FormatSettings(Kind kind) const {
    const AdMediationSettings& ads = context_.settings().ads;
    switch (kind) {
        case Kind::Rewarded:
            return ads.rewarded;
        case Kind::Interstitial:
            return ads.interstitial;
        case Kind::Banner:
            break;
    }
    return ads.banner;
}

void LocalAdMediation::Init(const std::string& appKey) {
    // Set from the first accepted Init, so a second one is also turned away during the start delay
    // and while waiting for the network.
    if (initStarted_) {
        engine::Log::Warning("ad mediation: Init called again; the SDK is already starting or started");
        return;
    }
    if (appKey.empty()) {
        engine::Log::Error("ad mediation: Init with an empty app key; the SDK does not start");
        return;
    }
    initStarted_ = true;
    appKey_ = appKey;
    engine::Log::Info("ad mediation: starting with app key " + appKey);
    context_.After(context_.settings().ads.initDelay, lifetime_.Guard([this] { FinishInit(); }));
}

// Runs when the start delay is over. Offline with tracking on, it sets itself up again after each
// retry pause until the connection is back; tracking is read at each attempt, so switching it off
// ends the wait at the next one.
void LocalAdMediation::FinishInit() {
    if (context_.offline()) {
        if (trackNetwork_) {
            // The flag keeps the message to one line per wait instead of one per retry.
            if (!waitingForNetwork_) engine::Log::Info("ad mediation: no internet; waiting for the network to start");
            waitingForNetwork_ = true;
            context_.After(kNetworkRetrySeconds, lifetime_.Guard([this] { FinishInit(); }));
        } else {
            // Without network tracking the start is lost; a later Init may try again.
            engine::Log::Warning("ad mediation: could not start, no internet");
            initStarted_ = false;
        }
        return;
    }
    waitingForNetwork_ = false;
    // Set before the event is posted, so a listener that loads an ad at once finds the SDK
    // started.
    initialized_ = true;
    Emit([this] {
        if (initListener_) initListener_();
    });
}

// Only logs, and works before Init too: the key is then reported as missing and the SDK as not
// started.
void LocalAdMediation::ValidateIntegration() {
    const AdMediationSettings& ads = context_.settings().ads;
    std::string networks;
    for (const std::string& n : ads.networks) networks += (networks.empty() ? "" : ", ") + n;
    engine::Log::Info("ad mediation: integration check: app key " +
                      (appKey_.empty() ? std::string("missing") : "present") + ", SDK " +
                      (initialized_ ? "started" : "not started") + ", adapters verified: " + networks);
}

// The answer is kept in the install state, with no copy here, so consent() reads it back from
// there.
void LocalAdMediation::SetConsent(bool consent) {
    context_.install().SetAdConsent(consent);
    engine::Log::Info(std::string("ad mediation: consent set to ") + (consent ? "true" : "false"));
}

std::optional<bool> LocalAdMediation::consent() const { return context_.install().adConsent(); }

// Independent of Init: the monitor can start before or without the mediation SDK.
void LocalAdMediation::InitAdQuality(const std::string& appKey) {
    if (appKey.empty()) {
        engine::Log::Error("ad quality: initialise with an empty app key; the monitor does not start");
        return;
    }
    adQuality_ = true;
    engine::Log::Info("ad quality: monitor started");
}

// Starts a load unless one is running. A rewarded or interstitial slot that is already full
// ignores the call and sends no event, while a loaded banner is replaced.
void LocalAdMediation::Load(Slot& slot) {
    if (!initialized_) {
        engine::Log::Warning(std::string("ad mediation: ") + UnitName(static_cast<int>(slot.kind)) +
                             " load before the SDK has started");
        LoadFailed(slot, AdError{AdError::kInitFailed, "Init not completed"});
        return;
    }
    if (slot.state == LoadState::Loading) return;
    if (slot.state == LoadState::Loaded && slot.kind != Kind::Banner) return;
    if (slot.kind == Kind::Banner) {
        // The new banner starts out invisible and may earn an impression of its own.
        bannerVisible_ = false;
        bannerImpressionMade_ = false;
    }
    slot.state = LoadState::Loading;
    // The timer remembers the number of its load. If load 1 is pending, DestroyBanner moves the
    // number to 2 and a new load to 3; the timer of load 1 then finds 3 and does nothing. The slot
    // is captured by reference, which holds because slots are members and the timer is guarded.
    const std::uint64_t generation = ++slot.generation;
    context_.After(FormatSettings(slot.kind).loadDelay,
                   lifetime_.Guard([this, &slot, generation] { FinishLoad(slot, generation); }));
}

void LocalAdMediation::FinishLoad(Slot& slot, std::uint64_t generation) {
    if (slot.generation != generation || slot.state != LoadState::Loading) return;
    // The connection is judged when the load ends, so going offline during the delay fails it.
    if (context_.offline()) {
        LoadFailed(slot, AdError{AdError::kNoInternet, "No internet connection"});
        return;
    }
    if (!SdkContext::Roll(slot.random, FormatSettings(slot.kind).fill)) {
        LoadFailed(slot, AdError{AdError::kNoFill, "No ads to show"});
        return;
    }
    slot.info = MakeInfo(slot);
    slot.state = LoadState::Loaded;
    // The event carries its own copy, because the slot may hold another ad by the time it runs.
    const AdInfo info = slot.info;
    switch (slot.kind) {
        case Kind::Rewarded:
            Emit([this, info] {
                if (rewardedListener_.onAdAvailable) rewardedListener_.onAdAvailable(info);
            });
            break;
        case Kind::Interstitial:
            Emit([this, info] {
                if (interstitialListener_.onAdReady) interstitialListener_.onAdReady(info);
            });
            break;
        case Kind::Banner:
            Emit([this, info] {
                if (bannerListener_.onAdLoaded) bannerListener_.onAdLoaded(info);
            });
            // A banner that loads while hidden earns its impression later, in DisplayBanner.
            if (!bannerHidden_) BannerBecameVisible();
            break;
    }
}

// Reports a failed load and frees the slot for another try. The state changes only when a load was
// running; a refusal before the start leaves it as it was. The rewarded listener has no load
// error, so it hears only that no ad is available.
void LocalAdMediation::LoadFailed(Slot& slot, const AdError& error) {
    if (slot.state == LoadState::Loading) slot.state = LoadState::Idle;
    switch (slot.kind) {
        case Kind::Rewarded:
            Emit([this] {
                if (rewardedListener_.onAdUnavailable) rewardedListener_.onAdUnavailable();
            });
            break;
        case Kind::Interstitial:
            Emit([this, error] {
                if (interstitialListener_.onAdLoadFailed) interstitialListener_.onAdLoadFailed(error);
            });
            break;
        case Kind::Banner:
            Emit([this, error] {
                if (bannerListener_.onAdLoadFailed) bannerListener_.onAdLoadFailed(error);
            });
            break;
    }
}

// Describes the ad of a filled load. The draws advance the slot's own stream, so adding one here
// changes the later results of a seeded run. Revenue is fixed now and reported when the ad shows.
AdInfo LocalAdMediation::MakeInfo(Slot& slot) {
    const AdMediationSettings& ads = context_.settings().ads;
    const AdFormatSettings& format = FormatSettings(slot.kind);
    AdInfo info;
    // Five hex groups of 8, 4, 4, 4 and 12 digits, 36 characters with the dashes.
    info.auctionId = HexText(slot.random, 8) + "-" + HexText(slot.random, 4) + "-" + HexText(slot.random, 4) + "-" +
                     HexText(slot.random, 4) + "-" + HexText(slot.random, 12);
    info.adUnit = UnitName(static_cast<int>(slot.kind));
    // An empty list would leave nothing to draw from, so a fixed name is used instead.
    info.adNetwork =
        ads.networks.empty()
            ? std::string("ironSource")
            : ads.networks[static_cast<std::size_t>(slot.random.Range(0, static_cast<int>(ads.networks.size())))];
    info.instanceName = "Bidding";
    // Seven digits: 1000000 to 9999999.
    info.instanceId = std::to_string(slot.random.Range(1000000, 10000000));
    info.country = ads.country;
    info.revenue = SdkContext::Between(slot.random, format.revenueMin, format.revenueMax);
    info.precision = "BID";
    return info;
}

// Shows the slot's ad or reports why not. The checks run from not started to no ad to another ad
// showing, and these three refusals leave the slot unchanged, so an ad refused because another is
// up can still be shown later.
void LocalAdMediation::ShowFullScreen(Slot& slot, const std::string& placement) {
    const AdCardFormat format = slot.kind == Kind::Rewarded ? AdCardFormat::Rewarded : AdCardFormat::Interstitial;
    // Recorded before the checks, so refused shows are listed too, with presented false and no
    // result.
    shows_.push_back(ShowRecord{format, placement, false, std::nullopt});
    if (!initialized_) {
        ShowFailed(slot, AdError{AdError::kInitFailed, "Init not completed"}, AdInfo{});
        return;
    }
    if (slot.state != LoadState::Loaded) {
        ShowFailed(slot, AdError{AdError::kNoFill, "No ads to show"}, AdInfo{});
        return;
    }
    if (fullScreenShowing_) {
        ShowFailed(slot, AdError{AdError::kAlreadyShowing, "An ad is already showing"}, slot.info);
        return;
    }
    const AdFormatSettings& settings = FormatSettings(slot.kind);
    const AdInfo info = slot.info;
    // A shown ad is used up, whether it plays or not.
    slot.state = LoadState::Idle;
    if (SdkContext::Roll(showRandom_, settings.showFailRate)) {
        ShowFailed(slot, AdError{AdError::kShowFailed, "Show failed: the network could not present the ad"}, info);
        // The ad was used up by the failed show, so the game must also hear that none is left.
        if (slot.kind == Kind::Rewarded)
            Emit([this] {
                if (rewardedListener_.onAdUnavailable) rewardedListener_.onAdUnavailable();
            });
        return;
    }
    fullScreenShowing_ = true;
    shows_.back().presented = true;
    // An index still finds this record after later shows have been appended, when a reference
    // might not.
    const std::size_t record = shows_.size() - 1;
    const Kind kind = slot.kind;
    if (kind == Kind::Rewarded) {
        Emit([this, info] {
            if (rewardedListener_.onAdOpened) rewardedListener_.onAdOpened(info);
        });
        // Follows the opening at once, since the ad on screen no longer counts as available.
        Emit([this] {
            if (rewardedListener_.onAdUnavailable) rewardedListener_.onAdUnavailable();
        });
    } else {
        Emit([this, info] {
            if (interstitialListener_.onAdOpened) interstitialListener_.onAdOpened(info);
        });
        Emit([this, info] {
            if (interstitialListener_.onAdShowSucceeded) interstitialListener_.onAdShowSucceeded(info);
        });
    }
    // Paid on opening, so closing the card early does not take the impression back.
    PostImpression(info, placement);

    AdCardRequest request;
    request.format = format;
    request.placement = placement;
    request.network = info.adNetwork;
    request.seconds = settings.showSeconds;
    // Drawn after the show-failure and missing-revenue rolls from the same stream; changing that
    // order changes seeded runs.
    request.userClosesEarly = SdkContext::Roll(showRandom_, settings.closeEarlyRate);
    request.closeEarlyAfter = context_.settings().ads.closeEarlyAfter;
    context_.ShowAdCard(request, lifetime_.Guard([this, kind, info, placement, record](AdCardResult result) {
        CardClosed(kind, info, placement, record, result);
    }));
}

// Leaves the slot's state alone; the caller has already decided whether the ad is used up. Info is
// empty when there was no ad to describe.
void LocalAdMediation::ShowFailed(Slot& slot, const AdError& error, const AdInfo& info) {
    engine::Log::Warning("ad mediation: " + std::string(UnitName(static_cast<int>(slot.kind))) + " show failed (" +
                         std::to_string(error.code) + " " + error.description + ")");
    if (slot.kind == Kind::Rewarded)
        Emit([this, error, info] {
            if (rewardedListener_.onAdShowFailed) rewardedListener_.onAdShowFailed(error, info);
        });
    else
        Emit([this, error, info] {
            if (interstitialListener_.onAdShowFailed) interstitialListener_.onAdShowFailed(error, info);
        });
}

void LocalAdMediation::CardClosed(Kind kind, const AdInfo& info, const std::string& placement, std::size_t record,
                                  AdCardResult result) {
    // Cleared before the close event is posted, so a listener may show the next ad from inside it.
    fullScreenShowing_ = false;
    if (record < shows_.size()) shows_[record].result = result;
    // An interstitial gives no reward, so its result is only recorded.
    if (kind == Kind::Interstitial) {
        Emit([this, info] {
            if (interstitialListener_.onAdClosed) interstitialListener_.onAdClosed(info);
        });
        return;
    }
    auto closed = [this, info] {
        if (rewardedListener_.onAdClosed) rewardedListener_.onAdClosed(info);
    };
    // Closing before the countdown ends brings the close event alone, without a reward.
    if (result != AdCardResult::Watched) {
        Emit(closed);
        return;
    }
    const AdPlacementInfo reward{placement, "Virtual Item", 1};
    auto rewarded = [this, reward, info] {
        if (rewardedListener_.onAdRewarded) rewardedListener_.onAdRewarded(reward, info);
    };
    // The setting picks which of the two events the game hears first, so a listener must not
    // assume the reward comes before the close.
    if (context_.settings().ads.rewardAfterClose) {
        Emit(closed);
        Emit(rewarded);
    } else {
        Emit(rewarded);
        Emit(closed);
    }
}

void LocalAdMediation::PostImpression(const AdInfo& info, const std::string& placement) {
    ImpressionData data;
    data.auctionId = info.auctionId;
    data.adUnit = info.adUnit;
    data.adNetwork = info.adNetwork;
    data.instanceName = info.instanceName;
    data.instanceId = info.instanceId;
    data.country = info.country;
    data.placement = placement;
    // Unreported revenue stays absent rather than 0, so a reader can tell it from an ad that paid
    // nothing.
    if (!SdkContext::Roll(showRandom_, context_.settings().ads.missingRevenueRate)) data.revenue = info.revenue;
    data.precision = info.precision;
    data.segmentName = info.segmentName;
    Emit([this, data] {
        if (impressionListener_) impressionListener_(data);
    });
}

// Size and position are taken even if Load then returns early, so a call during a running load
// still changes how that banner will appear.
void LocalAdMediation::LoadBanner(const BannerSize& size, BannerPosition position) {
    bannerSize_ = size;
    bannerPosition_ = position;
    Load(banner_);
}

// One loaded banner pays once: load, hide and display again makes it visible twice but posts a
// single impression.
void LocalAdMediation::BannerBecameVisible() {
    bannerVisible_ = true;
    if (bannerImpressionMade_) return;
    bannerImpressionMade_ = true;
    PostImpression(banner_.info, "DefaultBanner");
}

// With no banner loaded this only lifts the hiding, and FinishLoad shows the banner when it
// arrives.
void LocalAdMediation::DisplayBanner() {
    bannerHidden_ = false;
    if (banner_.state == LoadState::Loaded && !bannerVisible_) BannerBecameVisible();
}

// The banner stays loaded, so DisplayBanner can bring it back without a new load.
void LocalAdMediation::HideBanner() {
    bannerHidden_ = true;
    bannerVisible_ = false;
}

// The raised generation makes a pending load's timer do nothing. bannerHidden_ is kept, so after
// HideBanner the next banner also loads out of sight.
void LocalAdMediation::DestroyBanner() {
    ++banner_.generation;
    banner_.state = LoadState::Idle;
    bannerVisible_ = false;
    bannerImpressionMade_ = false;
}

BannerState LocalAdMediation::banner() const {
    BannerState state;
    state.loaded = banner_.state == LoadState::Loaded;
    state.visible = bannerVisible_;
    state.size = bannerSize_;
    state.position = bannerPosition_;
    // The slot keeps the last ad's info after DestroyBanner, so the network is given only while a
    // banner is loaded.
    if (state.loaded) state.network = banner_.info.adNetwork;
    return state;
}

void LocalAdMediation::OnApplicationPause(bool paused) {
    paused_ = paused;
    engine::Log::Info(std::string("ad mediation: application ") + (paused ? "paused" : "resumed"));
}

}  // namespace sdk
