/*
 * Builds the shop's item cards from scene objects and works out where things sit on them. MakeCard
 * creates one card's tree and hands back plain pointers to its parts; the header's AddItem then
 * copies these into an item component and calls PopIn. Badge fills a buy button that already
 * exists, and CardCell only computes a position, which the caller still has to apply. The pointers
 * own nothing, so they are good only while the scene objects live.
 */
#include "game/cosmetics/ShopLook.h"

#include "game/ui/ButtonAnim.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

void ShopLook::Place(engine::RectTransform& rect, engine::Vector2 position) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.set_anchoredPosition(position);
}

void ShopLook::Place(engine::GameObject& object, engine::Vector2 position) {
    if (engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) Place(*rect, position);
}

// Columns are centred on x = 0 and rows run downward; half a card comes off `top` because the
// result is a centre, not an edge. Index 5 is column 2, row 1: x = (2 - 1) * 315 = 315 and y = top
// - 155 - 335 = top - 490.
engine::Vector2 ShopLook::CardCell(int index, float top) {
    const int column = index % kColumns;
    const int row = index / kColumns;
    const float x = (static_cast<float>(column) - static_cast<float>(kColumns - 1) * 0.5f) * (kCardSize.x + kCardGap);
    const float y = top - kCardSize.y * 0.5f - static_cast<float>(row) * (kCardSize.y + kCardGap);
    return {x, y};
}

engine::Image& ShopLook::Icon(engine::Transform& parent, const std::string& name, engine::SpriteFactory::Icon icon,
                              engine::Vector2 size, engine::Color color) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& image = engine::UIBuilder::CreateImage(parent, name, sprites.IconSprite(icon, 128), color);
    image.set_raycastTarget(false);
    image.rectTransform()->set_sizeDelta(size);
    return image;
}

// Only fills in the animation's settings; a button without a ButtonAnim is left as it is.
void ShopLook::PopIn(QoButton& button) {
    if (ButtonAnim* anim = button.gameObject().GetComponent<ButtonAnim>()) {
        anim->showAnimType = ButtonAnim::ShowAnimType::FromScale;
        anim->initScale = {0.7f, 0.7f};
        anim->showAnimTime = 0.25f;
    }
}

ShopLook::Card ShopLook::MakeCard(engine::Engine& e, const std::string& name) {
    engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
    Card parts;
    // The root carries the item component, while the button below it carries the pop-in animation.
    engine::GameObject& root = e.CreateGameObject(name);
    root.AddComponent<engine::RectTransform>().set_sizeDelta(kCardSize);
    parts.root = &root;

    QoButton& card = QoButton::CreateBlank(root.transform(), "Card", kCardSize, kCardNotOwned);
    Place(card.gameObject(), {0.0f, 0.0f});
    // Colour says the state; the button must not tint it further.
    card.set_transition(engine::Selectable::Transition::None);
    parts.card = &card;
    parts.bg = card.gameObject().GetComponent<engine::Image>();
    engine::Transform& c = card.transform();

    engine::Image& well =
        UiLook::RoundedBox(c, "Picture", {kCardSize.x - 30.0f, 170.0f}, {1.0f, 1.0f, 1.0f, 0.45f}, 28);
    // Lets presses through to the card button it covers.
    well.set_raycastTarget(false);
    Place(*well.rectTransform(), {0.0f, 55.0f});
    parts.picture = well.rectTransform();

    parts.name = &UiLook::Label(c, "Name", "", 34, UiLook::kTextDark);
    parts.name->rectTransform()->set_sizeDelta({kCardSize.x - 20.0f, 44.0f});
    Place(*parts.name->rectTransform(), {0.0f, -58.0f});

    engine::Image& tick = engine::UIBuilder::CreateImage(c, "Selected", sprites.Circle(128), UiLook::kButton);
    tick.set_raycastTarget(false);
    tick.rectTransform()->set_sizeDelta({70.0f, 70.0f});
    // The centre lands at (115, 125), so the 70-unit marker sticks out 5 units past the card's
    // right and top edges.
    Place(*tick.rectTransform(), {kCardSize.x * 0.5f - 30.0f, kCardSize.y * 0.5f - 30.0f});
    Icon(tick.transform(), "Check", engine::SpriteFactory::Icon::Check, {46.0f, 46.0f}, UiLook::kTextLight);
    parts.selected = &tick.gameObject();

    QoButton& buy = QoButton::CreateBlank(c, "BuyButton", {kCardSize.x - 40.0f, 78.0f}, kBuyCoins);
    Place(buy.gameObject(), {0.0f, -112.0f});
    parts.buy = &buy;

    // Same size and spot as the buy button. Neither is hidden here, so the item's code has to
    // choose which one shows.
    parts.status = &UiLook::Label(c, "Status", "", 36, UiLook::kTextDark);
    parts.status->rectTransform()->set_sizeDelta({kCardSize.x - 40.0f, 78.0f});
    Place(*parts.status->rectTransform(), {0.0f, -112.0f});
    return parts;
}

engine::Text& ShopLook::Badge(engine::Transform& buy, const std::string& name, engine::SpriteFactory::Icon icon,
                              engine::GameObject*& badge) {
    // The holder goes out through `badge` so that icon and label can be shown or hidden as one;
    // the label is returned for its text, which starts empty.
    engine::RectTransform& holder = engine::UIBuilder::CreateRect(buy, name);
    engine::UIBuilder::Stretch(holder);
    // The badge icons are drawn in their own colours.
    engine::Image& glyph = Icon(holder.transform(), "Icon", icon, {56.0f, 56.0f}, engine::Color::white());
    Place(*glyph.rectTransform(), {-80.0f, 0.0f});
    engine::Text& label = UiLook::Label(holder.transform(), "Text", "", 42, UiLook::kTextLight);
    label.rectTransform()->set_sizeDelta({170.0f, 70.0f});
    Place(*label.rectTransform(), {28.0f, 0.0f});
    badge = &holder.gameObject();
    return label;
}

}  // namespace game
