/*
 * Stands in for an ad window with one scheduler timer per show; the showing count drops before the
 * listener runs, so a listener that shows the next ad counts correctly.
 */
#include "sdk/ads/HeadlessAdCard.h"

#include "sdk/core/SdkScheduler.h"

namespace sdk {

void HeadlessAdCard::Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) {
    // A close at 5 of 30 seconds is early; one at 30 or later counts as watched.
    const bool early = request.userClosesEarly && request.closeEarlyAfter < request.seconds;
    const double seconds = early ? request.closeEarlyAfter : request.seconds;
    ++*showing_;
    scheduler_.After(seconds, [count = showing_, closed = std::move(closed), early] {
        --*count;
        if (closed) closed(early ? AdCardResult::ClosedEarly : AdCardResult::Watched);
    });
}

}  // namespace sdk
