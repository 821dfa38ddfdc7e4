#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/ui/UiSpot.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The game's interface look in one place: a toy-like palette, rounded
// panels, bold readable labels. Sizes are in units of the portrait
// 1080 x 1920 reference layout.
class UiLook {
public:
    UiLook() = delete;

    static constexpr engine::Vector2 kReference{1080.0f, 1920.0f};

    static constexpr engine::Color kLoadingSky{0.16f, 0.22f, 0.42f};
    static constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.65f};
    static constexpr engine::Color kPanel{0.99f, 0.96f, 0.88f};
    static constexpr engine::Color kPanelRim{0.36f, 0.24f, 0.14f};
    static constexpr engine::Color kHeader{0.98f, 0.62f, 0.16f};
    static constexpr engine::Color kScreenBar{0.18f, 0.5f, 0.86f};
    static constexpr engine::Color kAccent{1.0f, 0.84f, 0.2f};
    static constexpr engine::Color kCoin{1.0f, 0.78f, 0.12f};
    static constexpr engine::Color kTrack{0.1f, 0.12f, 0.22f, 0.85f};
    static constexpr engine::Color kClose{0.9f, 0.26f, 0.24f};
    static constexpr engine::Color kButton{0.3f, 0.76f, 0.3f};
    static constexpr engine::Color kTextLight{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kTextDark{0.27f, 0.18f, 0.1f};

    static constexpr int kCornerRadius = 48;
    static constexpr int kTitleSize = 72;
    static constexpr int kBodySize = 48;

    // Light words get a dark rim this share of their size wide, so they read on any
    // colour and over the bright sky alike.
    static constexpr float kOutlineShare = 0.08f;
    static constexpr engine::Color kOutline{0.22f, 0.14f, 0.08f};

    // The smallest share of its size a label shrinks to when its text is long.
    static constexpr float kMinFitShare = 0.5f;

    // A bold, centred label that lets presses through, `size` canvas units high.
    // A text too long for the box wraps and shrinks down to half the size; light
    // text gets the dark rim.
    static engine::Text& Label(engine::Transform& parent, const std::string& name, const std::string& text, int size,
                               engine::Color color);
    // A rounded, 9-sliced image of `size`.
    // Gives `label` the dark rim when its colour is light; takes it away when not.
    static void Rim(engine::Text& label);
    static engine::Image& RoundedBox(engine::Transform& parent, const std::string& name, engine::Vector2 size,
                                     engine::Color color, int radius = kCornerRadius);
    // A picture that lets presses through, named, sized and hung by `spot`.
    static engine::Image& Picture(engine::Transform& parent, const UiSpot& spot,
                                  std::shared_ptr<const engine::Sprite> sprite,
                                  engine::Color color = engine::Color::white());
};

}  // namespace game
