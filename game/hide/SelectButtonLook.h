#pragma once

#include <string>

#include "engine/math/Color.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class QoButton;

// The card both select buttons are built on: a holder with its own canvas
// (so the tutorial can raise it), a rounded pressable card, a picture on it
// and a selected marker (a bright rim with a tick) over it.
class SelectButtonLook {
public:
    SelectButtonLook() = delete;

    static constexpr engine::Color kCard{0.2f, 0.46f, 0.82f, 1.0f};
    static constexpr engine::Color kMarker{1.0f, 0.84f, 0.2f, 1.0f};

    struct Parts {
        engine::GameObject* root = nullptr;
        engine::Canvas* canvas = nullptr;
        QoButton* button = nullptr;
        engine::Image* icon = nullptr;
        engine::GameObject* selected = nullptr;
    };

    // `size` canvas units square; the root is built inactive.
    static Parts Build(engine::Engine& engine, const std::string& name, float size);
};

}  // namespace game
