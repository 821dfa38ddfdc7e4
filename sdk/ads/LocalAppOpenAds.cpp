/*
 * Answers app-open load requests after a delay and reports pause changes. Load records the
 * request, then either rejects it or waits, checks the network, rolls for a fill and draws a
 * revenue for the new ad. Answers, completion and state changes are posted through the context
 * under the lifetime guard, so callers are not called back from within their own call. Tick must
 * run regularly for state changes to be noticed.
 */
#include "sdk/ads/LocalAppOpenAds.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/core/SdkContext.h"

namespace sdk {

LocalAppOpenAds::LocalAppOpenAds(SdkContext& context)
    : context_(context),
      service_(std::make_shared<LocalAppOpenAd::Service>(
          LocalAppOpenAd::Service{context, context.MakeRandom("appOpen.show")})),
      loadRandom_(context.MakeRandom("appOpen.load")) {}

void LocalAppOpenAds::Initialize(std::function<void()> onComplete) {
    context_.After(context_.settings().appOpen.initDelay, lifetime_.Guard([this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) context_.Post(lifetime_.Guard(onComplete));
    }));
}

// The unit's own rate wins, even when it is 0; a unit missing from the map gets the general rate.
double LocalAppOpenAds::FillOf(const std::string& adUnitId) const {
    const AppOpenSettings& settings = context_.settings().appOpen;
    const auto it = settings.unitFill.find(adUnitId);
    return it != settings.unitFill.end() ? it->second : settings.ad.fill;
}

void LocalAppOpenAds::Load(const std::string& adUnitId, AdOrientation, const AdRequest&, LoadCallback callback) {
    // Recorded before any check, so rejected requests with an empty id are listed too.
    loadRequests_.push_back(adUnitId);
    auto answer = [this](LoadCallback cb, std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error) {
        context_.Post(lifetime_.Guard([cb = std::move(cb), ad = std::move(ad), error = std::move(error)] {
            if (cb) cb(ad, error);
        }));
    };
    if (adUnitId.empty()) {
        answer(std::move(callback), nullptr,
               AppOpenAdError{AppOpenAdError::kInvalidRequest, "Invalid request: the ad unit id is empty."});
        return;
    }
    context_.After(
        context_.settings().appOpen.ad.loadDelay,
        lifetime_.Guard([this, adUnitId, answer, callback = std::move(callback)]() mutable {
            // Checked after the delay, so what counts is the network when the answer is due, not
            // when Load was called.
            if (context_.offline()) {
                answer(std::move(callback), nullptr, AppOpenAdError{AppOpenAdError::kNetworkError, "Network error."});
                return;
            }
            if (!SdkContext::Roll(loadRandom_, FillOf(adUnitId))) {
                answer(std::move(callback), nullptr, AppOpenAdError{AppOpenAdError::kNoFill, "No fill."});
                return;
            }
            const AdFormatSettings& ad = context_.settings().appOpen.ad;
            const double revenue = SdkContext::Between(loadRandom_, ad.revenueMin, ad.revenueMax);
            answer(std::move(callback), std::make_shared<LocalAppOpenAd>(service_, adUnitId, revenue), std::nullopt);
        }));
}

void LocalAppOpenAds::Tick() {
    const bool paused = context_.engine().application().isPaused();
    // The first tick has nothing to compare with, so it just records the state and reports no
    // change.
    if (lastPaused_ && *lastPaused_ != paused) {
        const AppState state = paused ? AppState::Background : AppState::Foreground;
        context_.Post(lifetime_.Guard([this, state] {
            if (appStateListener_) appStateListener_(state);
        }));
    }
    lastPaused_ = paused;
}

}  // namespace sdk
