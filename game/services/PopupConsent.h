#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace game {

// Asked once, on the first start: may ads use personal data? Either answer goes to
// the ad-mediation SDK, marks the record as answered and lets the start go on.
// It can only be left by answering.
class PopupConsent : public UIPanel {
public:
    using Action = std::function<void()>;

    // The open popup; none when it is not shown.
    static inline engine::Ref<PopupConsent> Instance;

    engine::Ref<engine::Text> title;

    // Opens the popup; null when the panel cannot be shown.
    static PopupConsent* Show(Action onConsentUpdated);
    static Prefab Layout();
    // It must be answered: the back key leaves it open.
    bool ClosesOnBackKey() const override { return false; }

    UiPanelType GetId() const override { return UiPanelType::PopupConsent; }
    void OnDisappear() override;

    // Keeps the callback and titles the popup with the game's name.
    void Init(Action onConsentUpdated);
    // The two answer buttons: true agrees, false declines. Only the first answer
    // of a showing counts.
    void OnConsentUpdate(bool agree);

private:
    Action _onConsentUpdated;
};

}  // namespace game
