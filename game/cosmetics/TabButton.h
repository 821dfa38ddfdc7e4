#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class QoButton;

// One tab of the shop: its title, and a background that tells whether it is
// the chosen one.
class TabButton : public QoBehaviour {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Text> titleLabel;
    engine::Ref<engine::Image> bg;
    engine::Ref<QoButton> button;
    // The two backgrounds (tints of the drawn tab).
    engine::Color selected;
    engine::Color notSelected;

    void Init(const std::string& title, Action onSelect);
    void SetStatus(bool isSelected);
    // The button's click: runs the action given to Init.
    void Select();

    bool isSelected() const { return _isSelected; }

    static Prefab Layout();

private:
    Action _onSelect;
    bool _isSelected = false;
};

}  // namespace game
