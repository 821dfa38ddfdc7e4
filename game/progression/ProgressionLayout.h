#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UiSpot.h"

namespace engine {
class Engine;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class QoButton;

// Building blocks shared by the progression panels, on the portrait
// 1080 x 1920 layout (positions from the screen centre).
class ProgressionLayout {
public:
    ProgressionLayout() = delete;

    static constexpr engine::Color kGold{1.0f, 0.78f, 0.16f};
    static constexpr engine::Color kLoseRed{0.86f, 0.26f, 0.26f};
    static constexpr engine::Color kAdsGreen{0.28f, 0.78f, 0.3f};
    static constexpr engine::Color kMuted{0.44f, 0.48f, 0.58f};
    static constexpr engine::Color kDim{0.03f, 0.05f, 0.12f, 0.72f};

    // A full-screen screen without title bar or back button: the page (dimmed
    // by `dim`, clear lets the game's view through) fades in and out.
    static PanelFrame Screen(engine::Engine& engine, const std::string& name, engine::Color dim);
    // A banner with a rim and a bold title; returns the title.
    static engine::Text& Ribbon(engine::Transform& parent, const std::string& name, const std::string& text,
                                engine::Color color, engine::Vector2 size);
    // A button whose show animation pops it in.
    static QoButton& PopButton(engine::Transform& parent, const std::string& name, const std::string& label,
                               engine::Vector2 size, engine::Color color);
    // A button with an advertisement badge on its left (returned in `badge`).
    static QoButton& AdsButton(engine::Transform& parent, const std::string& name, const std::string& label,
                               engine::Vector2 size, engine::GameObject*& badge);
    // The same three, named, sized and hung by `spot`.
    static engine::Text& Ribbon(engine::Transform& parent, const UiSpot& spot, const std::string& text,
                                engine::Color color);
    static QoButton& PopButton(engine::Transform& parent, const UiSpot& spot, const std::string& label,
                               engine::Color color);
    static QoButton& AdsButton(engine::Transform& parent, const UiSpot& spot, const std::string& label,
                               engine::GameObject*& badge);
    // The button's label font size.
    static void SetLabelSize(QoButton& button, int size);
    // Centre-anchored at `position`.
    static void Place(engine::RectTransform& rect, engine::Vector2 position);
    static void Place(engine::GameObject& object, engine::Vector2 position);
    // `pattern` with its "{0}" replaced by `arg`.
    static std::string Format(std::string_view pattern, const std::string& arg);
};

}  // namespace game
