#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/cosmetics/ITabContent.h"
#include "game/data/GunSkinConfig.h"

namespace engine {
class Transform;
}

namespace game {

class ShopItem;

// A shop page of ShopItems, laid out in a grid in catalogue order.
class GunSkinTabContent : public QoBehaviour, public ITabContent {
public:
    engine::Ref<engine::Transform> content;
    Prefab shopItemPrefab;

    // Destroys the last items and makes one per configuration, in list order.
    void Init(const std::vector<GunSkinConfig>& configs);
    void UpdateItemStatus() override;
    void SetActive(bool active) override;

    const std::vector<engine::Ref<ShopItem>>& shopItems() const { return _shopItems; }

    static Prefab Layout(Prefab itemPrefab);

private:
    std::vector<engine::Ref<ShopItem>> _shopItems;
};

}  // namespace game
