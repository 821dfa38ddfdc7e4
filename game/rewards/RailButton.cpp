/*
 * Builds a rail button as a stack of child objects on an icon button and, as a separate step, the
 * state machine that wiggles its icon. Create returns plain pointers to the pieces a caller
 * changes later. AddActiveAnimator takes those Parts and puts an Animator on the button's own
 * object, with a controller newly built by ActiveController. No state is kept here between calls,
 * so showing the badge and setting the bool are up to the caller.
 */
#include "game/rewards/RailButton.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/AnimatorParam.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr const char* kActive = "Active";
constexpr float kWiggleDegrees = 14.0f;

}  // namespace

RailButton::Parts RailButton::Create(engine::Transform& parent, const std::string& name,
                                     engine::SpriteFactory::Icon icon, const std::string& caption,
                                     engine::Color color) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    Parts parts;
    QoButton& button = QoButton::CreateIcon(parent, name, icon, kDiameter, color);
    parts.button = &button;
    engine::Transform& t = button.transform();

    // A light rim keeps the disc readable over any map.
    engine::Image& rim = engine::UIBuilder::CreateImage(t, "Rim", sprites.Ring(256, 0.07f), UiLook::kTextLight);
    // Rim, plate and badge are decoration: with raycasts off they do not take presses meant for
    // the button.
    rim.set_raycastTarget(false);
    rim.rectTransform()->set_sizeDelta({kDiameter, kDiameter});

    engine::Image& plate = UiLook::RoundedBox(t, "CaptionPlate", {200.0f, 58.0f}, UiLook::kTrack, 29);
    plate.set_raycastTarget(false);
    // The plate's centre lies at -80 - 16 = -96, so its 58 high box starts at -67 and overlaps the
    // disc's lower edge at -80.
    plate.rectTransform()->set_anchoredPosition({0.0f, -kDiameter * 0.5f - 16.0f});
    engine::Text& label = UiLook::Label(plate.transform(), "Caption", caption, kCaptionSize, UiLook::kTextLight);
    label.rectTransform()->set_sizeDelta({200.0f, 58.0f});
    parts.caption = &label;

    engine::Image& badge = engine::UIBuilder::CreateImage(t, "Badge", sprites.Circle(128), kBadge);
    badge.set_raycastTarget(false);
    engine::RectTransform& badgeRect = *badge.rectTransform();
    badgeRect.set_sizeDelta({56.0f, 56.0f});
    // 0.36 of 160 is 57.6 on both axes, about 81 from the centre, which puts the badge on the
    // disc's edge at 80.
    badgeRect.set_anchoredPosition({kDiameter * 0.36f, kDiameter * 0.36f});
    engine::Text& mark = UiLook::Label(badge.transform(), "Mark", "!", 40, UiLook::kTextLight);
    mark.rectTransform()->set_sizeDelta({56.0f, 56.0f});
    badge.gameObject().SetActive(false);
    parts.badge = &badge.gameObject();
    return parts;
}

void RailButton::AddActiveAnimator(const Parts& parts) {
    if (!parts.button) return;
    engine::Animator& animator = parts.button->gameObject().AddComponent<engine::Animator>();
    animator.set_controller(ActiveController());
}

std::shared_ptr<const engine::AnimatorController> RailButton::ActiveController() {
    // The controller names its parameter by text while AnimatorParam holds a hash; this stops the
    // build if the two drift apart.
    static_assert(AnimatorParam::Active == engine::Animator::StringToHash("Active"));
    auto idle = std::make_shared<engine::AnimationClip>("Idle", 0.0f, false);
    // A single upright key, so that leaving the wiggle brings the icon back to zero instead of
    // leaving it tilted.
    idle->SetEulerKeys("Icon", {{0.0f, {0.0f, 0.0f, 0.0f}}});
    auto active = std::make_shared<engine::AnimationClip>("Active", 1.2f, true);
    // The icon swings for 0.4 s and rests for the other 0.8 s; the first and last keys are equal,
    // so the loop has no jump.
    active->SetEulerKeys("Icon", {{0.0f, {0.0f, 0.0f, 0.0f}},
                                  {0.1f, {0.0f, 0.0f, kWiggleDegrees}},
                                  {0.2f, {0.0f, 0.0f, -kWiggleDegrees}},
                                  {0.3f, {0.0f, 0.0f, kWiggleDegrees}},
                                  {0.4f, {0.0f, 0.0f, 0.0f}},
                                  {1.2f, {0.0f, 0.0f, 0.0f}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(kActive, engine::AnimatorController::ParameterType::Bool);
    controller->AddState("Idle", std::move(idle));
    controller->AddState("Active", std::move(active));
    using Mode = engine::AnimatorController::ConditionMode;
    controller->AddTransition("Idle", "Active", {{kActive, Mode::If}}, 0.1f);
    controller->AddTransition("Active", "Idle", {{kActive, Mode::IfNot}}, 0.1f);
    return controller;
}

}  // namespace game
