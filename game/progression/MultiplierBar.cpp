/*
 * Builds a row of multiplier zones with a pointer swinging over it, and keeps the current
 * multiplier in step with the pointer. Create lays out the visuals, adds the component to the
 * frame and calls SetZones, which registers a method per distinct value and gives the animator a
 * clip from BuildController. While the clip plays, its events call those methods by name; they end
 * in SetMultiplier, which stores the value and notifies listeners. EventName supplies the text on
 * both sides, so the clip and the methods must keep using it.
 */
#include "game/progression/MultiplierBar.h"

#include <algorithm>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kZoneHeight = 110.0f;
constexpr float kPointerSize = 96.0f;
// Rim on each side of the zones: the default 820 wide bar gets a frame of 840 by 130.
constexpr float kFrame = 10.0f;

// Warmer for bigger multipliers.
engine::Color ZoneColor(int multiplier, int best) {
    // For a best of 5, x5 takes the first colour, x3 the second since 6 > 5, and x2 the last since
    // 4 is not above 5. Exactly half of the best also gets the last.
    if (multiplier >= best) return {0.98f, 0.72f, 0.12f};
    if (multiplier * 2 > best) return {0.98f, 0.46f, 0.26f};
    return {0.36f, 0.7f, 0.96f};
}

}  // namespace

void MultiplierBar::Run() {
    if (engine::Animator* a = animator.get()) a->set_speed(1.0f);
}

void MultiplierBar::Stop() {
    // Speed 0 freezes the pointer without touching _multiplier, so Multiplier() still returns the
    // last value set. Run continues from there.
    if (engine::Animator* a = animator.get()) a->set_speed(0.0f);
}

void MultiplierBar::SetMultiplier(int multiplier) {
    _multiplier = multiplier;
    // The relay carries no argument; listeners read Multiplier(), which is why the value is stored
    // first.
    OnSetMultiplier.Dispatch();
}

std::string MultiplierBar::EventName(int multiplier) { return "SetMultiplier(" + std::to_string(multiplier) + ")"; }

// The event times suppose a pointer at constant speed. Zones 2 3 5 3 2 with a one second swing
// give a step of 0.2: on the way right 2, 3, 5, 3, 2 at 0, 0.2, 0.4, 0.6, 0.8, and on the way back
// 3, 5, 3, 2 at 1.2, 1.4, 1.6, 1.8. The turn at 1.0 needs no event, as the pointer stays in the
// last zone.
std::shared_ptr<const engine::AnimatorController> MultiplierBar::BuildController(const std::vector<int>& zones,
                                                                                 float width, float swingSeconds) {
    const int n = std::max<int>(1, static_cast<int>(zones.size()));
    // A zero or negative swing time becomes one second, so the clip has a real length.
    const float t = swingSeconds > 0.0f ? swingSeconds : 1.0f;
    const float half = width * 0.5f;
    auto clip = std::make_shared<engine::AnimationClip>(kSwingState, 2.0f * t, true);
    clip->SetPositionKeys(kPointerPath,
                          {{0.0f, {-half, 0.0f, 0.0f}}, {t, {half, 0.0f, 0.0f}}, {2.0f * t, {-half, 0.0f, 0.0f}}});
    // With no zones the pointer still swings, but the clip carries no events.
    if (!zones.empty()) {
        clip->AddEvent(0.0f, EventName(zones.front()));
        const float step = t / static_cast<float>(n);
        // Rightwards the pointer enters zone k at border k...
        for (int k = 1; k < n; ++k)
            clip->AddEvent(step * static_cast<float>(k), EventName(zones[static_cast<std::size_t>(k)]));
        // ...and on the way back it enters zone k - 1 there.
        for (int k = n - 1; k >= 1; --k)
            clip->AddEvent(t + step * static_cast<float>(n - k), EventName(zones[static_cast<std::size_t>(k - 1)]));
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(kSwingState, std::move(clip));
    return controller;
}

void MultiplierBar::SetZones(std::vector<int> zones, float width, float swingSeconds) {
    _zones = std::move(zones);
    if (_zones.empty()) _zones.push_back(1);
    // Set directly, not through SetMultiplier, so listeners hear nothing about the starting value.
    _multiplier = _zones.front();
    for (int value : _zones) {
        const std::string name = EventName(value);
        // Repeated values, such as the two x2 zones of a symmetric bar, share one method, and so
        // does a later SetZones call with the same values.
        if (!HasMethod(name)) DefineMethod(name, [this, value] { SetMultiplier(value); });
    }
    // An animator already assigned is kept, then one found on this object; a new one is added only
    // as a last resort.
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!animator) animator = &gameObject().AddComponent<engine::Animator>();
    // Comes after the methods are defined, so the names that the clip's events call already exist
    // when it can start.
    animator->set_controller(BuildController(_zones, width, swingSeconds));
}

MultiplierBar& MultiplierBar::Create(engine::Transform& parent, const std::string& name, const std::vector<int>& zones,
                                     float swingSeconds, float width) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& frame =
        UiLook::RoundedBox(parent, name, {width + 2.0f * kFrame, kZoneHeight + 2.0f * kFrame}, UiLook::kTrack, 30);
    frame.set_raycastTarget(false);
    engine::Transform& root = frame.transform();

    const int n = std::max<int>(1, static_cast<int>(zones.size()));
    const float zoneWidth = width / static_cast<float>(n);
    // max_element on an empty list would return the end iterator, which must not be read. An empty
    // list is drawn as a single x1 zone, matching what SetZones falls back to.
    const int best = zones.empty() ? 1 : *std::max_element(zones.begin(), zones.end());
    for (int i = 0; i < n; ++i) {
        const int value = zones.empty() ? 1 : zones[static_cast<std::size_t>(i)];
        engine::Image& zone = UiLook::RoundedBox(root, "Zone" + std::to_string(i), {zoneWidth - 6.0f, kZoneHeight},
                                                 ZoneColor(value, best), 22);
        zone.set_raycastTarget(false);
        // Five zones on 820 are 164 apart and drawn 158 wide, leaving a gap of 6. The first centre
        // lies at -410 + 82 = -328. The clip's steps divide the same width equally, so borders and
        // events line up.
        zone.rectTransform()->set_anchoredPosition({-width * 0.5f + zoneWidth * (static_cast<float>(i) + 0.5f), 0.0f});
        engine::Text& label =
            UiLook::Label(zone.transform(), "Value", Utils::ToQuantityString(value), 56, UiLook::kTextLight);
        engine::UIBuilder::Stretch(*label.rectTransform());
    }

    // The pointer sits above the zones; the swing moves it along x.
    engine::RectTransform& pointerRoot = engine::UIBuilder::CreateRect(root, kPointerPath);
    pointerRoot.set_sizeDelta({kPointerSize, kPointerSize});
    engine::Image& pointer =
        engine::UIBuilder::CreateImage(pointerRoot.transform(), "Arrow",
                                       sprites.IconSprite(engine::SpriteFactory::Icon::Arrow, 128), UiLook::kTextLight);
    pointer.set_raycastTarget(false);
    engine::RectTransform& arrow = *pointer.rectTransform();
    arrow.set_sizeDelta({kPointerSize, kPointerSize});
    // The height offset belongs to this child, since the clip writes y = 0 to the pointer root.
    // Arrow and needle simply ride along with it.
    arrow.set_anchoredPosition({0.0f, kZoneHeight * 0.5f + kPointerSize * 0.35f});
    engine::Image& needle =
        engine::UIBuilder::CreateImage(pointerRoot.transform(), "Needle", sprites.White(), UiLook::kTextLight);
    needle.set_raycastTarget(false);
    needle.rectTransform()->set_sizeDelta({8.0f, kZoneHeight + 16.0f});

    // The component goes on the frame because the clip looks for the pointer by its path below the
    // animator's object.
    MultiplierBar& bar = frame.gameObject().AddComponent<MultiplierBar>();
    bar.SetZones(zones, width, swingSeconds);
    return bar;
}

}  // namespace game
