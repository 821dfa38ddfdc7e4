#include "game/hunt/RehydratePopup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr engine::Color kWater{0.3f, 0.66f, 0.98f};
constexpr engine::Color kGlass{0.85f, 0.94f, 1.0f};
constexpr engine::Color kCap{0.15f, 0.42f, 0.85f};

engine::Image& Part(engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                    engine::Color color, int radius) {
    engine::Image& part = UiLook::RoundedBox(parent, name, size, color, radius);
    part.set_raycastTarget(false);
    part.rectTransform()->set_anchoredPosition(at);
    return part;
}

// A water bottle from rounded boxes: cap, neck, a glassy body half full, a drop label.
void Bottle(engine::Transform& parent) {
    engine::RectTransform& bottle = engine::UIBuilder::CreateRect(parent, "Bottle");
    bottle.set_sizeDelta({240.0f, 420.0f});
    bottle.set_anchoredPosition({0.0f, 90.0f});
    engine::Transform& b = bottle.transform();
    Part(b, "Cap", {110.0f, 60.0f}, {0.0f, 180.0f}, kCap, 16);
    Part(b, "Neck", {90.0f, 60.0f}, {0.0f, 130.0f}, kGlass, 12);
    Part(b, "Body", {220.0f, 300.0f}, {0.0f, -40.0f}, kGlass, 48);
    Part(b, "Water", {200.0f, 180.0f}, {0.0f, -90.0f}, kWater, 40);
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& drop = engine::UIBuilder::CreateImage(
        b, "Drop", sprites.IconSprite(engine::SpriteFactory::Icon::Drop), UiLook::kTextLight);
    drop.set_raycastTarget(false);
    drop.rectTransform()->set_sizeDelta({90.0f, 90.0f});
    drop.rectTransform()->set_anchoredPosition({0.0f, -80.0f});
}

}  // namespace

RehydratePopup* RehydratePopup::Show(std::function<void()> onClose) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<RehydratePopup*>(gui->NewPanel(UiPanelType::RehydratePopup));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->_onClose = std::move(onClose);
    return panel;
}

void RehydratePopup::Close() {
    UIPanel::Close();
    // Taken out first: a second press during the closing animation must not
    // ask for a second interstitial.
    std::function<void()> onClose = std::exchange(_onClose, {});
    if (onClose) onClose();
    AudioAssistant::Shot(TypeSound::Drink);
}

void RehydratePopup::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

Prefab RehydratePopup::Layout() {
    return Prefab("RehydratePopup", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "RehydratePopup", "WATER BREAK", {860.0f, 900.0f});
        engine::Transform& content = frame.content->transform();
        Bottle(content);
        engine::Text& message = UiLook::Label(content, "Message", kMessage, UiLook::kTitleSize, UiLook::kTextDark);
        engine::RectTransform& rect = *message.rectTransform();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.set_pivot({0.5f, 0.0f});
        rect.set_sizeDelta({0.0f, 140.0f});
        rect.set_anchoredPosition({0.0f, 30.0f});
        RehydratePopup& panel = frame.root->AddComponent<RehydratePopup>();
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
