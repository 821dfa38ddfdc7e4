#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/relay/Relay.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Character;
class PosePreviewPainter;
class QoButton;

// What the pose and colour buttons of the select screen share: pressing one
// applies its choice to the character at once, tells the screen, then shows
// the button's selected marker (after the screen has cleared the row, so the
// marker sits on the last press only).
class SelectButton : public engine::Component {
public:
    // The button's own canvas: raised above the tutorial fade when focused.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> selected;
    // Found among the children when not set.
    engine::Ref<QoButton> button;
    // Draws the picture; none leaves the icon as it is.
    std::shared_ptr<PosePreviewPainter> painter;

    void SetSelected(bool isSelected);
    // Raises the button above the tutorial fade (`fadeSortingOrder` + 1) and
    // runs `onSelected` once at its next press; off only drops the raise.
    void SetHintFocus(bool isFocus, int fadeSortingOrder, std::function<void()> onSelected);

    QoButton* Button() const;
    bool IsSelected() const;

protected:
    void Awake() override;
    // Drops every listener of the relay, listens with `onSet`, hides the marker.
    void Bind(Character& character, std::function<void()> onSet);
    // The click: Apply, the relay, then the marker.
    void Press();
    // Puts this button's choice on the character.
    virtual void Apply(Character& character) = 0;
    // The relay dispatched by every press, after the choice is applied.
    engine::Relay<>& Pressed() { return _onSet; }
    // Takes the card's parts (see SelectButtonLook).
    void Adopt(engine::Canvas* ownCanvas, QoButton* card, engine::Image* picture, engine::GameObject* marker,
               std::shared_ptr<PosePreviewPainter> iconPainter);

private:
    engine::Ref<Character> _character;
    engine::Relay<> _onSet;
};

}  // namespace game
