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
#include "game/ui/UiLook.h"

namespace game {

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

void PopupGunReward::Init(GunSkin skin) {
    _skin = skin;
    if (engine::Image* icon = gunIcon.get()) icon->set_color(PreviewArt::GunColor(skin));
    if (engine::Text* name = gunName.get()) name->set_text(PreviewArt::GunTitle(skin));
    if (ConfettiFx* fx = confettiFx.get()) fx->Play();
}

Prefab PopupGunReward::Layout() {
    return Prefab("PopupGunReward", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupGunReward", "NEW GUN!", {900.0f, 1000.0f});
        engine::Transform& content = frame.content->transform();
        PopupGunReward& panel = frame.root->AddComponent<PopupGunReward>();
        panel.openSound = TypeSound::ItemUnlock;

        engine::Image& halo = engine::UIBuilder::CreateImage(content, "Halo", sprites.Circle(256),
                                                             {1.0f, 0.8f, 0.3f, 0.25f});
        halo.set_raycastTarget(false);
        halo.rectTransform()->set_sizeDelta({560.0f, 560.0f});
        ProgressionLayout::Place(*halo.rectTransform(), {0.0f, 110.0f});
        const std::shared_ptr<const engine::Sprite> silhouette = PreviewArt::GunSprite(e);
        engine::Image& shadow = engine::UIBuilder::CreateImage(content, "GunShadow", silhouette,
                                                               {0.0f, 0.0f, 0.0f, 0.3f});
        shadow.set_raycastTarget(false);
        shadow.rectTransform()->set_sizeDelta({500.0f, 500.0f});
        ProgressionLayout::Place(*shadow.rectTransform(), {8.0f, 100.0f});
        engine::Image& gun = engine::UIBuilder::CreateImage(content, "GunIcon", silhouette, UiLook::kTextLight);
        gun.set_raycastTarget(false);
        gun.rectTransform()->set_sizeDelta({500.0f, 500.0f});
        ProgressionLayout::Place(*gun.rectTransform(), {0.0f, 110.0f});
        panel.gunIcon = &gun;

        engine::Text& name = UiLook::Label(content, "GunName", "", UiLook::kTitleSize, UiLook::kTextDark);
        name.rectTransform()->set_sizeDelta({800.0f, 100.0f});
        ProgressionLayout::Place(*name.rectTransform(), {0.0f, -190.0f});
        panel.gunName = &name;

        QoButton& ok = QoButton::Create(content, "OkButton", "AWESOME!", {460.0f, 150.0f});
        ProgressionLayout::Place(ok.gameObject(), {0.0f, -330.0f});

        ConfettiFx& fx = ConfettiFx::Create(frame.root->transform(), "Confetti");
        ProgressionLayout::Place(*fx.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 400.0f});
        panel.confettiFx = &fx;

        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
