#pragma once

#include <string>

#include "sdk/ads/AppOpenAdTypes.h"

namespace sdk {

// One loaded app-open ad. It shows once; its events arrive on the main thread.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;

    // Setting the events again replaces them.
    virtual void SetEvents(AppOpenAdEvents events) = 0;
    virtual void Show() = 0;
    // Drops the ad; it can no longer show.
    virtual void Destroy() = 0;
    virtual const std::string& adUnitId() const = 0;
};

}  // namespace sdk
