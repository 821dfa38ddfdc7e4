/*
 * Builds a layout table's rounded box: UiLook gives the look, then the spot sets the place.
 */
#include "game/ui/UiBox.h"

#include "engine/ui/Image.h"

namespace game {

engine::Image& UiBox::Build(engine::Transform& parent) const {
    engine::Image& box = UiLook::RoundedBox(parent, spot.name, spot.size, color, cornerRadius);
    box.set_raycastTarget(false);
    spot.Apply(*box.rectTransform());
    return box;
}

}  // namespace game
