/*
 * Opens the lucky wheel popup and shows whether a spin is ready. Once per second, while enabled,
 * it asks PopupLuckyWheel for the remaining time and sets the timer text, the badge and the
 * animator from that single value. Create builds the round button from layered pictures and fills
 * in the timer and badge that UpdateTimer changes.
 */
#include "game/rewards/LuckyWheelButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/AnimatorParam.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kDiameter = 150.0f;
constexpr engine::Color kFace{0.55f, 0.3f, 0.85f};
constexpr engine::Color kBadge{0.92f, 0.2f, 0.2f};

}  // namespace

void LuckyWheelButton::OnEnable() {
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnEverySecondTick.AddListener(this, &LuckyWheelButton::UpdateTimer);
    UpdateTimer();
}

void LuckyWheelButton::OnDisable() {
    // Takes back the listener added in OnEnable, so a disabled button gets no more ticks.
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &LuckyWheelButton::UpdateTimer);
}

void LuckyWheelButton::UpdateTimer() {
    const int s = PopupLuckyWheel::GetRemainTime();
    // Zero still counts as waiting; the spin text appears when the value drops below it.
    const bool ready = s < 0;
    if (engine::Text* t = timer.get()) t->set_text(ready ? PopupLuckyWheel::kSpinText : Utils::ToTimeFormatCompact(s));
    if (engine::GameObject* badge = notif.get()) badge->SetActive(ready);
    if (engine::Animator* a = animator.get()) a->SetBool(AnimatorParam::Active, ready);
}

void LuckyWheelButton::OpenPopup() { PopupLuckyWheel::Show(); }

LuckyWheelButton& LuckyWheelButton::Create(engine::Transform& parent) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    QoButton& button =
        QoButton::CreateIcon(parent, "LuckyWheelButton", engine::SpriteFactory::Icon::Star, kDiameter, kFace);
    LuckyWheelButton& self = button.gameObject().AddComponent<LuckyWheelButton>();

    // Added over the button's own icon and 14 smaller than the button, so 136 across, which leaves
    // a rim 7 wide around it.
    engine::Image& face = engine::UIBuilder::CreateImage(button.transform(), "Face",
                                                         PopupLuckyWheel::FaceSprite(sprites), engine::Color::white());
    // The added pictures take no raycasts, so a press on them reaches the button underneath.
    face.set_raycastTarget(false);
    face.rectTransform()->set_sizeDelta({kDiameter - 14.0f, kDiameter - 14.0f});
    engine::Image& ring =
        engine::UIBuilder::CreateImage(button.transform(), "Ring", sprites.Ring(256, 0.08f), UiLook::kAccent);
    ring.set_raycastTarget(false);
    ring.rectTransform()->set_sizeDelta({kDiameter, kDiameter});
    engine::Image& pointer = engine::UIBuilder::CreateImage(
        button.transform(), "Pointer", sprites.IconSprite(engine::SpriteFactory::Icon::Arrow, 64), kBadge);
    pointer.set_raycastTarget(false);
    pointer.rectTransform()->set_sizeDelta({44.0f, 44.0f});
    // Centred 4 inside the top edge: 75 - 4 = 71.
    pointer.rectTransform()->set_anchoredPosition({0.0f, kDiameter * 0.5f - 4.0f});

    engine::Image& plate = UiLook::RoundedBox(button.transform(), "TimerPlate", {190.0f, 56.0f}, UiLook::kTrack, 28);
    plate.set_raycastTarget(false);
    // The centre is at -95 and the height is 56, so the plate's top, at -67, overlaps the bottom
    // of the wheel by 8.
    plate.rectTransform()->set_anchoredPosition({0.0f, -kDiameter * 0.5f - 20.0f});
    engine::Text& timer = UiLook::Label(plate.transform(), "Timer", "", 36, UiLook::kTextLight);
    timer.rectTransform()->set_sizeDelta({190.0f, 56.0f});
    self.timer = &timer;

    engine::Image& badge = engine::UIBuilder::CreateImage(button.transform(), "Notif", sprites.Circle(64), kBadge);
    badge.set_raycastTarget(false);
    badge.rectTransform()->set_sizeDelta({44.0f, 44.0f});
    // 54 right and 54 up is about 76 from the centre, which puts the badge on the rim of radius
    // 75.
    badge.rectTransform()->set_anchoredPosition({kDiameter * 0.36f, kDiameter * 0.36f});
    engine::Text& mark = UiLook::Label(badge.transform(), "Mark", "!", 34, UiLook::kTextLight);
    mark.rectTransform()->set_sizeDelta({44.0f, 44.0f});
    self.notif = &badge.gameObject();

    button.onClick.AddListener(&self, &LuckyWheelButton::OpenPopup);
    // Built active, it was enabled before its parts were there.
    self.UpdateTimer();
    return self;
}

}  // namespace game
