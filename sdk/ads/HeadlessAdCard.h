#pragma once

#include <memory>

#include "sdk/ads/AdCard.h"

namespace sdk {

class SdkScheduler;

// The card without a window: it "plays" for the request's seconds of engine real time
// (or until the simulated early close) and then closes itself.
class HeadlessAdCard final : public AdCard {
public:
    explicit HeadlessAdCard(SdkScheduler& scheduler) : scheduler_(scheduler) {}

    void Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) override;
    int showing() const override { return *showing_; }

private:
    SdkScheduler& scheduler_;
    // Shared with the pending timers, which may outlive the card.
    std::shared_ptr<int> showing_ = std::make_shared<int>(0);
};

}  // namespace sdk
