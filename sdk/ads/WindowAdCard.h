#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdCard.h"
#include "sdk/ads/AdMediationTypes.h"

namespace engine {
class Canvas;
class Engine;
}  // namespace engine

namespace sdk {

// The full-screen card of an ad in the windowed game, drawn with the engine's UI on a
// canvas above everything else: "Advertisement", in a player's words what watching it
// brings (for a rewarded video: what it grants), a countdown of
// the request's seconds (engine real time) and, once it is over, a close button. Closing
// then counts as watched: a rewarded ad earns its reward. The card takes every press
// while it is up. Cards stack (an app-open ad may cover another ad); each has its own
// close button. While the banner is up, a strip along the bottom of the screen stands
// for it and lets presses through to the game; the UI system keeps that strip clear of
// screens that fit the safe area. The card and the strip fit any window shape.
//
// The view lives on an object of its own that survives scene loads; it is made again if
// something destroys it. Cards still on screen when the card presenter is replaced finish
// with this one.
class WindowAdCard final : public AdCard {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerHeight = 160.0f;  // units of the 1080 x 1920 layout

    // Whether the banner is up and from which network; asked every frame. Empty: no strip.
    using BannerQuery = std::function<BannerState()>;
    // What a rewarded placement grants, in a player's words ("5 more bullets"); empty when unknown.
    using GrantWords = std::function<std::string(const std::string& placement)>;

    explicit WindowAdCard(engine::Engine& engine, BannerQuery banner = {}, GrantWords grants = {});
    ~WindowAdCard() override;
    WindowAdCard(const WindowAdCard&) = delete;
    WindowAdCard& operator=(const WindowAdCard&) = delete;

    void Show(const AdCardRequest& request, std::function<void(AdCardResult)> closed) override;
    int showing() const override;

    // The top card: seconds left of its countdown (0 once it is over, also with no card).
    double secondsLeft() const;
    // The top card's countdown is over, so its close button is up.
    bool closable() const;
    // Presses the top card's close button: false while its countdown runs or with no card.
    bool Close();
    // The banner strip is drawn.
    bool bannerShown() const;
    // What the top card says: what watching brings, and its countdown line.
    std::string kindText() const;
    std::string countdownText() const;
    // The canvas of the cards and the strip (none once destroyed, until the next frame).
    engine::Canvas* canvas() const;

    // The lines a card shows.
    static std::string KindText(const AdCardRequest& request, const std::string& grants = {});
    static std::string CountdownText(AdCardFormat format, double secondsLeft);

private:
    friend class AdCardView;
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace sdk
