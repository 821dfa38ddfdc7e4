#pragma once

#include <string>

#include "engine/ui/Text.h"
#include "game/cosmetics/BulletTrailShopItem.h"
#include "game/cosmetics/BulletTrailSkinTabContent.h"
#include "game/cosmetics/GunSkinTabContent.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/TabButton.h"
#include "game/ui/QoButton.h"
#include "tests/game/progression/ProgressionTestSupport.h"

// The shop over the whole game started fresh (progression_test::Game): find
// its items by skin and read what they show.
namespace shop_test {

using game::BulletTrailSkin;
using game::GunSkin;

// Long enough for one rewarded ad of the test services to pay.
inline constexpr float kAdSeconds = 3.5f;

inline game::PopupShop* Open(progression_test::Game& g) {
    game::PopupShop* shop = game::PopupShop::Show();
    // The items wire their buttons when they start and show their cards a frame later.
    g.Step(2);
    return shop;
}

inline game::ShopItem* ItemOf(GunSkin skin) {
    game::PopupShop* shop = game::PopupShop::Instance.get();
    if (!shop) return nullptr;
    for (game::TabButton* tab : shop->tabs())
        if (auto* page = dynamic_cast<game::GunSkinTabContent*>(shop->PageOf(tab)))
            for (const auto& item : page->shopItems())
                if (item && item->skinConfig() && item->skinConfig()->id == skin) return item.get();
    return nullptr;
}

inline game::BulletTrailShopItem* ItemOf(BulletTrailSkin trail) {
    game::PopupShop* shop = game::PopupShop::Instance.get();
    if (!shop) return nullptr;
    for (game::TabButton* tab : shop->tabs())
        if (auto* page = dynamic_cast<game::BulletTrailSkinTabContent*>(shop->PageOf(tab)))
            for (const auto& item : page->shopItems())
                if (item && item->skinConfig() && item->skinConfig()->id == trail) return item.get();
    return nullptr;
}

// Chooses the shop's tab `index` (0 Sniper ... 4 Trail), as a press on it would.
inline void ChooseTab(std::size_t index) {
    if (game::PopupShop* shop = game::PopupShop::Instance.get())
        if (index < shop->tabs().size()) shop->tabs()[index]->button->Press();
}

inline std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

}  // namespace shop_test
