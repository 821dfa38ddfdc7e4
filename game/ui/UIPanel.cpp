/*
 * Takes a panel through setup, appearing, disappearing and closing, and goes without animation
 * when no PanelAnim is found.
 */
#include "game/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"

namespace game {

void UIPanel::Awake() {
    gui = GUIManager::Instance();
    if (!panelAnimator) panelAnimator = GetComponent<PanelAnim>();
    if (PanelAnim* anim = panelAnimator.get()) anim->Setup(*this);
}

void UIPanel::OnAppear() {
    if (PanelAnim* anim = panelAnimator.get()) anim->StartAnimIn();
    RegisterEvent();
    AudioAssistant::Shot(openSound);
}

void UIPanel::OnDisappear() {
    if (PanelAnim* anim = panelAnimator.get()) anim->StartAnimOut();
    UnregisterEvent();
    AudioAssistant::Shot(closeSound);
    isInited = false;
}

void UIPanel::Close() {
    // The call is virtual, so a derived override that clears its Instance runs before the panel is
    // hidden and dismissed.
    OnDisappear();
    PanelAnim* anim = panelAnimator.get();
    if (!anim || anim->animOut == PanelAnim::AnimOutType::None) Hide();
    if (GUIManager* manager = gui.get()) {
        // Dismissed first, so the popup queue is checked only after this panel has been let go.
        manager->Dismiss(*this);
        manager->CheckPopupQueue();
    }
}

void UIPanel::Hide() { gameObject().SetActive(false); }

}  // namespace game
