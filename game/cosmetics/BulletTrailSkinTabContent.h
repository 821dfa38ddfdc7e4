#pragma once

#include <vector>

#include "game/core/Prefab.h"
#include "game/cosmetics/BulletTrailShopItem.h"
#include "game/cosmetics/SkinTabContent.h"
#include "game/data/BulletTrailSkinConfig.h"

namespace game {

// A shop page of BulletTrailShopItems, laid out in a grid in catalogue order.
class BulletTrailSkinTabContent : public SkinTabContent<BulletTrailSkinConfig, BulletTrailShopItem> {
public:
    Prefab bulletShopItemPrefab;

    // Destroys the last items and makes one per configuration, in list order.
    void Init(const std::vector<BulletTrailSkinConfig>& configs) { Fill(bulletShopItemPrefab, configs); }

    static Prefab Layout(Prefab itemPrefab) {
        return PageLayout<BulletTrailSkinTabContent>("BulletTrailSkinTabContent", std::move(itemPrefab),
                                                     &BulletTrailSkinTabContent::bulletShopItemPrefab);
    }
};

}  // namespace game
