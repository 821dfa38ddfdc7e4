/*
 * Drives one icon that swaps between an alive and a dead sprite, and builds the prefabs that make
 * such icons. Both layouts go through MakeLayout, which wires a stretched child image and two
 * sprites into a HiderStatus; they differ only in where the sprites come from, the factory's icons
 * or bullseyes painted here. Init sets the starting picture without animation, and SetStatus then
 * reacts only to real changes.
 */
#include "game/hunt/HiderStatus.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Prefab.h"

namespace game {

namespace {

constexpr float kIconSize = 90.0f;

// Bullseye rings from the rim in, as fractions of the picture's size.
constexpr float kRingRadii[] = {0.46f, 0.36f, 0.26f, 0.16f, 0.07f};
constexpr engine::Color kTargetRed{0.9f, 0.22f, 0.25f, 1.0f};
constexpr engine::Color kTargetWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A hit target fades back so the live ones stand out.
constexpr engine::Color kHitDark{0.45f, 0.42f, 0.42f, 0.5f};
constexpr engine::Color kHitLight{0.8f, 0.8f, 0.8f, 0.5f};
constexpr engine::Color kCrossRim{0.1f, 0.1f, 0.12f, 0.9f};

using SpritePick = std::function<std::shared_ptr<const engine::Sprite>(engine::SpriteFactory&)>;

// The sprite pickers are kept inside the prefab's builder and run when it builds an icon, since
// the sprite factory is reached through the engine passed in then. The name is captured as a bare
// pointer, so it must outlive the prefab; the string literals passed below do.
Prefab MakeLayout(const char* name, SpritePick alive, SpritePick dead) {
    return Prefab(name,
                  [name, alive = std::move(alive), dead = std::move(dead)](engine::Engine& e) -> engine::GameObject& {
                      engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
                      engine::GameObject& go = e.CreateGameObject(name);
                      engine::RectTransform& rect = go.AddComponent<engine::RectTransform>();
                      rect.set_sizeDelta({kIconSize, kIconSize});
                      HiderStatus& status = go.AddComponent<HiderStatus>();
                      // Set before the image is created, because the image takes status.alive as
                      // its first sprite.
                      status.alive = alive(sprites);
                      status.dead = dead(sprites);
                      engine::Image& image = engine::UIBuilder::CreateImage(go.transform(), "Icon", status.alive);
                      engine::UIBuilder::Stretch(*image.rectTransform());
                      image.set_raycastTarget(false);
                      status.icon = &image;
                      return go;
                  });
}

}  // namespace

void HiderStatus::Init() {
    // Clearing the flag along with the sprite keeps the two in step; a SetStatus(false) straight
    // after this does nothing.
    _isDead = false;
    if (engine::Image* image = icon.get()) image->set_sprite(alive);
}

void HiderStatus::SetStatus(bool isDead) {
    if (isDead == _isDead) return;
    // Recorded before the icon is checked, so isDead() stays right even when there is no image to
    // update.
    _isDead = isDead;
    engine::Image* image = icon.get();
    if (!image) return;
    image->set_sprite(isDead ? dead : alive);
    engine::Transform& t = image->transform();
    // A pulse cut short by the next change would leave the icon enlarged.
    engine::DOKill(t);
    t.set_localScale(engine::Vector3::one());
    // Two yoyo loops are one trip up and one back: 1.0 to 1.05 in 0.15 s, then down to 1.0 in
    // another 0.15 s. An odd loop count would leave the icon enlarged.
    engine::DOScale(t, kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

Prefab HiderStatus::Layout() {
    return MakeLayout(
        "HiderStatus", [](engine::SpriteFactory& f) { return f.IconSprite(engine::SpriteFactory::Icon::Person); },
        [](engine::SpriteFactory& f) { return f.IconSprite(engine::SpriteFactory::Icon::Cross); });
}

Prefab HiderStatus::TargetLayout() {
    // Painted once for the layout and shared by every icon it makes.
    const std::shared_ptr<const engine::Sprite> alive = BullseyeSprite(false);
    const std::shared_ptr<const engine::Sprite> hit = BullseyeSprite(true);
    return MakeLayout(
        "TargetStatus", [alive](engine::SpriteFactory&) { return alive; },
        [hit](engine::SpriteFactory&) { return hit; });
}

// Paints filled discs from the largest to the smallest, each covering the middle of the one
// before, so only a ring of every larger disc stays visible. The order of kRingRadii therefore
// matters: a larger radius later in the list would hide the smaller ones.
std::shared_ptr<const engine::Sprite> HiderStatus::BullseyeSprite(bool hit, int size) {
    // Sizes outside 16 to 512 are pulled to the nearest limit, so 8 paints at 16. All measures
    // below scale with the result: at 128 the outer disc has a radius of 0.46 * 128 = 58.88
    // pixels.
    size = std::clamp(size, 16, 512);
    const float s = static_cast<float>(size);
    const engine::Vector2 centre{0.5f * s, 0.5f * s};
    engine::SpritePainter p(size, size);
    bool red = true;
    for (const float radius : kRingRadii) {
        // The colour flips after each disc, giving red, white, red, white, red for the five radii,
        // or the dark and light hit tones in the same order.
        const engine::Color& colour = red ? (hit ? kHitDark : kTargetRed) : (hit ? kHitLight : kTargetWhite);
        // A faint ring is cut out of the one below, so a dimmed target stays evenly faint.
        if (hit) p.Circle(centre, radius * s, colour, engine::SpritePainter::Mode::Erase);
        p.Circle(centre, radius * s, colour);
        red = !red;
    }
    if (hit) {
        const engine::Vector2 a{0.2f * s, 0.2f * s}, b{0.8f * s, 0.8f * s};
        const engine::Vector2 c{0.2f * s, 0.8f * s}, d{0.8f * s, 0.2f * s};
        // Both dark strokes go down before the narrower white ones. Painting one diagonal
        // completely before the other would run the second one's dark rim across the first one's
        // white at the crossing.
        p.Segment(a, b, 0.19f * s, kCrossRim);
        p.Segment(c, d, 0.19f * s, kCrossRim);
        p.Segment(a, b, 0.12f * s, kTargetWhite);
        p.Segment(c, d, 0.12f * s, kTargetWhite);
    }
    const char* name = hit ? "bullseyeHit" : "bullseye";
    return engine::Sprite::Create(p.Finish(name), engine::Vector4{}, name);
}

}  // namespace game
