#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/core/Singleton.h"
#include "game/ui/PanelLayouts.h"
#include "game/ui/PanelType.h"
#include "game/ui/UiPanelType.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class UIPanel;
class UILoading;

// The panel manager: makes each panel from its layout the first time it is
// shown, then reuses it for the whole run. Panels go on one of four layer
// canvases by kind (screens below popups below notifications below the
// loading overlay). Showing a screen closes the current one (the screens
// shown form a stack); popups pile up over whatever screen is current, the
// last one on top; a popup may wait in a queue until no popup is open.
//
// Made with the Splash scene (or on first use); it builds its own canvases
// and the loading overlay when none were given.
class GUIManager : public Singleton<GUIManager> {
public:
    static constexpr int kScreenOrder = 10;
    static constexpr int kPopupOrder = 20;
    static constexpr int kNotifyOrder = 30;
    static constexpr int kLoadingOrder = 40;

    engine::Ref<engine::Canvas> layerLoading;
    engine::Ref<engine::Canvas> layerNotify;
    engine::Ref<engine::Canvas> layerPopup;
    engine::Ref<engine::Canvas> layerScreen;
    // The camera the root canvas renders with.
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Canvas> root;
    engine::Ref<UILoading> loadingUi;
    engine::Ref<engine::RectTransform> rootRect;
    // Builders of the panels, by type.
    PanelLayouts panelLayouts;

    // Binds the camera and follows the scene loads with the overlay. Called
    // once by the game manager.
    void Init();
    // The panel of `id`, made on first use and brought to the front, active.
    // Null (with an error in the log) for a type that cannot be shown.
    UIPanel* NewPanel(UiPanelType id);
    // Takes the panel out of the open popups and notifications, and off the
    // screen stack when it is the current screen.
    void Dismiss(UIPanel& panel);
    // Runs the first queued action when no popup is open.
    void CheckPopupQueue();
    void AddPopupQueue(std::function<void()> action);
    UIPanel* GetCurrentScreen();
    UIPanel* GetTopPopup();
    UIPanel* GetPanel(UiPanelType id);
    // The layout of `id`, if the configuration's panel list names the type
    // and a builder is registered for it; empty otherwise.
    Prefab GetPrefab(UiPanelType id) const;
    void DismissTopPopup();
    void DismissPanelById(UiPanelType id);
    // Closes the current screen and shows the one below it again (the main
    // screen when nothing, or the main screen, is below).
    void GoBackLastScreen();
    // The loading overlay, its bar at 0 / hidden.
    void StartLoading();
    void FinishLoading();
    // Takes the scene's main camera when the one held is gone; the root canvas
    // renders with it.
    void ReloadCamera();
    // Hides every panel and destroys everything under the screen, popup and
    // notification layers.
    void ClearGui();
    void ShowGui();
    void HideGui();

    // The layer canvas of a kind (screens for Loading kind panels too); null for None.
    engine::Canvas* LayerOf(PanelType kind) const;
    // Read-only views, oldest first (the current screen / top popup last).
    std::vector<UIPanel*> showingPopups();
    std::vector<UIPanel*> showingNotifications();
    std::vector<UIPanel*> screenStack();
    std::size_t queuedPopupCount() const { return _queuePopup.size(); }

    // Esc: closes the top popup, or tells the current screen when no popup is open.
    void BackKey();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The root canvas, the four layers and the overlay, when none were given.
    void BuildCanvases();
    // Drops the references of panels that no longer exist.
    void Prune();
    void Subscribe();

    std::map<UiPanelType, engine::Ref<UIPanel>> _initiedPanels;
    std::deque<std::function<void()>> _queuePopup;
    std::vector<engine::Ref<UIPanel>> _showingNotifications;
    std::vector<engine::Ref<UIPanel>> _showingPopups;
    // Back is the top.
    std::vector<engine::Ref<UIPanel>> _screenStack;
};

}  // namespace game
