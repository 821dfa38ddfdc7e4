/*
 * Gives a shop tab its title, look and click. Layout describes the prefab and connects the
 * button's click to Select; Init then supplies the title and the action and leaves the tab
 * unselected. Select only runs the action and does not touch the look, so the chosen state changes
 * only through SetStatus.
 */
#include "game/cosmetics/TabButton.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cosmetics/ShopLook.h"
#include "game/ui/QoButton.h"

namespace game {

void TabButton::Init(const std::string& title, Action onSelect) {
    if (engine::Text* label = titleLabel.get()) label->set_text(title);
    _onSelect = std::move(onSelect);
    SetStatus(false);
}

void TabButton::SetStatus(bool isSelected) {
    _isSelected = isSelected;
    if (engine::Image* image = bg.get()) image->set_color(isSelected ? selected : notSelected);
    // The chosen tab stands a little taller than the others.
    transform().set_localScale(isSelected ? engine::Vector3{1.0f, 1.08f, 1.0f} : engine::Vector3::one());
}

void TabButton::Select() {
    // A click before Init, or with an empty action, does nothing; calling an empty std::function
    // would throw.
    if (_onSelect) _onSelect();
}

Prefab TabButton::Layout() {
    return Prefab("TabButton", [](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& holder = e.CreateGameObject("TabButton");
        holder.AddComponent<engine::RectTransform>().set_sizeDelta(ShopLook::kTabSize);
        QoButton& button = QoButton::Create(holder.transform(), "Button", "", ShopLook::kTabSize, ShopLook::kTabOff);
        ShopLook::Place(button.gameObject(), {0.0f, 0.0f});
        TabButton& tab = holder.AddComponent<TabButton>();
        tab.button = &button;
        tab.bg = button.gameObject().GetComponent<engine::Image>();
        // The label is found by its name under the button. If it is not there, titleLabel stays
        // unset and Init skips the title.
        if (engine::Transform* label = button.transform().Find("Label")) {
            tab.titleLabel = label->gameObject().GetComponent<engine::Text>();
            if (engine::Text* text = tab.titleLabel.get()) text->set_fontSize(42);
        }
        // SetStatus paints with these two colours, so they are filled in before Init can run.
        tab.selected = ShopLook::kTabOn;
        tab.notSelected = ShopLook::kTabOff;
        button.onClick.AddListener(&tab, &TabButton::Select);
        return holder;
    });
}

}  // namespace game
