/*
 * Fills a shop page with one card per trail configuration and passes status refreshes on to the
 * cards. Layout builds the page and sets content and the card prefab, which Init needs; Init then
 * replaces the old cards and records the new ones in _shopItems for UpdateItemStatus.
 */
#include "game/cosmetics/BulletTrailSkinTabContent.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/cosmetics/BulletTrailShopItem.h"
#include "game/cosmetics/ShopLook.h"

namespace game {

void BulletTrailSkinTabContent::Init(const std::vector<BulletTrailSkinConfig>& configs) {
    engine::Transform* parent = content.get();
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        // Gone from view now, destroyed at the end of the frame.
        child->gameObject().SetActive(false);
        engine().Destroy(child->gameObject());
    }
    _shopItems.clear();
    // Half the content's height, so 800 gives 400. The content object must have a RectTransform,
    // as the one from Layout does.
    const float top = parent->gameObject().GetComponent<engine::RectTransform>()->rect().height * 0.5f;
    for (const BulletTrailSkinConfig& config : configs) {
        engine::GameObject* made = bulletShopItemPrefab.Instantiate(engine());
        // Every card comes from this same prefab, so a failure ends the loop rather than skipping
        // one entry.
        if (!made) break;
        made->transform().SetParent(parent, false);
        made->SetActive(true);
        auto* item = made->GetComponent<BulletTrailShopItem>();
        if (!item) {
            engine().Destroy(*made);
            continue;
        }
        // The number of cards kept so far is the next cell: the first gets 0, and a skipped object
        // leaves no gap.
        ShopLook::Place(*made, ShopLook::CardCell(static_cast<int>(_shopItems.size()), top));
        item->Init(config, 0.0f);
        _shopItems.emplace_back(item);
    }
}

void BulletTrailSkinTabContent::UpdateItemStatus() {
    // Cards destroyed since Init give null here and are passed over.
    for (const engine::Ref<BulletTrailShopItem>& item : _shopItems)
        if (BulletTrailShopItem* i = item.get()) i->UpdateStatus();
}

void BulletTrailSkinTabContent::SetActive(bool active) { gameObject().SetActive(active); }

Prefab BulletTrailSkinTabContent::Layout(Prefab itemPrefab) {
    auto build = [itemPrefab = std::move(itemPrefab)](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& page = e.CreateGameObject("BulletTrailSkinTabContent");
        engine::UIBuilder::Stretch(page.AddComponent<engine::RectTransform>());
        engine::RectTransform& items = engine::UIBuilder::CreateRect(page.transform(), "Content");
        engine::UIBuilder::Stretch(items);
        auto& tab = page.AddComponent<BulletTrailSkinTabContent>();
        tab.content = &items.transform();
        tab.bulletShopItemPrefab = itemPrefab;
        return page;
    };
    return Prefab("BulletTrailSkinTabContent", std::move(build));
}

}  // namespace game
