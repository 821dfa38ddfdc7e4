#pragma once

#include "engine/math/Color.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace game {

// A label in a panel's layout table: where it sits, what it says, how big and in which colour.
struct UiLabel {
    UiSpot spot;
    const char* text = "";
    int size = UiLook::kBodySize;
    engine::Color color = UiLook::kTextLight;

    // A UiLook label hung at the spot.
    engine::Text& Build(engine::Transform& parent) const;
    // A UiLook label over the whole of `parent` (the spot gives only the name).
    engine::Text& BuildFilling(engine::Transform& parent) const;
};

}  // namespace game
