/*
 * Shows a water-break popup with a drawn bottle and hands control back to its opener on closing.
 * Show stores the opener's callback in the panel, and Close takes it out, runs it and plays the
 * drink sound. No timer is set here, so the callback waits for a call to Close. The bottle is
 * assembled from rounded boxes and an icon, placed by the constants in kLayout.
 */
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
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

constexpr engine::Color kWater{0.3f, 0.66f, 0.98f};
constexpr engine::Color kGlass{0.85f, 0.94f, 1.0f};
constexpr engine::Color kCap{0.15f, 0.42f, 0.85f};

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

// Every element of the popup where it sits, in drawing order.
struct RehydrateLayout {
    engine::Vector2 window{860.0f, 900.0f};
    // A water bottle from rounded boxes: cap, neck, a glassy body half full, a drop label.
    UiSpot bottle{"Bottle", UiSpot::kCentre, {0.0f, 90.0f}, {240.0f, 420.0f}};
    // Later parts cover earlier ones, so the water has to follow the body. The body spans y -190
    // to 110 and the water -180 to 0, which leaves 10 units of glass below the water and 110 above
    // it. The neck spans 100 to 160 and the cap 150 to 210, so neighbours overlap by 10 units and
    // no gap shows.
    UiBox bottleParts[4]{
        {{"Cap", UiSpot::kCentre, {0.0f, 180.0f}, {110.0f, 60.0f}}, kCap, 16},
        {{"Neck", UiSpot::kCentre, {0.0f, 130.0f}, {90.0f, 60.0f}}, kGlass, 12},
        {{"Body", UiSpot::kCentre, {0.0f, -40.0f}, {220.0f, 300.0f}}, kGlass, 48},
        {{"Water", UiSpot::kCentre, {0.0f, -90.0f}, {200.0f, 180.0f}}, kWater, 40},
    };
    UiSpot drop{"Drop", UiSpot::kCentre, {0.0f, -80.0f}, {90.0f, 90.0f}};
    // The message stands on the content's bottom edge, across its width.
    UiLabel message{{"Message"}, RehydratePopup::kMessage, UiLook::kTitleSize, UiLook::kTextDark};
    float messageHeight = 140.0f;
    float messageLift = 30.0f;
};
constexpr RehydrateLayout kLayout{};

void BuildBottle(engine::Transform& parent) {
    engine::RectTransform& bottle = engine::UIBuilder::CreateRect(parent, kLayout.bottle.name);
    kLayout.bottle.Apply(bottle);
    engine::Transform& b = bottle.transform();
    for (const UiBox& part : kLayout.bottleParts) part.Build(b);
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    // Added after the boxes, so the drop lies on top of the water.
    UiLook::Picture(b, kLayout.drop, sprites.IconSprite(engine::SpriteFactory::Icon::Drop), UiLook::kTextLight);
}

}  // namespace

RehydratePopup* RehydratePopup::Show(std::function<void()> onClose) {
    GUIManager* gui = GUIManager::Instance();
    // With no GUI manager the caller gets null and onClose is dropped without being called; the
    // same goes for a panel that cannot be made.
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<RehydratePopup*>(gui->NewPanel(UiPanelType::RehydratePopup));
    // Assigned before the null check, so a failed Show does not leave an older popup in Instance.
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
    // Empty from the second Close on, until Show stores a new callback; the sound below plays on
    // every call.
    if (onClose) onClose();
    AudioAssistant::Shot(TypeSound::Drink);
}

void RehydratePopup::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

Prefab RehydratePopup::Layout() {
    return Prefab("RehydratePopup", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "RehydratePopup", "WATER BREAK", kLayout.window);
        engine::Transform& content = frame.content->transform();
        BuildBottle(content);
        engine::Text& message = UiLook::Label(content, kLayout.message.spot.name, kLayout.message.text,
                                              kLayout.message.size, kLayout.message.color);
        engine::RectTransform& rect = *message.rectTransform();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        // With the pivot on the label's bottom edge, the height grows upward: a lift of 30 and a
        // height of 140 make it cover 30 to 170 units above the content's bottom.
        rect.set_pivot({0.5f, 0.0f});
        rect.set_sizeDelta({0.0f, kLayout.messageHeight});
        rect.set_anchoredPosition({0.0f, kLayout.messageLift});
        RehydratePopup& panel = frame.root->AddComponent<RehydratePopup>();
        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
