#pragma once

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class QoButton;

// On the button that opens the shop: a notice, and the animator's "Active",
// whenever the money covers a coin skin not owned yet.
class ShopButton : public QoBehaviour {
public:
    static constexpr const char* kActiveParam = "Active";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> notif;

    // Refreshes the notice and the animator.
    void Refresh();
    bool active() const { return _active; }

    // Adds the component, its notice badge and a wobble while active to a
    // button made elsewhere.
    static ShopButton& Attach(QoButton& button);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoneyChange(bool changed);

    bool _active = false;
};

}  // namespace game
