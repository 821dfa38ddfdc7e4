/*
 * Builds a canvas in code: a root object with a Canvas, then a title, a coin image, a button and a
 * slider below it in the tree. The helpers either fix a rectangle to one point of its parent or
 * spread it over the parent, and then add the panel image or the text. Inside each block the order
 * matters, since the button and the slider are handed images and rectangles made just before them.
 */
#include "engine/samples/SampleCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Both anchors get the same point, so size is the real size and position is the offset from that
// point to the pivot. The title uses {0.5, 1} as anchor and pivot with position {0, -60}, which
// puts its top edge 60 units below the parent's.
RectTransform& Place(GameObject& o, Vector2 anchor, Vector2 pivot, Vector2 position, Vector2 size) {
    RectTransform* r = o.GetComponent<RectTransform>();
    if (!r) r = &o.AddComponent<RectTransform>();
    r->SetAnchors(anchor, anchor);
    r->set_pivot(pivot);
    r->set_sizeDelta(size);
    r->set_anchoredPosition(position);
    return *r;
}

// The anchors span the whole parent, so sizeDelta is added to the parent's size instead of being
// the size. The slider's handle passes {80, 20}, which on the 800 x 60 slider gives 880 x 80.
void Stretch(GameObject& o, Vector2 grow = Vector2::zero()) {
    RectTransform* r = o.GetComponent<RectTransform>();
    if (!r) r = &o.AddComponent<RectTransform>();
    r->SetAnchors(Vector2::zero(), Vector2::one());
    r->set_pivot({0.5f, 0.5f});
    r->set_sizeDelta(grow);
    r->set_anchoredPosition(Vector2::zero());
}

Text& Label(Engine& engine, Transform& parent, const char* text, int size) {
    GameObject& o = engine.CreateGameObject("Text", &parent);
    Text& t = o.AddComponent<Text>();
    Stretch(o);
    t.set_text(text);
    t.set_fontSize(size);
    t.set_color(Color::white());
    t.set_alignment(TextAnchor::MiddleCenter);
    // The text covers its whole parent, so it must not take the pointer hits meant for the button
    // under it.
    t.set_raycastTarget(false);
    return t;
}

Image& Panel(GameObject& o, SpriteFactory& sprites, const Color& color) {
    Image& image = o.AddComponent<Image>();
    image.set_sprite(sprites.RoundedRect(24));
    image.set_type(Image::Type::Sliced);
    image.set_color(color);
    return image;
}

}  // namespace

void SampleCanvas::Build(Engine& engine) {
    SpriteFactory& sprites = engine.Subsystem<UISystem>().sprites();

    GameObject& root = engine.CreateGameObject("Canvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.set_referenceResolution({1080.0f, 1920.0f});
    canvas.set_matchWidthOrHeight(0.0f);
    Transform& top = root.transform();

    GameObject& title = engine.CreateGameObject("Title", &top);
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kTitleTop}, {kTitleWidth, kTitleHeight});
    Panel(title, sprites, {0.1f, 0.12f, 0.2f, 0.85f});
    Label(engine, title.transform(), "hidehunt sample", 72);

    GameObject& coin = engine.CreateGameObject("Coin", &top);
    Place(coin, {0.0f, 1.0f}, {0.0f, 1.0f}, {kImageLeft, -kImageTop}, {kImageSize, kImageSize});
    Image& coinImage = coin.AddComponent<Image>();
    coinImage.set_sprite(sprites.IconSprite(SpriteFactory::Icon::Coin, 128));
    coinImage.set_preserveAspect(true);

    GameObject& button = engine.CreateGameObject("Button", &top);
    Place(button, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kButtonBottom}, {kButtonWidth, kButtonHeight});
    Image& face = Panel(button, sprites, {0.95f, 0.55f, 0.15f, 1.0f});
    Button& b = button.AddComponent<Button>();
    b.set_targetGraphic(&face);
    b.onClick.AddListener(&b, [] { Log::Info("sample: the button was clicked"); });
    Label(engine, button.transform(), "Play", 64);

    GameObject& slider = engine.CreateGameObject("Slider", &top);
    Place(slider, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, kSliderBottom}, {kSliderWidth, kSliderHeight});
    Panel(slider, sprites, {0.15f, 0.15f, 0.22f, 0.9f});
    GameObject& fill = engine.CreateGameObject("Fill", &slider.transform());
    Stretch(fill);
    Panel(fill, sprites, {0.3f, 0.85f, 0.4f, 1.0f}).set_raycastTarget(false);
    GameObject& handle = engine.CreateGameObject("Handle", &slider.transform());
    Stretch(handle, {kSliderHeight + 20.0f, 20.0f});
    Image& knob = handle.AddComponent<Image>();
    knob.set_sprite(sprites.Circle(128));
    knob.set_preserveAspect(true);
    // Comes after the fill, the handle and the knob image, because it is wired to all three.
    Slider& s = slider.AddComponent<Slider>();
    s.set_fillRect(fill.GetComponent<RectTransform>());
    s.set_handleRect(handle.GetComponent<RectTransform>());
    s.set_targetGraphic(&knob);
    s.set_value(0.6f);
}

}  // namespace engine
