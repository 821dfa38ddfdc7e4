/*
 * Plays one app-open ad through a single use. Show reaches the context through the weakly held
 * service, rolls for a presentation failure, then posts the opened, impression and paid events and
 * puts up the card, whose closing posts the last event. Handlers are never called from inside Show
 * itself; they go through Emit.
 */
#include "sdk/ads/LocalAppOpenAd.h"

#include <cmath>

#include "sdk/ads/AdCard.h"
#include "sdk/core/SdkContext.h"

namespace sdk {

LocalAppOpenAd::LocalAppOpenAd(std::weak_ptr<Service> service, std::string adUnitId, double revenue)
    : service_(std::move(service)), adUnitId_(std::move(adUnitId)), revenue_(revenue) {}

// Needs the ad to be owned by a shared_ptr, because shared_from_this throws otherwise. The service
// is checked again at delivery, so events still queued when it goes away are dropped.
template <class F>
void LocalAppOpenAd::Emit(SdkContext& context, F event) {
    // The events are read when delivered, so handlers set after Show still hear them; the
    // ad stays alive until its events are out, as the SDK keeps a showing ad.
    context.Post([self = shared_from_this(), service = service_, event = std::move(event)] {
        if (service.lock()) event(self->events_);
    });
}

void LocalAppOpenAd::Show() {
    const std::shared_ptr<Service> service = service_.lock();
    if (!service) return;
    SdkContext& context = service->context;
    if (shown_ || destroyed_) {
        const AppOpenAdError error{AppOpenAdError::kAlreadyUsed,
                                   destroyed_ ? "The ad was destroyed." : "The ad has already been shown."};
        Emit(context, [error](AppOpenAdEvents& e) {
            if (e.onAdFullScreenContentFailed) e.onAdFullScreenContentFailed(error);
        });
        return;
    }
    // Set before the failure roll, so an ad that fails to present is used up too and a second Show
    // reports kAlreadyUsed.
    shown_ = true;
    const AdFormatSettings& settings = context.settings().appOpen.ad;
    if (SdkContext::Roll(service->random, settings.showFailRate)) {
        const AppOpenAdError error{AppOpenAdError::kInternalError, "The ad could not be presented."};
        Emit(context, [error](AppOpenAdEvents& e) {
            if (e.onAdFullScreenContentFailed) e.onAdFullScreenContentFailed(error);
        });
        return;
    }
    Emit(context, [](AppOpenAdEvents& e) {
        if (e.onAdFullScreenContentOpened) e.onAdFullScreenContentOpened();
    });
    Emit(context, [](AppOpenAdEvents& e) {
        if (e.onAdImpressionRecorded) e.onAdImpressionRecorded();
    });
    AdValue value;
    value.currencyCode = "USD";
    // Micros are millionths of the currency unit: revenue 0.0125 becomes 12500. Rounding, not
    // truncating, keeps a product just below a whole number from losing one.
    value.valueMicros = std::llround(revenue_ * 1e6);
    value.precision = AdValue::Precision::Estimated;
    Emit(context, [value](AppOpenAdEvents& e) {
        if (e.onAdPaid) e.onAdPaid(value);
    });

    AdCardRequest request;
    request.format = AdCardFormat::AppOpen;
    request.network = "AdMob";
    request.seconds = settings.showSeconds;
    request.userClosesEarly = SdkContext::Roll(service->random, settings.closeEarlyRate);
    request.closeEarlyAfter = context.settings().ads.closeEarlyAfter;
    context.ShowAdCard(request, [self = shared_from_this(), weakService = service_](AdCardResult) {
        // The card may close after the service is gone, and the context is reached through it, so
        // it is locked anew.
        const std::shared_ptr<Service> s = weakService.lock();
        if (!s) return;
        self->Emit(s->context, [](AppOpenAdEvents& e) {
            if (e.onAdFullScreenContentClosed) e.onAdFullScreenContentClosed();
        });
    });
}

}  // namespace sdk
