/*
 * Shows the popup for a newly won gun skin. Layout describes how the panel is built and links its
 * picture, name and confetti to the component. Show asks GUIManager for such a panel, records it
 * in Instance, lets it appear and then calls Init, which fills the linked widgets for the given
 * skin. OnDisappear releases Instance again.
 */
#include "game/progression/PopupGunReward.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

constexpr engine::Color kHalo{1.0f, 0.8f, 0.3f, 0.25f};
// A translucent black tint: the shadow reuses the gun's silhouette.
constexpr engine::Color kGunShadow{0.0f, 0.0f, 0.0f, 0.3f};

// Every element of the popup where it sits, in drawing order.
struct GunRewardLayout {
    engine::Vector2 window{900.0f, 1000.0f};
    UiSpot halo{"Halo", UiSpot::kCentre, {0.0f, 110.0f}, {560.0f, 560.0f}};
    // Same size as the gun but 8 to the right and 10 lower, so a thin dark edge shows. It must be
    // drawn before the gun to stay behind it.
    UiSpot gunShadow{"GunShadow", UiSpot::kCentre, {8.0f, 100.0f}, {500.0f, 500.0f}};
    UiSpot gun{"GunIcon", UiSpot::kCentre, {0.0f, 110.0f}, {500.0f, 500.0f}};
    UiLabel gunName{
        {"GunName", UiSpot::kCentre, {0.0f, -190.0f}, {800.0f, 100.0f}}, "", UiLook::kTitleSize, UiLook::kTextDark};
    UiSpot ok{"OkButton", UiSpot::kCentre, {0.0f, -330.0f}, {460.0f, 150.0f}};
    // On the popup's root, above the window.
    UiSpot confetti{"Confetti", UiSpot::kCentre, {0.0f, 400.0f}};
};
constexpr GunRewardLayout kLayout{};

}  // namespace

// Returns null when there is no GUIManager or when the panel obtained isn't a PopupGunReward. In
// the second case Instance becomes null too, so it doesn't keep pointing at an earlier popup.
PopupGunReward* PopupGunReward::Show(GunSkin skin) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupGunReward*>(gui->NewPanel(UiPanelType::PopupGunReward));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(skin);
    return panel;
}

void PopupGunReward::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

// Runs after OnAppear. The skin is stored even if a widget link is empty; each link is checked on
// its own, so one missing widget doesn't stop the others.
void PopupGunReward::Init(GunSkin skin) {
    _skin = skin;
    if (engine::Image* icon = gunIcon.get()) icon->set_color(PreviewArt::GunColor(skin));
    if (engine::Text* name = gunName.get()) name->set_text(PreviewArt::GunTitle(skin));
    if (ConfettiFx* fx = confettiFx.get()) fx->Play();
}

Prefab PopupGunReward::Layout() {
    return Prefab("PopupGunReward", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupGunReward", "NEW GUN!", kLayout.window);
        engine::Transform& content = frame.content->transform();
        PopupGunReward& panel = frame.root->AddComponent<PopupGunReward>();
        // Set during building, so the sound is already chosen when Show calls OnAppear.
        panel.openSound = TypeSound::ItemUnlock;

        UiLook::Picture(content, kLayout.halo, sprites.Circle(256), kHalo);
        // One sprite serves both pictures; only the tint and position differ.
        const std::shared_ptr<const engine::Sprite> silhouette = PreviewArt::GunSprite(e);
        UiLook::Picture(content, kLayout.gunShadow, silhouette, kGunShadow);
        // The light tint is just a start value, which Init replaces with the skin's colour.
        panel.gunIcon = &UiLook::Picture(content, kLayout.gun, silhouette, UiLook::kTextLight);
        panel.gunName = &kLayout.gunName.Build(content);

        QoButton& ok = QoButton::Create(content, kLayout.ok.name, "AWESOME!", kLayout.ok.size);
        kLayout.ok.Apply(ok.gameObject());

        // Parented to the root rather than the content, and created after the frame, so the
        // confetti falls over the window.
        ConfettiFx& fx = ConfettiFx::Create(frame.root->transform(), kLayout.confetti.name);
        kLayout.confetti.Apply(fx.gameObject());
        panel.confettiFx = &fx;

        frame.Attach(panel);
        // Close is inherited from UIPanel, so the button needs no handler of its own here.
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
