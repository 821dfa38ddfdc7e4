/*
 * Declares an ad mediation that plays its ads itself. Rewarded video and interstitial share one
 * path: their public calls hand the matching Slot to Load and ShowFullScreen, and availability is
 * read from that slot's state. The banner has a slot too, but its size, position and visibility
 * live in separate members. The listener setters just store what they get, so a listener must be
 * in place before the event it should hear is delivered.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/Lifetime.h"

namespace sdk {

class SdkContext;
struct AdFormatSettings;

// The mediation SDK played locally: each load fills or fails by the settings' rate
// after their delay, a shown ad is a full-screen card (AdCard), and each show yields
// an impression with a drawn network and revenue. Offline, loads fail with
// AdError::kNoInternet and the SDK waits for the network to finish starting (when it
// tracks the network state).
class LocalAdMediation final : public AdMediation {
public:
    // One show request and how it ended, for recorders.
    struct ShowRecord {
        AdCardFormat format = AdCardFormat::Interstitial;
        std::string placement;
        bool presented = false;
        std::optional<AdCardResult> result;  // once the card has closed
    };

    explicit LocalAdMediation(SdkContext& context);

    // Replaces the listener stored before, so there is one at a time; an empty function clears it.
    void SetInitializationCompletedListener(std::function<void()> listener) override {
        initListener_ = std::move(listener);
    }
    void SetRewardedVideoListener(RewardedVideoListener listener) override { rewardedListener_ = std::move(listener); }
    void SetInterstitialListener(InterstitialListener listener) override {
        interstitialListener_ = std::move(listener);
    }
    void SetBannerListener(BannerListener listener) override { bannerListener_ = std::move(listener); }
    void SetImpressionDataListener(std::function<void(const ImpressionData&)> listener) override {
        impressionListener_ = std::move(listener);
    }

    // Stores the flag and starts nothing, so the call has no effect until the flag is read.
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void Init(const std::string& appKey) override;
    bool initialized() const override { return initialized_; }
    void ValidateIntegration() override;

    void SetConsent(bool consent) override;
    // An empty optional means no choice is known, which differs from a refusal. Test the contained
    // value: a plain check of the optional is also true for a stored false.
    std::optional<bool> consent() const override;

    void InitAdQuality(const std::string& appKey) override;
    bool adQualityInitialized() const override { return adQuality_; }

    void LoadRewardedVideo() override { Load(rewarded_); }
    // False while a load is still running as well as before any load, since Loading and Idle both
    // differ from Loaded.
    bool IsRewardedVideoAvailable() const override { return rewarded_.state == LoadState::Loaded; }
    void ShowRewardedVideo(const std::string& placement) override { ShowFullScreen(rewarded_, placement); }

    void LoadInterstitial() override { Load(interstitial_); }
    bool IsInterstitialReady() const override { return interstitial_.state == LoadState::Loaded; }
    void ShowInterstitial(const std::string& placement) override { ShowFullScreen(interstitial_, placement); }

    void LoadBanner(const BannerSize& size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    BannerState banner() const override;

    void OnApplicationPause(bool paused) override;

    bool paused() const { return paused_; }
    bool fullScreenShowing() const { return fullScreenShowing_; }
    // Refers to the live list, so references to its elements do not survive a later append that
    // makes the vector grow.
    const std::vector<ShowRecord>& shows() const { return shows_; }
    const std::string& appKey() const { return appKey_; }

private:
    enum class Kind { Rewarded, Interstitial, Banner };
    enum class LoadState { Idle, Loading, Loaded };
    // The load state of one ad format with its own generator, so draws for one format leave the
    // sequences of the others alone. There is no default constructor, so each slot must be set up
    // in the owner's initializer list.
    struct Slot {
        Slot(Kind k, engine::Random r) : kind(k), random(r) {}
        Kind kind;
        engine::Random random;
        LoadState state = LoadState::Idle;
        AdInfo info;
        // FinishLoad also receives a generation by value, so a delayed finish can be compared with
        // the slot's current number and recognized as outdated.
        std::uint64_t generation = 0;
    };

    const AdFormatSettings& FormatSettings(Kind kind) const;
    void FinishInit();
    void Load(Slot& slot);
    void FinishLoad(Slot& slot, std::uint64_t generation);
    void LoadFailed(Slot& slot, const AdError& error);
    AdInfo MakeInfo(Slot& slot);
    void ShowFullScreen(Slot& slot, const std::string& placement);
    void ShowFailed(Slot& slot, const AdError& error, const AdInfo& info);
    void CardClosed(Kind kind, const AdInfo& info, const std::string& placement, std::size_t record,
                    AdCardResult result);
    void PostImpression(const AdInfo& info, const std::string& placement);
    void BannerBecameVisible();
    template <class F>
    void Emit(F event);

    // Held by reference, so the context must outlive this object.
    SdkContext& context_;
    std::function<void()> initListener_;
    RewardedVideoListener rewardedListener_;
    InterstitialListener interstitialListener_;
    BannerListener bannerListener_;
    std::function<void(const ImpressionData&)> impressionListener_;

    Slot rewarded_;
    Slot interstitial_;
    Slot banner_;
    engine::Random showRandom_;

    std::string appKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool waitingForNetwork_ = false;
    bool trackNetwork_ = false;
    bool adQuality_ = false;
    bool paused_ = false;
    bool fullScreenShowing_ = false;

    BannerSize bannerSize_;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool bannerHidden_ = false;
    bool bannerVisible_ = false;
    bool bannerImpressionMade_ = false;

    std::vector<ShowRecord> shows_;
    // Declared last and so destroyed first, before the slots and listeners that a guarded callback
    // could touch.
    Lifetime lifetime_;
};

}  // namespace sdk
