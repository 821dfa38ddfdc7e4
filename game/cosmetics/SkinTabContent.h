#pragma once

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/cosmetics/ITabContent.h"
#include "game/cosmetics/ShopLook.h"

namespace game {

// What the gun pages and the trail page share: a grid of `Item`s, one per
// `Config`, in catalogue order. Each page keeps its own item prefab field.
template <class Config, class Item>
class SkinTabContent : public QoBehaviour, public ITabContent {
public:
    engine::Ref<engine::Transform> content;

    void UpdateItemStatus() override {
        for (const engine::Ref<Item>& item : _shopItems)
            if (Item* i = item.get()) i->UpdateStatus();
    }
    void SetActive(bool active) override { gameObject().SetActive(active); }

    const std::vector<engine::Ref<Item>>& shopItems() const { return _shopItems; }

protected:
    // Destroys the last items and makes one per configuration from `itemPrefab`.
    void Fill(const Prefab& itemPrefab, const std::vector<Config>& configs) {
        engine::Transform* parent = content.get();
        if (!parent) return;
        for (engine::Transform* child : parent->children()) {
            // Gone from view now, destroyed at the end of the frame.
            child->gameObject().SetActive(false);
            engine().Destroy(child->gameObject());
        }
        _shopItems.clear();
        const float top = parent->gameObject().template GetComponent<engine::RectTransform>()->rect().height * 0.5f;
        for (const Config& config : configs) {
            engine::GameObject* made = itemPrefab.Instantiate(engine());
            if (!made) break;
            made->transform().SetParent(parent, false);
            made->SetActive(true);
            auto* item = made->template GetComponent<Item>();
            if (!item) {
                engine().Destroy(*made);
                continue;
            }
            ShopLook::Place(*made, ShopLook::CardCell(static_cast<int>(_shopItems.size()), top));
            item->Init(config, 0.0f);
            _shopItems.emplace_back(item);
        }
    }

    // A page named `name`: a stretched "Content" holder and the `Page`
    // component, whose `field` gets `itemPrefab`.
    template <class Page>
    static Prefab PageLayout(const char* name, Prefab itemPrefab, Prefab Page::*field) {
        auto build = [name, field, itemPrefab = std::move(itemPrefab)](engine::Engine& e) -> engine::GameObject& {
            engine::GameObject& page = e.CreateGameObject(name);
            engine::UIBuilder::Stretch(page.AddComponent<engine::RectTransform>());
            engine::RectTransform& items = engine::UIBuilder::CreateRect(page.transform(), "Content");
            engine::UIBuilder::Stretch(items);
            auto& tab = page.AddComponent<Page>();
            tab.content = &items.transform();
            tab.*field = itemPrefab;
            return page;
        };
        return Prefab(name, std::move(build));
    }

private:
    std::vector<engine::Ref<Item>> _shopItems;
};

}  // namespace game
