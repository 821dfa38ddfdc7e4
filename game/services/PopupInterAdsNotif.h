#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class InterAdsCountdown;

// The warning before an interstitial: "Ads in 2s", 1, 0, one second of game time
// each, with a bar that empties over the countdown; then the ad manager's close
// callback shows the ad and the notice closes. It lets presses through, so the
// player can still aim, which cancels it.
class PopupInterAdsNotif : public UIPanel {
public:
    using Action = std::function<void()>;

    // The open notice; none when it is not shown.
    static inline engine::Ref<PopupInterAdsNotif> Instance;

    // Its fill amount shows the time left.
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> timer;
    // Runs the countdown (the same one the ad manager uses without a notice); on this object.
    engine::Ref<InterAdsCountdown> countdown;

    // Opens the notice and starts the countdown; null when the panel cannot be shown.
    static PopupInterAdsNotif* Show(Action onClose, int delay);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupInterAdsNotif; }
    void OnDisappear() override;

    // Keeps `onClose`, stops a countdown already running and starts a new one of `delay` seconds.
    void Init(Action onClose, int delay);
    // The ad is not shown: `onClose` is dropped, the countdown stops, the notice closes.
    void CancelInter();

protected:
    void Awake() override;

private:
    InterAdsCountdown& Countdown();
};

}  // namespace game
