#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings for everything under an object: `alpha` multiplies the alpha of
// every graphic below (nested groups multiply), `interactable` switches
// the controls below on or off, and `blocksRaycasts` false lets pointer
// presses pass through the graphics below. A group that ignores its parent
// groups starts the product afresh. Turned off, the group does nothing.
class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void set_alpha(float a);
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // What the groups on `object` and above allow for it.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
