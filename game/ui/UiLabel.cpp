/*
 * Makes labels from layout table entries, styled by UiLook and then placed.
 */
#include "game/ui/UiLabel.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"

namespace game {

engine::Text& UiLabel::Build(engine::Transform& parent) const {
    engine::Text& label = UiLook::Label(parent, spot.name, text, size, color);
    // Applied after UiLook::Label, so that the spot's own size replaces the general box set there.
    spot.Apply(*label.rectTransform());
    return label;
}

engine::Text& UiLabel::BuildFilling(engine::Transform& parent) const {
    engine::Text& label = UiLook::Label(parent, spot.name, text, size, color);
    engine::UIBuilder::Stretch(*label.rectTransform());
    return label;
}

}  // namespace game
