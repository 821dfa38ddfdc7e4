#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace game {

// The water break before a hunt interstitial: a bottle and "Take a sip!";
// it stays until the player closes it.
class RehydratePopup : public UIPanel {
public:
    static inline engine::Ref<RehydratePopup> Instance;
    static constexpr const char* kMessage = "Take a sip!";

    static RehydratePopup* Show(std::function<void()> onClose);
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::RehydratePopup; }
    // The base close, then the stored onClose, then the Drink sound.
    void Close() override;
    void OnDisappear() override;

private:
    std::function<void()> _onClose;
};

}  // namespace game
