#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/cosmetics/ITabContent.h"
#include "game/data/BulletTrailSkinConfig.h"

namespace engine {
class Transform;
}

namespace game {

class BulletTrailShopItem;

// A shop page of BulletTrailShopItems, laid out in a grid in catalogue order.
class BulletTrailSkinTabContent : public QoBehaviour, public ITabContent {
public:
    engine::Ref<engine::Transform> content;
    Prefab bulletShopItemPrefab;

    // Destroys the last items and makes one per configuration, in list order.
    void Init(const std::vector<BulletTrailSkinConfig>& configs);
    void UpdateItemStatus() override;
    void SetActive(bool active) override;

    const std::vector<engine::Ref<BulletTrailShopItem>>& shopItems() const { return _shopItems; }

    static Prefab Layout(Prefab itemPrefab);

private:
    std::vector<engine::Ref<BulletTrailShopItem>> _shopItems;
};

}  // namespace game
