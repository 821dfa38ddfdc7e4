/*
 * Fills a shop page with one card per gun skin configuration and passes status refreshes on to the
 * cards. Layout supplies the content and card prefab that Init works with, and Init rebuilds the
 * _shopItems list that UpdateItemStatus walks.
 */
#include "game/cosmetics/GunSkinTabContent.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/ShopLook.h"

namespace game {

void GunSkinTabContent::Init(const std::vector<GunSkinConfig>& configs) {
    engine::Transform* parent = content.get();
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        // Gone from view now, destroyed at the end of the frame.
        child->gameObject().SetActive(false);
        engine().Destroy(child->gameObject());
    }
    // Emptied before the new cards are made, because its size picks each card's cell below.
    _shopItems.clear();
    const float top = parent->gameObject().GetComponent<engine::RectTransform>()->rect().height * 0.5f;
    for (const GunSkinConfig& config : configs) {
        engine::GameObject* made = shopItemPrefab.Instantiate(engine());
        if (!made) break;
        made->transform().SetParent(parent, false);
        made->SetActive(true);
        auto* item = made->GetComponent<ShopItem>();
        if (!item) {
            // An object without a ShopItem is discarded and takes no cell, so the next
            // configuration gets that place.
            engine().Destroy(*made);
            continue;
        }
        // Placed before being added to the list: with two cards already kept, this one gets cell
        // 2.
        ShopLook::Place(*made, ShopLook::CardCell(static_cast<int>(_shopItems.size()), top));
        item->Init(config, 0.0f);
        _shopItems.emplace_back(item);
    }
}

void GunSkinTabContent::UpdateItemStatus() {
    for (const engine::Ref<ShopItem>& item : _shopItems)
        if (ShopItem* i = item.get()) i->UpdateStatus();
}

void GunSkinTabContent::SetActive(bool active) { gameObject().SetActive(active); }

Prefab GunSkinTabContent::Layout(Prefab itemPrefab) {
    // The builder owns its copy of the card prefab, so it can run after Layout has returned.
    auto build = [itemPrefab = std::move(itemPrefab)](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& page = e.CreateGameObject("GunSkinTabContent");
        engine::UIBuilder::Stretch(page.AddComponent<engine::RectTransform>());
        engine::RectTransform& items = engine::UIBuilder::CreateRect(page.transform(), "Content");
        engine::UIBuilder::Stretch(items);
        auto& tab = page.AddComponent<GunSkinTabContent>();
        tab.content = &items.transform();
        tab.shopItemPrefab = itemPrefab;
        return page;
    };
    return Prefab("GunSkinTabContent", std::move(build));
}

}  // namespace game
