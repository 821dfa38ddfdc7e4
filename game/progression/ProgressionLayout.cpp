/*
 * Builds the common pieces of the progression panels: the fading page, ribbons, buttons and small
 * helpers for placing and formatting. A panel's layout starts with Screen, hangs its parts on the
 * returned frame's content and stores the frame's animator in the panel. The UiSpot overloads
 * build through the plain ones, then let the spot position the result.
 */
#include "game/progression/ProgressionLayout.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

PanelFrame ProgressionLayout::Screen(engine::Engine& engine, const std::string& name, engine::Color dim) {
    PanelFrame frame;
    engine::GameObject& go = engine.CreateGameObject(name);
    // The root stays inactive while a layout adds and wires its parts. RoleScreen, for one, reads
    // panelAnimator in Awake, and its layout sets that last.
    go.SetActive(false);
    engine::UIBuilder::Stretch(go.AddComponent<engine::RectTransform>());
    frame.root = &go;
    frame.group = &go.AddComponent<engine::CanvasGroup>();

    frame.backdrop = &engine::UIBuilder::CreateImage(go.transform(), "Page", nullptr, dim);
    // A clear page leaves the game's view answering presses.
    frame.backdrop->set_raycastTarget(dim.a > 0.0f);
    // There is no smaller window box here: window and content are both the backdrop's rect, so
    // parts are laid out against the whole page.
    frame.window = frame.backdrop->rectTransform();
    engine::UIBuilder::Stretch(*frame.window);
    frame.content = frame.window;

    PanelAnim& anim = go.AddComponent<PanelAnim>();
    anim.rootGraphic = frame.group;
    // The fades ignore the game's time scale, so they still run to their end while the game is
    // slowed or paused.
    anim.unscaleTime = true;
    anim.animIn = PanelAnim::AnimInType::FadeAlpha;
    anim.animInTime = 0.25f;
    anim.animOut = PanelAnim::AnimOutType::FadeAlpha;
    anim.animOutTime = 0.2f;
    frame.anim = &anim;
    return frame;
}

engine::Text& ProgressionLayout::Ribbon(engine::Transform& parent, const std::string& name, const std::string& text,
                                        engine::Color color, engine::Vector2 size) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    // Children draw in the order they are made: rim over band, then shadow, then title. Making the
    // shadow after the title would put it on top of the letters.
    engine::Image& band = UiLook::RoundedBox(parent, name, size, color, 44);
    band.set_raycastTarget(false);
    engine::Image& rim =
        engine::UIBuilder::CreateImage(band.transform(), "Rim", sprites.RoundedRectOutline(44, 10), UiLook::kPanelRim);
    rim.set_type(engine::Image::Type::Sliced);
    rim.set_raycastTarget(false);
    engine::UIBuilder::Stretch(*rim.rectTransform());
    engine::Text& shadow =
        UiLook::Label(band.transform(), "Shadow", text, UiLook::kTitleSize + 12, {0.0f, 0.0f, 0.0f, 0.3f});
    engine::UIBuilder::Stretch(*shadow.rectTransform());
    // Shifts the stretched copy 4 units right and 6 down, so it shows from behind the title.
    shadow.rectTransform()->set_anchoredPosition({4.0f, -6.0f});
    engine::Text& title = UiLook::Label(band.transform(), "Title", text, UiLook::kTitleSize + 12, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*title.rectTransform());
    // The shadow holds its own copy of the text, so a later change to the returned title does not
    // reach it.
    return title;
}

QoButton& ProgressionLayout::PopButton(engine::Transform& parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::Color color) {
    QoButton& button = QoButton::Create(parent, name, label, size, color);
    // A button without a ButtonAnim is left as it is. With one, it grows from 40% of its size and
    // overshoots slightly before it settles.
    if (ButtonAnim* anim = button.buttonAnim.get()) {
        anim->showAnimType = ButtonAnim::ShowAnimType::FromScale;
        anim->initScale = {0.4f, 0.4f};
        anim->showAnimEasingType = EasingType::OutBack;
    }
    return button;
}

QoButton& ProgressionLayout::AdsButton(engine::Transform& parent, const std::string& name, const std::string& label,
                                       engine::Vector2 size, engine::GameObject*& badge) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    QoButton& button = PopButton(parent, name, label, size, kAdsGreen);
    engine::Image& video = engine::UIBuilder::CreateImage(
        button.transform(), "AdsIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128), UiLook::kTextLight);
    video.set_raycastTarget(false);
    engine::RectTransform& rect = *video.rectTransform();
    // Anchored to the middle of the button's left edge and scaled by its height: at a height of
    // 170 the icon is 105.4 units square and sits 93.5 units in from that edge.
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.set_sizeDelta({size.y * 0.62f, size.y * 0.62f});
    rect.set_anchoredPosition({size.y * 0.55f, 0.0f});
    badge = &video.gameObject();
    return button;
}

engine::Text& ProgressionLayout::Ribbon(engine::Transform& parent, const UiSpot& spot, const std::string& text,
                                        engine::Color color) {
    engine::Text& title = Ribbon(parent, spot.name, text, color, spot.size);
    // The spot must move the band, not the returned title, which only stretches over it; the band
    // is the title's parent.
    spot.Apply(*title.transform().parent()->gameObject().GetComponent<engine::RectTransform>());
    return title;
}

QoButton& ProgressionLayout::PopButton(engine::Transform& parent, const UiSpot& spot, const std::string& label,
                                       engine::Color color) {
    QoButton& button = PopButton(parent, spot.name, label, spot.size, color);
    spot.Apply(button.gameObject());
    return button;
}

QoButton& ProgressionLayout::AdsButton(engine::Transform& parent, const UiSpot& spot, const std::string& label,
                                       engine::GameObject*& badge) {
    QoButton& button = AdsButton(parent, spot.name, label, spot.size, badge);
    spot.Apply(button.gameObject());
    return button;
}

// Finds the text by the child name "Label"; if the child or its text is missing, nothing changes.
void ProgressionLayout::SetLabelSize(QoButton& button, int size) {
    if (engine::Transform* label = button.transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->set_fontSize(size);
}

// With both anchors at the parent's centre the position is an offset from there: {0, 120} lies 120
// units above it.
void ProgressionLayout::Place(engine::RectTransform& rect, engine::Vector2 position) {
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.set_anchoredPosition(position);
}

void ProgressionLayout::Place(engine::GameObject& object, engine::Vector2 position) {
    if (engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) Place(*rect, position);
}

// Only the first "{0}" is replaced: "{0}%" with "45" gives "45%". A pattern without one comes back
// unchanged.
std::string ProgressionLayout::Format(std::string_view pattern, const std::string& arg) {
    std::string out(pattern);
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, arg);
    return out;
}

}  // namespace game
