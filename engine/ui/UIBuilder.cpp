/*
 * Builds ready-made UI object trees: each control starts from a rectangle or image under the given
 * parent, gets its child parts, and only then gets its control component, which is handed
 * references to those parts. The larger builders go through CreateRect, CreateImage and
 * CreateText, so new objects start with the same default rectangle, and sizes, anchors and offsets
 * are written over it afterwards. Rounded and circular sprites come from the UISystem's shared
 * factory, reached through the parent's engine. No state is kept here; the returned references
 * point at components owned by the scene.
 */
#include "engine/ui/UIBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The RectTransform goes on before the Canvas, and the stretch below dereferences the canvas's
// rectangle without a check. Having a parent is not enough to be stretched: a canvas that still
// reports itself as root is left alone, because UISystem fits root canvases to the screen through
// ApplyScreen.
Canvas& UIBuilder::CreateCanvas(Engine& engine, const std::string& name, int sortingOrder, Transform* parent) {
    GameObject& go = engine.CreateGameObject(name, parent);
    go.AddComponent<RectTransform>();
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.set_sortingOrder(sortingOrder);
    if (parent && !canvas.isRootCanvas()) Stretch(*canvas.rectTransform());
    return canvas;
}

RectTransform& UIBuilder::CreateRect(Transform& parent, const std::string& name) {
    GameObject& go = parent.engine().CreateGameObject(name, &parent);
    return go.AddComponent<RectTransform>();
}

// With the anchors on opposite corners, the size delta is added to the parent's size, so zero
// means exactly as large as the parent. Call this before setting offsets, since it overwrites size
// and position.
void UIBuilder::Stretch(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.set_sizeDelta({0, 0});
    rect.set_anchoredPosition({0, 0});
}

Image& UIBuilder::CreateImage(Transform& parent, const std::string& name, std::shared_ptr<const Sprite> sprite,
                              Color color) {
    RectTransform& rt = CreateRect(parent, name);
    Image& image = rt.gameObject().AddComponent<Image>();
    // The sprite may be null, as CreateScrollView relies on for its plain coloured boxes. The
    // pointer is given up here, so it must not be used below this line.
    image.set_sprite(std::move(sprite));
    image.set_color(color);
    return image;
}

Text& UIBuilder::CreateText(Transform& parent, const std::string& name, const std::string& text, int fontSize,
                            Color color) {
    RectTransform& rt = CreateRect(parent, name);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.set_text(text);
    t.set_fontSize(fontSize);
    t.set_color(color);
    return t;
}

Button& UIBuilder::CreateButton(Transform& parent, const std::string& name, const std::string& label, Vector2 size) {
    SpriteFactory& sprites = parent.engine().Subsystem<UISystem>().sprites();
    // The background is the button's own object: it carries the given name, the size and the
    // Button component, and the label is its only child.
    Image& bg = CreateImage(parent, name, sprites.RoundedRect(28), Color(0.2f, 0.6f, 1.0f));
    bg.set_type(Image::Type::Sliced);
    bg.rectTransform()->set_sizeDelta(size);
    Button& button = bg.gameObject().AddComponent<Button>();
    button.set_targetGraphic(&bg);
    Text& text = CreateText(bg.transform(), "Label", label, 44, Color::white());
    text.set_alignment(TextAnchor::MiddleCenter);
    text.set_fontStyle(FontStyle::Bold);
    // The label covers the whole button, so it is taken out of raycasts to leave the background as
    // the graphic that a press hits.
    text.set_raycastTarget(false);
    Stretch(*text.rectTransform());
    return button;
}

Slider& UIBuilder::CreateSlider(Transform& parent, const std::string& name, Vector2 size) {
    SpriteFactory& sprites = parent.engine().Subsystem<UISystem>().sprites();
    RectTransform& root = CreateRect(parent, name);
    root.set_sizeDelta(size);

    Image& track = CreateImage(root.transform(), "Background", sprites.RoundedRect(16), Color(0.25f, 0.25f, 0.3f));
    track.set_type(Image::Type::Sliced);
    RectTransform& trackRect = *track.rectTransform();
    // The track takes the middle half of the slider's height. At the default height of 60 it runs
    // from 15 to 45, so it is 30 units thick and the handle stands out above and below it.
    trackRect.SetAnchors({0, 0.25f}, {1, 0.75f});
    trackRect.set_sizeDelta({0, 0});

    RectTransform& fillArea = CreateRect(root.transform(), "Fill Area");
    // Uses the same anchors as the track, so that the fill lies exactly over it.
    fillArea.SetAnchors({0, 0.25f}, {1, 0.75f});
    fillArea.set_sizeDelta({0, 0});
    Image& fill = CreateImage(fillArea.transform(), "Fill", sprites.RoundedRect(16), Color(0.3f, 0.8f, 0.4f));
    fill.set_type(Image::Type::Sliced);
    fill.set_raycastTarget(false);
    // Clears the 100 x 100 of a new rectangle, so the fill has no size beyond what its anchors
    // span. The anchors are left alone here; the rectangle is handed to the slider below.
    fill.rectTransform()->set_sizeDelta({0, 0});

    RectTransform& handleArea = CreateRect(root.transform(), "Handle Slide Area");
    Stretch(handleArea);
    Image& handle = CreateImage(handleArea.transform(), "Handle", sprites.Circle(128), Color::white());
    // The width equals the slider's height, 60 by default, so the circle comes out round once its
    // anchors span the full height of the slide area.
    handle.rectTransform()->set_sizeDelta({size.y, 0});

    // Added last because it needs the finished fill and handle rectangles. The handle, not the
    // track, is the graphic that shows the control's state.
    Slider& slider = root.gameObject().AddComponent<Slider>();
    slider.set_targetGraphic(&handle);
    slider.set_fillRect(fill.rectTransform());
    slider.set_handleRect(handle.rectTransform());
    return slider;
}

ScrollRect& UIBuilder::CreateScrollView(Transform& parent, const std::string& name, Vector2 size) {
    Image& bg = CreateImage(parent, name, nullptr, Color(0, 0, 0, 0.25f));
    bg.rectTransform()->set_sizeDelta(size);
    ScrollRect& scroll = bg.gameObject().AddComponent<ScrollRect>();

    // Fully transparent, so the viewport adds no colour of its own over the background; the mask
    // on the same object does the clipping.
    Image& viewportImage = CreateImage(bg.transform(), "Viewport", nullptr, Color(1, 1, 1, 0));
    RectTransform& viewport = *viewportImage.rectTransform();
    Stretch(viewport);
    viewport.gameObject().AddComponent<RectMask2D>();

    RectTransform& content = CreateRect(viewport.transform(), "Content");
    // Both anchors sit on the parent's top edge, so the width follows the viewport while the
    // height is the size delta itself, 1000 by default. With the pivot at the top as well, raising
    // the height to 1500 keeps the top edge in place and moves the bottom down by 500.
    content.SetAnchors({0, 1}, {1, 1});
    content.set_pivot({0.5f, 1.0f});
    content.set_sizeDelta({0, size.y});
    content.set_anchoredPosition({0, 0});

    scroll.set_viewport(&viewport);
    scroll.set_content(&content);
    scroll.set_horizontal(false);
    return scroll;
}

InputField& UIBuilder::CreateInputField(Transform& parent, const std::string& name, const std::string& placeholder,
                                        Vector2 size) {
    SpriteFactory& sprites = parent.engine().Subsystem<UISystem>().sprites();
    Image& bg = CreateImage(parent, name, sprites.RoundedRect(20), Color::white());
    bg.set_type(Image::Type::Sliced);
    bg.rectTransform()->set_sizeDelta(size);

    Text& hint = CreateText(bg.transform(), "Placeholder", placeholder, 40, Color(0.5f, 0.5f, 0.5f));
    hint.set_alignment(TextAnchor::MiddleLeft);
    hint.set_raycastTarget(false);
    RectTransform& hintRect = *hint.rectTransform();
    Stretch(hintRect);
    // Must follow Stretch, which would reset the offsets. The margins are 24 at the sides and 8
    // above and below, so the default 600 x 110 box leaves 552 x 94 for text.
    hintRect.set_offsetMin({24, 8});
    hintRect.set_offsetMax({-24, -8});

    Text& text = CreateText(bg.transform(), "Text", "", 40, Color(0.1f, 0.1f, 0.1f));
    text.set_alignment(TextAnchor::MiddleLeft);
    text.set_raycastTarget(false);
    // A long entry runs on past the right edge instead of wrapping onto a second line, which the
    // box has no height for.
    text.set_horizontalOverflow(Text::HorizontalWrapMode::Overflow);
    RectTransform& textRect = *text.rectTransform();
    Stretch(textRect);
    // Same margins as the placeholder, so typed text starts where the hint did.
    textRect.set_offsetMin({24, 8});
    textRect.set_offsetMax({-24, -8});

    InputField& field = bg.gameObject().AddComponent<InputField>();
    field.set_targetGraphic(&bg);
    field.set_textComponent(&text);
    field.set_placeholder(&hint);
    return field;
}

}  // namespace engine
