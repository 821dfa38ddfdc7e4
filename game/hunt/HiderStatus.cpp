#include "game/hunt/HiderStatus.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Prefab.h"

namespace game {

namespace {

constexpr float kIconSize = 90.0f;

}  // namespace

void HiderStatus::Init() {
    _isDead = false;
    if (engine::Image* image = icon.get()) image->set_sprite(alive);
}

void HiderStatus::SetStatus(bool isDead) {
    if (isDead == _isDead) return;
    _isDead = isDead;
    engine::Image* image = icon.get();
    if (!image) return;
    image->set_sprite(isDead ? dead : alive);
    engine::Transform& t = image->transform();
    // A pulse cut short by the next change would leave the icon enlarged.
    engine::DOKill(t);
    t.set_localScale(engine::Vector3::one());
    engine::DOScale(t, kPulseScale, kPulseSeconds).SetLoops(2, engine::LoopType::Yoyo);
}

Prefab HiderStatus::Template() {
    return Prefab("HiderStatus", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        engine::GameObject& go = e.CreateGameObject("HiderStatus");
        engine::RectTransform& rect = go.AddComponent<engine::RectTransform>();
        rect.set_sizeDelta({kIconSize, kIconSize});
        engine::Image& image = engine::UIBuilder::CreateImage(go.transform(), "Icon",
                                                              sprites.IconSprite(engine::SpriteFactory::Icon::Person));
        engine::UIBuilder::Stretch(*image.rectTransform());
        image.set_raycastTarget(false);
        HiderStatus& status = go.AddComponent<HiderStatus>();
        status.icon = &image;
        status.alive = sprites.IconSprite(engine::SpriteFactory::Icon::Person);
        status.dead = sprites.IconSprite(engine::SpriteFactory::Icon::Cross);
        return go;
    });
}

}  // namespace game
