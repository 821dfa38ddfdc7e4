#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

// Where one named element of a panel sits on the portrait 1080 x 1920 layout:
// the point of its parent it hangs from, its offset from there and its size.
// A zero size keeps the size the element was made with. Each panel keeps the
// spots of its elements in one constexpr table that its part builders read.
struct UiSpot {
    static constexpr engine::Vector2 kCentre{0.5f, 0.5f};
    static constexpr engine::Vector2 kTop{0.5f, 1.0f};
    static constexpr engine::Vector2 kBottom{0.5f, 0.0f};
    static constexpr engine::Vector2 kLeft{0.0f, 0.5f};
    static constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
    static constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
    static constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
    static constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

    const char* name = "";
    engine::Vector2 anchor = kCentre;
    engine::Vector2 at{};
    engine::Vector2 size{};

    // Hangs `rect` at the spot; returns it.
    engine::RectTransform& Apply(engine::RectTransform& rect) const;
    // The same for the object's RectTransform; nothing when it has none.
    void Apply(engine::GameObject& object) const;
};

}  // namespace game
