/*
 * Builds the object tree of a select card and returns pointers to the parts its owner has to
 * drive. Build creates the parts from back to front: root with canvas, pressable card, picture,
 * then rim with badge and tick. Sizes are shares of the card's side, so the card scales as a
 * whole, while the rim's overhang is fixed. The caller has to parent the root and then activate
 * it.
 */
#include "game/hide/SelectButtonLook.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

constexpr int kRadius = 44;
constexpr int kRimThickness = 14;
constexpr float kIconShare = 0.86f;
constexpr float kTickShare = 0.3f;

}  // namespace

SelectButtonLook::Parts SelectButtonLook::Build(engine::Engine& engine, const std::string& name, float size) {
    engine::SpriteFactory& sprites = engine.Subsystem<engine::UISystem>().sprites();
    Parts parts;
    engine::GameObject& root = engine.CreateGameObject(name);
    // Woken once placed under its row, so its canvas never takes itself for a root.
    root.SetActive(false);
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.set_sizeDelta({size, size});
    parts.root = &root;
    parts.canvas = &root.AddComponent<engine::Canvas>();

    QoButton& button = QoButton::Create(root.transform(), "Card", "", {size, size}, kCard);
    engine::UIBuilder::Stretch(*button.gameObject().GetComponent<engine::RectTransform>());
    // The card shows a picture instead of text, so its label is switched off if there is one.
    if (engine::Transform* label = button.transform().Find("Label")) label->gameObject().SetActive(false);
    parts.button = &button;

    engine::Image& icon = engine::UIBuilder::CreateImage(button.transform(), "Icon", nullptr);
    // The picture and the marker parts ignore raycasts, so a press on them reaches the card.
    icon.set_raycastTarget(false);
    icon.rectTransform()->set_sizeDelta({size * kIconShare, size * kIconShare});
    parts.icon = &icon;

    engine::Image& rim = engine::UIBuilder::CreateImage(button.transform(), "Selected",
                                                        sprites.RoundedRectOutline(kRadius, kRimThickness), kMarker);
    // Slicing keeps the rounded corners in shape when the rim is stretched to the card.
    rim.set_type(engine::Image::Type::Sliced);
    rim.set_raycastTarget(false);
    engine::UIBuilder::Stretch(*rim.rectTransform());
    engine::RectTransform& rimRect = *rim.rectTransform();
    // A little outside the card, so the rim frames it.
    rimRect.set_offsetMin({-10.0f, -10.0f});
    rimRect.set_offsetMax({10.0f, 10.0f});
    engine::Image& badge = engine::UIBuilder::CreateImage(rim.transform(), "Badge", sprites.Circle(128), kMarker);
    badge.set_raycastTarget(false);
    engine::RectTransform& badgeRect = *badge.rectTransform();
    badgeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badgeRect.set_sizeDelta({size * kTickShare, size * kTickShare});
    // For a card of 200 the badge is 60 wide and sits 12 left of and below the rim's top right
    // corner. The rim reaches 10 past the card, so that point is 2 inside the card's own corner.
    badgeRect.set_anchoredPosition({-size * 0.06f, -size * 0.06f});
    engine::Image& tick = engine::UIBuilder::CreateImage(badge.transform(), "Tick",
                                                         sprites.IconSprite(engine::SpriteFactory::Icon::Check, 128),
                                                         {0.16f, 0.3f, 0.1f, 1.0f});
    tick.set_raycastTarget(false);
    tick.rectTransform()->set_sizeDelta({size * kTickShare * 0.7f, size * kTickShare * 0.7f});
    // Badge and tick are children of the rim, so this one switch hides the whole marker.
    rim.gameObject().SetActive(false);
    parts.selected = &rim.gameObject();
    return parts;
}

}  // namespace game
