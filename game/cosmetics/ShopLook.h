#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/SpriteFactory.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// The shop's look in one place, in units of the 1080 x 1920 reference layout:
// cards in a grid, tabs in one row, badges as small pills.
class ShopLook {
public:
    ShopLook() = delete;

    static constexpr engine::Vector2 kPopupSize{1000.0f, 1800.0f};
    static constexpr engine::Vector2 kCardSize{290.0f, 310.0f};
    static constexpr float kCardGap = 25.0f;
    static constexpr int kColumns = 3;
    static constexpr engine::Vector2 kTabSize{172.0f, 100.0f};
    static constexpr float kTabGap = 15.0f;

    // Card backgrounds: not owned, owned, owned and equipped.
    static constexpr engine::Color kCardNotOwned{0.86f, 0.82f, 0.74f};
    static constexpr engine::Color kCardOwned{0.56f, 0.78f, 0.98f};
    static constexpr engine::Color kCardEquipped{0.46f, 0.86f, 0.42f};
    static constexpr engine::Color kTabOn{0.98f, 0.62f, 0.16f};
    static constexpr engine::Color kTabOff{0.55f, 0.45f, 0.36f};
    static constexpr engine::Color kPreviewBg{0.16f, 0.2f, 0.34f};
    static constexpr engine::Color kBuyCoins{0.3f, 0.76f, 0.3f};
    static constexpr engine::Color kBuyAds{0.2f, 0.56f, 0.92f};
    static constexpr engine::Color kBuyExclusive{0.6f, 0.36f, 0.8f};
    static constexpr engine::Color kBonus{0.95f, 0.3f, 0.25f};
    static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.35f};

    // The parts every item card has: the card (its own button), the picture
    // area, the name, the equipped marker, the buy button and a status line
    // that stands where the buy button would.
    struct Card {
        engine::GameObject* root = nullptr;
        QoButton* card = nullptr;
        engine::Image* bg = nullptr;
        engine::RectTransform* picture = nullptr;
        engine::Text* name = nullptr;
        engine::GameObject* selected = nullptr;
        QoButton* buy = nullptr;
        engine::Text* status = nullptr;
    };
    static Card MakeCard(engine::Engine& engine, const std::string& name);
    // The item component on a card, wired to the card's parts, popping in as it shows.
    template <class Item>
    static Item& AddItem(const Card& card) {
        Item& item = card.root->AddComponent<Item>();
        item.btn = card.card;
        item.btnBg = card.bg;
        item.notUnlockedBg = kCardNotOwned;
        item.unlockedBg = kCardOwned;
        item.selectedBg = kCardEquipped;
        item.nameTxt = card.name;
        item.selected = card.selected;
        item.buyButton = card.buy;
        item.statusTxt = card.status;
        PopIn(*card.card);
        return item;
    }
    // The card button grows in from 70 % as it shows.
    static void PopIn(QoButton& button);
    // A badge inside the buy button: an icon and a label side by side.
    static engine::Text& Badge(engine::Transform& buy, const std::string& name, engine::SpriteFactory::Icon icon,
                               engine::GameObject*& badge);

    // Centre-anchored at `position` from the parent's centre.
    static void Place(engine::RectTransform& rect, engine::Vector2 position);
    static void Place(engine::GameObject& object, engine::Vector2 position);
    // The centre of cell `index` of a grid of cards whose top row starts at
    // `top` (from the parent's centre).
    static engine::Vector2 CardCell(int index, float top);
    // A small icon that lets presses through.
    static engine::Image& Icon(engine::Transform& parent, const std::string& name, engine::SpriteFactory::Icon icon,
                               engine::Vector2 size, engine::Color color);
};

}  // namespace game
