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
#include "game/ui/UiLook.h"

namespace game {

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
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupUnlockMap", "NEW MAP!", {900.0f, 1000.0f});
        engine::Transform& content = frame.content->transform();
        PopupUnlockMap& panel = frame.root->AddComponent<PopupUnlockMap>();
        panel.openSound = TypeSound::ItemUnlock;

        engine::Image& frameRim = UiLook::RoundedBox(content, "MapFrame", {560.0f, 400.0f}, UiLook::kPanelRim, 48);
        frameRim.set_raycastTarget(false);
        ProgressionLayout::Place(*frameRim.rectTransform(), {0.0f, 150.0f});
        engine::Image& map = engine::UIBuilder::CreateImage(frameRim.transform(), "MapIcon", PreviewArt::MapSprite(e),
                                                            UiLook::kButton);
        map.set_type(engine::Image::Type::Sliced);
        map.set_raycastTarget(false);
        map.rectTransform()->set_sizeDelta({530.0f, 370.0f});
        panel.mapIcon = &map;
        // A few toy landmarks on the tile.
        const engine::SpriteFactory::Icon marks[] = {engine::SpriteFactory::Icon::Person,
                                                     engine::SpriteFactory::Icon::Crosshair,
                                                     engine::SpriteFactory::Icon::Person};
        for (int i = 0; i < 3; ++i) {
            engine::Image& mark = engine::UIBuilder::CreateImage(map.transform(), "Mark" + std::to_string(i),
                                                                 sprites.IconSprite(marks[i], 128),
                                                                 {1.0f, 1.0f, 1.0f, 0.85f});
            mark.set_raycastTarget(false);
            mark.rectTransform()->set_sizeDelta({120.0f, 120.0f});
            mark.rectTransform()->set_anchoredPosition({-150.0f + 150.0f * static_cast<float>(i),
                                                        i == 1 ? 40.0f : -50.0f});
        }

        engine::Text& name = UiLook::Label(content, "MapName", "", UiLook::kTitleSize, UiLook::kTextDark);
        name.rectTransform()->set_sizeDelta({800.0f, 100.0f});
        ProgressionLayout::Place(*name.rectTransform(), {0.0f, -115.0f});
        panel.mapName = &name;
        engine::Text& hint = UiLook::Label(content, "Hint", "Next map unlocked!", UiLook::kBodySize - 8,
                                           UiLook::kTextDark);
        hint.rectTransform()->set_sizeDelta({800.0f, 70.0f});
        ProgressionLayout::Place(*hint.rectTransform(), {0.0f, -185.0f});

        QoButton& ok = QoButton::Create(content, "OkButton", "GREAT!", {420.0f, 140.0f});
        ProgressionLayout::Place(ok.gameObject(), {0.0f, -300.0f});

        ConfettiFx& fx = ConfettiFx::Create(frame.root->transform(), "Confetti");
        ProgressionLayout::Place(*fx.gameObject().GetComponent<engine::RectTransform>(), {0.0f, 400.0f});
        panel.confetti = &fx;

        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
