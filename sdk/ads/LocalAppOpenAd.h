#pragma once

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "sdk/ads/AppOpenAd.h"

namespace sdk {

class SdkContext;

// One app-open ad of the local SDK; it plays as a full-screen card.
class LocalAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
public:
    // What the ads of one SDK share; the ads only hold it weakly, so an ad kept past
    // the SDK's end does nothing.
    struct Service {
        SdkContext& context;
        engine::Random random;
    };

    LocalAppOpenAd(std::weak_ptr<Service> service, std::string adUnitId, double revenue);

    void SetEvents(AppOpenAdEvents events) override { events_ = std::move(events); }
    void Show() override;
    void Destroy() override { destroyed_ = true; }
    const std::string& adUnitId() const override { return adUnitId_; }

    bool shown() const { return shown_; }
    double revenue() const { return revenue_; }

private:
    template <class F>
    void Emit(SdkContext& context, F event);

    std::weak_ptr<Service> service_;
    std::string adUnitId_;
    double revenue_;
    AppOpenAdEvents events_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace sdk
