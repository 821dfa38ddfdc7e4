#include "game/progression/PopupUnlockMap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

constexpr engine::Color kMark{1.0f, 1.0f, 1.0f, 0.85f};

struct Landmark {
    UiSpot spot;
    engine::SpriteFactory::Icon icon;
};

// Every element of the popup where it sits, in drawing order.
struct UnlockMapLayout {
    engine::Vector2 window{900.0f, 1000.0f};
    UiBox mapFrame{{"MapFrame", UiSpot::kCentre, {0.0f, 150.0f}, {560.0f, 400.0f}}, UiLook::kPanelRim, 48};
    UiSpot mapIcon{"MapIcon", UiSpot::kCentre, {}, {530.0f, 370.0f}};
    // A few toy landmarks on the tile.
    Landmark marks[3]{
        {{"Mark0", UiSpot::kCentre, {-150.0f, -50.0f}, {120.0f, 120.0f}}, engine::SpriteFactory::Icon::Person},
        {{"Mark1", UiSpot::kCentre, {0.0f, 40.0f}, {120.0f, 120.0f}}, engine::SpriteFactory::Icon::Crosshair},
        {{"Mark2", UiSpot::kCentre, {150.0f, -50.0f}, {120.0f, 120.0f}}, engine::SpriteFactory::Icon::Person},
    };
    UiLabel mapName{
        {"MapName", UiSpot::kCentre, {0.0f, -115.0f}, {800.0f, 100.0f}}, "", UiLook::kTitleSize, UiLook::kTextDark};
    UiLabel hint{{"Hint", UiSpot::kCentre, {0.0f, -185.0f}, {800.0f, 70.0f}},
                 "Next map unlocked!",
                 UiLook::kBodySize - 8,
                 UiLook::kTextDark};
    UiSpot ok{"OkButton", UiSpot::kCentre, {0.0f, -300.0f}, {420.0f, 140.0f}};
    // On the popup's root, above the window.
    UiSpot confetti{"Confetti", UiSpot::kCentre, {0.0f, 400.0f}};
};
constexpr UnlockMapLayout kLayout{};

engine::Image& BuildMapTile(engine::Transform& content) {
    engine::Engine& e = content.engine();
    engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
    engine::Image& frameRim = kLayout.mapFrame.Build(content);
    engine::Image& map =
        UiLook::Picture(frameRim.transform(), kLayout.mapIcon, PreviewArt::MapSprite(e), UiLook::kButton);
    map.set_type(engine::Image::Type::Sliced);
    for (const Landmark& mark : kLayout.marks)
        UiLook::Picture(map.transform(), mark.spot, sprites.IconSprite(mark.icon, 128), kMark);
    return map;
}

}  // namespace

PopupUnlockMap* PopupUnlockMap::Show(const MapConfig& map) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupUnlockMap*>(gui->NewPanel(UiPanelType::PopupUnlockMap));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(map);
    return panel;
}

void PopupUnlockMap::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void PopupUnlockMap::Init(const MapConfig& map) {
    _map = map.name;
    if (engine::Image* icon = mapIcon.get()) icon->set_color(PreviewArt::MapColor(map.mapPreview));
    if (engine::Text* name = mapName.get()) name->set_text(PreviewArt::MapTitle(map.name));
    if (ConfettiFx* fx = confetti.get()) fx->Play();
}

Prefab PopupUnlockMap::Layout() {
    return Prefab("PopupUnlockMap", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupUnlockMap", "NEW MAP!", kLayout.window);
        engine::Transform& content = frame.content->transform();
        PopupUnlockMap& panel = frame.root->AddComponent<PopupUnlockMap>();
        panel.openSound = TypeSound::ItemUnlock;

        panel.mapIcon = &BuildMapTile(content);
        panel.mapName = &kLayout.mapName.Build(content);
        kLayout.hint.Build(content);
        QoButton& ok = QoButton::Create(content, kLayout.ok.name, "GREAT!", kLayout.ok.size);
        kLayout.ok.Apply(ok.gameObject());

        ConfettiFx& fx = ConfettiFx::Create(frame.root->transform(), kLayout.confetti.name);
        kLayout.confetti.Apply(fx.gameObject());
        panel.confetti = &fx;

        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
