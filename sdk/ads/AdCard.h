#pragma once

#include <functional>
#include <string>

namespace sdk {

enum class AdCardFormat { Rewarded, Interstitial, AppOpen };

// What a full-screen ad card shows.
struct AdCardRequest {
    AdCardFormat format = AdCardFormat::Interstitial;
    std::string placement;  // empty for app-open ads
    std::string network;    // the network that filled the ad
    double seconds = 5.0;   // the countdown before the ad counts as watched
    // Headless runs only: the simulated user closes the card after `closeEarlyAfter`
    // seconds, before the countdown ends. A window lets the real user decide.
    bool userClosesEarly = false;
    double closeEarlyAfter = 1.0;
};

enum class AdCardResult { Watched, ClosedEarly };

// Presents the full-screen card of an ad over the game: the window draws one with a
// countdown and a close button; without a window HeadlessAdCard stands in.
class AdCard {
public:
    virtual ~AdCard() = default;

    // Shows the card; `closed` runs once, on the main thread, when it goes away.
    virtual void Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) = 0;
    // Cards on screen now (an app-open ad may cover another ad).
    virtual int showing() const = 0;
};

}  // namespace sdk
