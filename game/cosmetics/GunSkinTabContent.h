#pragma once

#include <vector>

#include "game/core/Prefab.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/SkinTabContent.h"
#include "game/data/GunSkinConfig.h"

namespace game {

// A shop page of ShopItems, laid out in a grid in catalogue order.
class GunSkinTabContent : public SkinTabContent<GunSkinConfig, ShopItem> {
public:
    Prefab shopItemPrefab;

    // Destroys the last items and makes one per configuration, in list order.
    void Init(const std::vector<GunSkinConfig>& configs) { Fill(shopItemPrefab, configs); }

    static Prefab Layout(Prefab itemPrefab) {
        return PageLayout<GunSkinTabContent>("GunSkinTabContent", std::move(itemPrefab),
                                             &GunSkinTabContent::shopItemPrefab);
    }
};

}  // namespace game
