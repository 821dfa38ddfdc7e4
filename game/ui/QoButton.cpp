/*
 * Builds buttons and shows or hides them, with an animation when a ButtonAnim is present. The
 * Create methods make the background image, then Finish puts the button and its ButtonAnim on that
 * image's object and links them. Show activates the object before animating, while Hide
 * deactivates it only when the animation calls back.
 */
#include "game/ui/QoButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/ui/ButtonAnim.h"
#include "game/ui/UiLook.h"

namespace game {

void QoButton::Awake() {
    Button::Awake();
    Anim();
}

// Looked up again on each call until one is found, because a ButtonAnim may be added after Awake
// has run.
ButtonAnim* QoButton::Anim() {
    if (!buttonAnim) buttonAnim = GetComponent<ButtonAnim>();
    return buttonAnim.get();
}

void QoButton::Show(bool instant) {
    gameObject().SetActive(true);
    ButtonAnim* anim = Anim();
    if (!instant && anim) {
        anim->ShowAnim(nullptr);
        return;
    }
    // Without an animation, alpha and scale are set to full here, in case something left the
    // button faded or shrunk.
    if (engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>()) group->set_alpha(1.0f);
    transform().set_localScale(engine::Vector3::one());
}

void QoButton::Hide(bool instant) {
    ButtonAnim* anim = Anim();
    // With no ButtonAnim nothing would call back, so the object is switched off at once even when
    // `instant` is false.
    if (instant || !anim) {
        gameObject().SetActive(false);
        return;
    }
    // The callback may run after the button is destroyed; the Ref is then empty and nothing
    // happens.
    engine::Ref<engine::GameObject> self(&gameObject());
    anim->HideAnim([self] {
        if (engine::GameObject* go = self.get()) go->SetActive(false);
    });
}

namespace {

QoButton& Finish(engine::Image& bg, TypeSound sound) {
    QoButton& button = bg.gameObject().AddComponent<QoButton>();
    button.set_targetGraphic(&bg);
    ButtonAnim& anim = bg.gameObject().AddComponent<ButtonAnim>();
    anim.btnSound = sound;
    anim.pressAnimType = ButtonAnim::PressAnimType::Scale;
    // Buttons of paused screens must still answer.
    anim.unscaleTime = true;
    // Linked directly, since the button was added first and its Awake could not have found this
    // component.
    button.buttonAnim = &anim;
    return button;
}

}  // namespace

QoButton& QoButton::Create(engine::Transform& parent, const std::string& name, const std::string& label,
                           engine::Vector2 size, engine::Color color, TypeSound sound) {
    engine::Image& bg = UiLook::RoundedBox(parent, name, size, color, 40);
    QoButton& button = Finish(bg, sound);
    engine::Text& text = UiLook::Label(bg.transform(), "Label", label, 60, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*text.rectTransform());
    return button;
}

QoButton& QoButton::CreateBlank(engine::Transform& parent, const std::string& name, engine::Vector2 size,
                                engine::Color color, TypeSound sound) {
    // Has no label or icon; the caller adds its own children to the background.
    return Finish(UiLook::RoundedBox(parent, name, size, color, 40), sound);
}

QoButton& QoButton::CreateIcon(engine::Transform& parent, const std::string& name, engine::SpriteFactory::Icon icon,
                               float diameter, engine::Color color, TypeSound sound) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& bg = engine::UIBuilder::CreateImage(parent, name, sprites.Circle(256), color);
    bg.rectTransform()->set_sizeDelta({diameter, diameter});
    QoButton& button = Finish(bg, sound);
    engine::Image& glyph =
        engine::UIBuilder::CreateImage(bg.transform(), "Icon", sprites.IconSprite(icon, 128), UiLook::kTextLight);
    // Presses go to the circle behind, which is the button's target graphic.
    glyph.set_raycastTarget(false);
    // The icon takes 60% of the circle: 78 for a diameter of 130.
    glyph.rectTransform()->set_sizeDelta({diameter * 0.6f, diameter * 0.6f});
    return button;
}

}  // namespace game
