/*
 * Puts a notice badge on an existing button and shows it while PopupShop::CanBuySkin says a skin
 * is affordable. Attach builds the badge and a small animator controller, then adds the component;
 * from then on enabling it or a money change leads to Refresh, which sets the badge and the
 * animator parameter together.
 */
#include "game/cosmetics/ShopButton.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/cosmetics/PopupShop.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kWobbleAngle = 8.0f;
// Seconds for one swing from side to side, so there and back takes 0.7.
constexpr float kWobbleTime = 0.35f;

}  // namespace

// Refreshes before listening, because money may have changed while the button was disabled and no
// event reached it.
void ShopButton::OnEnable() {
    Refresh();
    if (EventGlobalManager* hub = Evm()) hub->OnMoneyChange.AddListener(this, &ShopButton::OnMoneyChange);
}

void ShopButton::OnDisable() {
    if (EventGlobalManager* hub = EventGlobalManager::Existing())
        hub->OnMoneyChange.RemoveListener(this, &ShopButton::OnMoneyChange);
    // The wobble loops without end, so it has to be stopped here and would not finish by itself.
    if (notif) engine::DOKill(notif->transform());
}

void ShopButton::OnMoneyChange(bool /*changed*/) { Refresh(); }

void ShopButton::Refresh() {
    const bool was = _active;
    _active = PopupShop::CanBuySkin();
    // Works without an animator, or with one that has no controller; the badge is then the only
    // sign.
    if (engine::Animator* a = animator.get(); a && a->controller()) a->SetBool(kActiveParam, _active);
    engine::GameObject* badge = notif.get();
    if (!badge) return;
    badge->SetActive(_active);
    if (_active == was && _active) return;
    // The notice wobbles while something is affordable, to draw the eye.
    engine::Transform& t = badge->transform();
    engine::DOKill(t);
    // Starts at one extreme so that the swing to the other and back is even around upright, from
    // -8 to 8 degrees.
    t.set_localEulerAngles({0.0f, 0.0f, -kWobbleAngle});
    if (_active)
        engine::DOLocalRotate(t, {0.0f, 0.0f, kWobbleAngle}, kWobbleTime)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetUpdate(true);
}

ShopButton& ShopButton::Attach(QoButton& button) {
    engine::Engine& e = button.engine();
    engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
    engine::GameObject& go = button.gameObject();
    // Remembered so that attaching to a hidden button does not bring it into view.
    const bool wasActive = go.activeSelf();
    // Enabled only once its parts are in place.
    go.SetActive(false);

    engine::Image& dot =
        engine::UIBuilder::CreateImage(button.transform(), "Notif", sprites.Circle(128), UiLook::kClose);
    dot.set_raycastTarget(false);
    engine::RectTransform& dotRect = *dot.rectTransform();
    dotRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    dotRect.set_sizeDelta({66.0f, 66.0f});
    // Pulls the badge in from the button's top right corner. At 66 units across with a centred
    // pivot, it still sticks out by 33 - 14 = 19 units on both sides of the corner.
    dotRect.set_anchoredPosition({-14.0f, -14.0f});
    engine::Text& mark = UiLook::Label(dot.transform(), "Mark", "!", 48, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*mark.rectTransform());

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(kActiveParam, engine::AnimatorController::ParameterType::Bool);
    // One state without a clip is enough: the controller is there to hold the parameter that
    // Refresh sets.
    controller->AddState("Idle", nullptr);
    engine::Animator& anim = go.AddComponent<engine::Animator>();
    anim.set_controller(controller);

    ShopButton& shop = go.AddComponent<ShopButton>();
    shop.animator = &anim;
    shop.notif = &dot.gameObject();
    go.SetActive(wasActive);
    return shop;
}

}  // namespace game
