#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sdk {

// What the mediation SDK tells about the ad behind an event.
struct AdInfo {
    std::string auctionId;
    std::string adUnit;     // "rewarded_video", "interstitial" or "banner"
    std::string adNetwork;  // the network that filled it
    std::string instanceName;
    std::string instanceId;
    std::string country;
    double revenue = 0.0;   // US dollars
    std::string precision;  // "BID" or "RATE"
    std::string segmentName;
};

// A placement as the SDK reports it with a reward.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdError {
    int code = 0;
    std::string description;

    static constexpr int kInitFailed = 508;  // used before the SDK has started
    static constexpr int kNoFill = 509;      // no ad to load or show
    static constexpr int kNoInternet = 520;
    static constexpr int kShowFailed = 1022;  // the network could not present it
    static constexpr int kAlreadyShowing = 1036;
};

// One paid impression, as the revenue reporting reads it.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;  // empty when the network did not say
    std::string instanceName;
    std::string instanceId;
    std::string country;
    std::string placement;
    std::optional<double> revenue;  // US dollars; absent when not reported
    std::string precision;
    std::string segmentName;
};

struct BannerSize {
    std::string description = "BANNER";
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static BannerSize Banner() { return {}; }
};

enum class BannerPosition { Top, Bottom };

// The banner as a window would draw it.
struct BannerState {
    bool loaded = false;
    bool visible = false;
    BannerSize size;
    BannerPosition position = BannerPosition::Bottom;
    std::string network;
};

// Listener slots of the rewarded video; any may be left empty.
struct RewardedVideoListener {
    std::function<void(const AdInfo&)> onAdAvailable;
    std::function<void()> onAdUnavailable;
    std::function<void(const AdInfo&)> onAdOpened;
    std::function<void(const AdInfo&)> onAdClosed;
    std::function<void(const AdPlacementInfo&, const AdInfo&)> onAdRewarded;
    std::function<void(const AdError&, const AdInfo&)> onAdShowFailed;
    std::function<void(const AdPlacementInfo&, const AdInfo&)> onAdClicked;
};

struct InterstitialListener {
    std::function<void(const AdInfo&)> onAdReady;
    std::function<void(const AdError&)> onAdLoadFailed;
    std::function<void(const AdInfo&)> onAdOpened;
    std::function<void(const AdInfo&)> onAdShowSucceeded;
    std::function<void(const AdError&, const AdInfo&)> onAdShowFailed;
    std::function<void(const AdInfo&)> onAdClicked;
    std::function<void(const AdInfo&)> onAdClosed;
};

struct BannerListener {
    std::function<void(const AdInfo&)> onAdLoaded;
    std::function<void(const AdError&)> onAdLoadFailed;
    std::function<void(const AdInfo&)> onAdClicked;
    std::function<void(const AdInfo&)> onAdScreenPresented;
    std::function<void(const AdInfo&)> onAdScreenDismissed;
    std::function<void(const AdInfo&)> onAdLeftApplication;
};

}  // namespace sdk
