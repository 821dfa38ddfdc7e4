/*
 * Keeps one live instance per panel type and tracks what is open in three lists: popups,
 * notifications and a screen stack. NewPanel finds or builds the panel, records it in the list of
 * its kind and activates it; the caller then runs OnAppear or the panel's own set-up. Dismiss
 * takes panels out of the lists again, and CheckPopupQueue lets a waiting popup through once none
 * is open. The lists hold weak references, so Prune runs before code relies on a list's last entry
 * or on its being empty.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/data/ConfigManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIPanel.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Falls back to the number, so that a log line still identifies an id that has no enum name.
std::string NameOf(UiPanelType id) {
    const std::string_view name = engine::EnumName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

template <class List>
bool Contains(const List& list, const UIPanel* panel) {
    return std::any_of(list.begin(), list.end(), [panel](const auto& p) { return p.get() == panel; });
}

template <class List>
void Remove(List& list, const UIPanel* panel) {
    std::erase_if(list, [panel](const auto& p) { return p.get() == panel; });
}

// Skips references whose panel is gone, so callers get no nulls even when the list has not been
// pruned. The pointers are a snapshot and should not be kept.
template <class List>
std::vector<UIPanel*> Live(const List& list) {
    std::vector<UIPanel*> out;
    for (const auto& p : list)
        if (UIPanel* panel = p.get()) out.push_back(panel);
    return out;
}

}  // namespace

void GUIManager::Awake() {
    Singleton::Awake();
    // A root that is already set skips the whole build, so the layers and the overlay have to be
    // supplied along with it.
    if (!root) BuildCanvases();
    ClearGui();
}

void GUIManager::Update() {
    if (engine().Subsystem<engine::Input>().GetKeyDown(engine::KeyCode::Escape)) BackKey();
}

void GUIManager::BackKey() {
    // Nothing to go back from while a scene loads under the overlay.
    if (UILoading* loading = loadingUi.get(); loading && loading->gameObject().activeInHierarchy()) return;
    // A popup that refuses the back key still consumes it: the screen below is told only when no
    // popup is open.
    if (UIPanel* top = GetTopPopup()) {
        if (top->ClosesOnBackKey()) top->Close();
        return;
    }
    if (UIPanel* screen = GetCurrentScreen()) screen->OnBackKey();
}

void GUIManager::OnDestroy() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine())) {
        // These removals mirror Subscribe; a listener added there needs its removal here.
        hub->OnStartLoadScene.RemoveListener(this, &GUIManager::StartLoading);
        hub->OnFinishLoadScene.RemoveListener(this, &GUIManager::FinishLoading);
        hub->OnFinishLoadScene.RemoveListener(this, &GUIManager::ReloadCamera);
    }
}

void GUIManager::BuildCanvases() {
    engine::Engine& e = engine();
    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(e, "GuiRoot", 0, &transform());
    canvas.set_uiScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas.set_referenceResolution(UiLook::kReference);
    // The whole portrait layout fits any window: taller windows get more height,
    // wider ones more width. Screens keep clear of the banner.
    canvas.set_screenMatchMode(engine::Canvas::ScreenMatchMode::Expand);
    canvas.set_fitSafeArea(true);
    root = &canvas;
    rootRect = canvas.rectTransform();

    const auto layer = [&](const char* name, int order) {
        engine::Canvas& c = engine::UIBuilder::CreateCanvas(e, name, order, &canvas.transform());
        c.set_overrideSorting(true);
        return engine::Ref<engine::Canvas>(&c);
    };
    layerScreen = layer("LayerScreen", kScreenOrder);
    layerPopup = layer("LayerPopup", kPopupOrder);
    layerNotify = layer("LayerNotify", kNotifyOrder);
    layerLoading = layer("LayerLoading", kLoadingOrder);

    // The overlay is made here and not through NewPanel, so it is in none of the panel lists and
    // ClearGui leaves it alone.
    if (engine::GameObject* overlay = UILoading::Layout().Instantiate(e)) {
        overlay->transform().SetParent(&layerLoading->transform(), false);
        loadingUi = overlay->GetComponent<UILoading>();
        if (UILoading* loading = loadingUi.get()) loading->root = layerLoading;
    }
}

void GUIManager::Init() {
    // The camera is bound at once for the scene already running; the listener added by Subscribe
    // covers the scenes loaded later.
    ReloadCamera();
    Subscribe();
}

void GUIManager::Subscribe() {
    EventGlobalManager* hub = EventGlobalManager::Instance();
    if (!hub) return;
    hub->OnStartLoadScene.AddListener(this, &GUIManager::StartLoading);
    hub->OnFinishLoadScene.AddListener(this, &GUIManager::FinishLoading);
    hub->OnFinishLoadScene.AddListener(this, &GUIManager::ReloadCamera);
}

engine::Canvas* GUIManager::LayerOf(PanelType kind) const {
    switch (kind) {
        case PanelType::Screen:
            return layerScreen.get();
        case PanelType::Popup:
            return layerPopup.get();
        case PanelType::Notification:
            return layerNotify.get();
        case PanelType::Loading:
            return layerLoading.get();
        case PanelType::None:
            break;
    }
    return nullptr;
}

// Two conditions must hold: the configuration lists the type by its enum name, and a builder is
// registered. An id without a name can never be listed, so it gets an empty prefab straight away.
Prefab GUIManager::GetPrefab(UiPanelType id) const {
    const std::string_view name = engine::EnumName(id);
    ConfigManager* cfg = ConfigManager::Instance();
    if (!cfg || name.empty()) return {};
    const auto& listed = cfg->uiConfig.panelInstances;
    if (std::find(listed.rbegin(), listed.rend(), name) == listed.rend()) return {};
    return panelLayouts.Find(id);
}

UIPanel* GUIManager::NewPanel(UiPanelType id) {
    const PanelType kind = GetPanelType(id);
    if (kind == PanelType::None) {
        engine::Log::Error("GUIManager: panel type " + NameOf(id) + " cannot be shown");
        return nullptr;
    }
    Prune();

    // GetPanel forgets a panel that has been destroyed, so such a type is built afresh below.
    UIPanel* panel = GetPanel(id);
    if (!panel) {
        const Prefab prefab = GetPrefab(id);
        if (!prefab) {
            engine::Log::Error("GUIManager: no layout for panel type " + NameOf(id) +
                               " (list it in uiConfig.panelInstances and register its builder)");
            return nullptr;
        }
        engine::GameObject* made = prefab.Instantiate(engine());
        if (!made) return nullptr;
        panel = made->GetComponent<UIPanel>();
        if (!panel) {
            engine::Log::Error("GUIManager: the layout of " + NameOf(id) + " has no panel on its root");
            // The instance has no parent yet and nothing refers to it, so it would stay behind in
            // the scene if it were not destroyed here.
            engine().Destroy(*made);
            return nullptr;
        }
        engine::Canvas* layer = LayerOf(kind);
        if (layer) made->transform().SetParent(&layer->transform(), false);
        // A root chosen by the layout is kept; the layer only fills in a missing one.
        if (!panel->root) panel->root = layer;
        _initiedPanels[id] = panel;
    }

    switch (kind) {
        case PanelType::Notification:
            if (!Contains(_showingNotifications, panel)) _showingNotifications.emplace_back(panel);
            break;
        case PanelType::Popup:
            // Removing before appending keeps each popup in the list once and moves a reopened one
            // to the top: with A and B open, showing A again gives B, A.
            Remove(_showingPopups, panel);
            _showingPopups.emplace_back(panel);
            break;
        case PanelType::Screen:
        case PanelType::Loading: {
            UIPanel* current = GetCurrentScreen();
            // A screen shown again while it is current is not closed first. One that is already
            // inactive is not closed a second time.
            if (current && current->GetId() != id && current->gameObject().activeSelf()) current->Close();
            Remove(_screenStack, panel);
            _screenStack.emplace_back(panel);
            break;
        }
        case PanelType::None:
            break;
    }

    // Puts the panel last among its siblings, in front of the others on its layer. This is needed
    // for reused panels, which otherwise keep the place they had.
    panel->transform().SetAsLastSibling();
    panel->gameObject().SetActive(true);
    return panel;
}

void GUIManager::Dismiss(UIPanel& panel) {
    Remove(_showingPopups, &panel);
    Remove(_showingNotifications, &panel);
    // Dead references go first, so that one at the back cannot hide the fact that this panel is
    // the current screen. A screen further down stays on the stack: with A below B, dismissing A
    // changes nothing there, and going back from B still leads to A.
    Prune();
    if (!_screenStack.empty() && _screenStack.back().get() == &panel) _screenStack.pop_back();
}

void GUIManager::CheckPopupQueue() {
    Prune();
    if (!_showingPopups.empty() || _queuePopup.empty()) return;
    // An absent action blocks the queue; the game never queues one.
    if (!_queuePopup.front()) return;
    // The action is taken off the queue before it runs, because it may open a popup or queue
    // another action and so come back into this method. One call runs one action at most; the next
    // waits for another check.
    std::function<void()> action = std::move(_queuePopup.front());
    _queuePopup.pop_front();
    action();
}

// With nothing waiting and no popup open, the action runs before this method returns. Otherwise it
// goes behind the earlier ones.
void GUIManager::AddPopupQueue(std::function<void()> action) {
    _queuePopup.push_back(std::move(action));
    CheckPopupQueue();
}

UIPanel* GUIManager::GetCurrentScreen() {
    Prune();
    return _screenStack.empty() ? nullptr : _screenStack.back().get();
}

UIPanel* GUIManager::GetTopPopup() {
    Prune();
    return _showingPopups.empty() ? nullptr : _showingPopups.back().get();
}

// Finds a panel whether it is showing or hidden; null means it was never made or no longer exists.
UIPanel* GUIManager::GetPanel(UiPanelType id) {
    auto it = _initiedPanels.find(id);
    if (it == _initiedPanels.end()) return nullptr;
    if (UIPanel* panel = it->second.get()) return panel;
    _initiedPanels.erase(it);
    return nullptr;
}

void GUIManager::DismissTopPopup() {
    if (UIPanel* top = GetTopPopup()) {
        top->Close();
        // Takes the popup off the list at once, whatever Close does about it. If it has already
        // been removed, this does nothing.
        Dismiss(*top);
    }
}

void GUIManager::DismissPanelById(UiPanelType id) {
    if (UIPanel* panel = GetPanel(id)) {
        panel->Close();
        Dismiss(*panel);
    }
}

void GUIManager::GoBackLastScreen() {
    Prune();
    if (!_screenStack.empty()) {
        engine::Ref<UIPanel> current = _screenStack.back();
        // Popped before Close: if closing also dismisses the panel, popping afterwards would
        // remove the screen below as well. With MainScreen, ScreenDemoShop and a third screen on
        // the stack, the third is popped and ScreenDemoShop is shown again.
        _screenStack.pop_back();
        if (UIPanel* panel = current.get()) panel->Close();
    }
    UIPanel* below = GetCurrentScreen();
    const UiPanelType next = below ? below->GetId() : UiPanelType::MainScreen;
    if (next == UiPanelType::MainScreen) {
        // The lobby through its own Show, or it would come back without its Instance and its set-up.
        if (const auto show = panelLayouts.FindShow(UiPanelType::MainScreen)) {
            show();
            return;
        }
    }
    // NewPanel finds this screen already current, so it does not close it and the stack keeps its
    // order. With an empty stack, this is where the main screen is made when no Show is registered
    // for it.
    if (UIPanel* shown = NewPanel(next)) shown->OnAppear();
}

void GUIManager::StartLoading() {
    UILoading* loading = loadingUi.get();
    if (!loading) return;
    loading->SetProgress(0.0f);
    loading->transform().SetAsLastSibling();
    loading->gameObject().SetActive(true);
}

void GUIManager::FinishLoading() {
    if (UILoading* loading = loadingUi.get()) loading->gameObject().SetActive(false);
}

void GUIManager::ReloadCamera() {
    // The reference empties when the old scene's camera is destroyed; a camera that survives the
    // load is kept.
    if (!mainCamera) mainCamera = engine::Camera::main(engine());
    if (engine::Canvas* canvas = root.get()) {
        canvas->set_renderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->set_worldCamera(mainCamera.get());
    }
}

void GUIManager::ClearGui() {
    for (auto& [id, panel] : _initiedPanels)
        if (UIPanel* p = panel.get()) p->Hide();
    // The loading layer is left out, so the overlay survives a clear.
    for (engine::Canvas* layer : {layerScreen.get(), layerPopup.get(), layerNotify.get()}) {
        if (!layer) continue;
        // Works on a copy of the child list, so destroying children cannot disturb the loop.
        const std::vector<engine::Transform*> children = layer->transform().children();
        for (engine::Transform* child : children) engine().Destroy(child->gameObject());
    }
    _initiedPanels.clear();
    _showingPopups.clear();
    _showingNotifications.clear();
    _screenStack.clear();
}

void GUIManager::ShowGui() {
    if (root) root->set_enabled(true);
    if (layerScreen) layerScreen->set_enabled(true);
}

void GUIManager::HideGui() {
    if (root) root->set_enabled(false);
    if (layerScreen) layerScreen->set_enabled(false);
}

std::vector<UIPanel*> GUIManager::showingPopups() { return Live(_showingPopups); }
std::vector<UIPanel*> GUIManager::showingNotifications() { return Live(_showingNotifications); }
std::vector<UIPanel*> GUIManager::screenStack() { return Live(_screenStack); }

void GUIManager::Prune() {
    const auto dead = [](const engine::Ref<UIPanel>& p) { return !p; };
    std::erase_if(_showingPopups, dead);
    std::erase_if(_showingNotifications, dead);
    std::erase_if(_screenStack, dead);
}

}  // namespace game
