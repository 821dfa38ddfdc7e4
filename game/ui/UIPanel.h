#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/TypeSound.h"
#include "game/ui/UiPanelType.h"

namespace engine {
class Canvas;
}

namespace game {

class GUIManager;
class PanelAnim;

// Base of every screen and popup. A panel is made once from its layout by
// the panel manager and reused for the rest of the run, so a concrete panel
// follows one pattern:
//
//   class PopupSetting : public UIPanel {
//   public:
//       static inline engine::Ref<PopupSetting> Instance;     // while shown
//       static void Show() {
//           auto* p = static_cast<PopupSetting*>(GUIManager::Instance()->NewPanel(UiPanelType::PopupSetting));
//           Instance = p;
//           if (p) p->Appear();
//       }
//       UiPanelType GetId() const override { return UiPanelType::PopupSetting; }
//       void OnDisappear() override { UIPanel::OnDisappear(); Instance = nullptr; }
//   private:
//       void Appear() { OnAppear(); Init(); }      // Init resets everything it shows
//   };
//
// RegisterEvent / UnregisterEvent subscribe and unsubscribe the panel's relays
// (call the base; test that the event hub still exists before unsubscribing);
// buttons end in Close().
class UIPanel : public QoBehaviour {
public:
    engine::Ref<GUIManager> gui;
    // Cleared when the panel disappears and never set, so every show runs the
    // whole appear step.
    bool isInited = false;
    // The canvas the panel lives on (its layer); the entry and exit animation
    // measure the screen by it.
    engine::Ref<engine::Canvas> root;
    TypeSound openSound = TypeSound::OpenPopup;
    TypeSound closeSound = TypeSound::ClosePopup;
    engine::Ref<PanelAnim> panelAnimator;

    virtual UiPanelType GetId() const { return UiPanelType::None; }
    // Entry animation, RegisterEvent, open sound.
    virtual void OnAppear();
    // Exit animation, UnregisterEvent, close sound.
    virtual void OnDisappear();
    // Disappears, hides at once unless an exit animation will, and leaves the
    // panel manager's lists (which may open a queued popup).
    virtual void Close();
    // Deactivates the panel's object.
    virtual void Hide();
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}
    // The desktop's Esc, the phone's back button. A popup on top closes unless
    // it must be answered; the current screen, with no popup open, hears OnBackKey.
    virtual bool ClosesOnBackKey() const { return true; }
    virtual void OnBackKey() {}

protected:
    // The creation step: takes the panel manager and sets up the animator
    // (the one set by the layout, else one on this object).
    void Awake() override;
};

}  // namespace game
