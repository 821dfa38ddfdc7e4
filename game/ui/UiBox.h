#pragma once

#include "engine/math/Color.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

// A rounded box in a panel's layout table: where it sits, its colour and corner radius.
struct UiBox {
    UiSpot spot;
    engine::Color color = UiLook::kPanel;
    int cornerRadius = UiLook::kCornerRadius;

    // A UiLook rounded box that lets presses through, hung at the spot.
    engine::Image& Build(engine::Transform& parent) const;
};

}  // namespace game
