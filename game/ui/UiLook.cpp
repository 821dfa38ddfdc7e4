/*
 * Creates the styled texts, boxes and pictures that layouts are built from. Each is made through
 * UIBuilder and then adjusted; Label and RoundedBox leave the placing to the caller, while Picture
 * takes it from its spot.
 */
#include "game/ui/UiLook.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"

namespace game {

engine::Text& UiLook::Label(engine::Transform& parent, const std::string& name, const std::string& text, int size,
                            engine::Color color) {
    engine::Text& label = engine::UIBuilder::CreateText(parent, name, text, size, color);
    label.set_fontStyle(engine::FontStyle::Bold);
    label.set_alignment(engine::TextAnchor::MiddleCenter);
    label.set_raycastTarget(false);
    // A starting box that callers can replace: size 48 gives 800 x 72, and the shrinking below may
    // take that text down to 24.
    label.rectTransform()->set_sizeDelta({800.0f, static_cast<float>(size) * 1.5f});
    label.set_shrinkToFit(kMinFitShare);
    Rim(label);
    return label;
}

// White text scores 1.0 and gets the rim; kTextDark scores about 0.19 and gets width 0, which
// clears an earlier one. The colour is read only now, so call this again after changing it.
void UiLook::Rim(engine::Text& label) {
    const engine::Color c = label.color();
    // Relative lightness by the eye's weights; above this, the text is light.
    const bool light = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b > 0.5f;
    label.set_outline(kOutline, light ? kOutlineShare : 0.0f);
}

engine::Image& UiLook::RoundedBox(engine::Transform& parent, const std::string& name, engine::Vector2 size,
                                  engine::Color color, int radius) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& box = engine::UIBuilder::CreateImage(parent, name, sprites.RoundedRect(radius), color);
    // Slicing keeps the rounded corners in shape when the box is stretched to its size.
    box.set_type(engine::Image::Type::Sliced);
    box.rectTransform()->set_sizeDelta(size);
    return box;
}

engine::Image& UiLook::Picture(engine::Transform& parent, const UiSpot& spot,
                               std::shared_ptr<const engine::Sprite> sprite, engine::Color color) {
    engine::Image& image = engine::UIBuilder::CreateImage(parent, spot.name, std::move(sprite), color);
    image.set_raycastTarget(false);
    spot.Apply(*image.rectTransform());
    return image;
}

}  // namespace game
