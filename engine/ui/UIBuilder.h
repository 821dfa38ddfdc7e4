#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Button;
class Canvas;
class Engine;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Transform;

// Shortcuts that build the usual UI objects from code, with the parts
// wired the way the controls expect. Everything is a plain object tree the
// caller can restyle afterwards. New rectangles are 100 x 100 and centred.
class UIBuilder {
public:
    UIBuilder() = delete;

    // A screen-space canvas at the scene root (or under `parent`).
    static Canvas& CreateCanvas(Engine& engine, const std::string& name, int sortingOrder = 0,
                                Transform* parent = nullptr);
    static RectTransform& CreateRect(Transform& parent, const std::string& name);
    // Anchors filling the parent, no offsets.
    static void Stretch(RectTransform& rect);
    static Image& CreateImage(Transform& parent, const std::string& name, std::shared_ptr<const Sprite> sprite = {},
                              Color color = Color::white());
    static Text& CreateText(Transform& parent, const std::string& name, const std::string& text, int fontSize = 36,
                            Color color = Color::black());
    // A rounded button with a centred label (child "Label").
    static Button& CreateButton(Transform& parent, const std::string& name, const std::string& label,
                                Vector2 size = {360, 120});
    // Track ("Background"), "Fill Area"/"Fill" and "Handle Slide Area"/"Handle".
    static Slider& CreateSlider(Transform& parent, const std::string& name, Vector2 size = {600, 60});
    // "Viewport" (clipping) and "Content" (top-anchored, grows downwards).
    static ScrollRect& CreateScrollView(Transform& parent, const std::string& name, Vector2 size = {800, 1000});
    // A box with "Text" and "Placeholder" children.
    static InputField& CreateInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                                        Vector2 size = {600, 110});
};

}  // namespace engine
