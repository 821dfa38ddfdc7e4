/*
 * Pays a claim at once and lets the coins catch up on screen. ClaimMoney holds the amount back on
 * the counter, credits and saves it, then spawns one coin per share; each coin grows, scatters,
 * flies to the icon and in Land releases its share of the hold. The money therefore never depends
 * on the animation. _held is the part of the counter's hold not yet released, and disabling or
 * destroying the object releases the rest.
 */
#include "game/ui/MoneyClaimFx.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameFlowLink.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/QoVibrate.h"
#include "game/ui/UiLook.h"

namespace game {

// The last share takes the remainder, so the shares add up to the value: 10 in 3 loops gives 3, 3,
// 4, and 2 in 3 loops gives 0, 0, 2. A loop count below 1 is treated as 1, which also avoids
// dividing by zero.
std::vector<int> MoneyClaimFx::Shares(int value, int loops) {
    if (loops < 1) loops = 1;
    std::vector<int> shares(static_cast<std::size_t>(loops), value / loops);
    shares.back() += value % loops;
    return shares;
}

Prefab MoneyClaimFx::DefaultCoin() {
    return Prefab("Coin", [](engine::Engine& engine) -> engine::GameObject& {
        engine::GameObject& go = engine.CreateGameObject("Coin");
        go.AddComponent<engine::RectTransform>().set_sizeDelta({110, 110});
        engine::Image& image = go.AddComponent<engine::Image>();
        image.set_sprite(engine.Subsystem<engine::UISystem>().sprites().IconSprite(engine::SpriteFactory::Icon::Coin));
        image.set_color(UiLook::kCoin);
        image.set_raycastTarget(false);
        return go;
    });
}

engine::Transform& MoneyClaimFx::SpawnPoint() { return spawnTrans ? *spawnTrans : transform(); }

MoneyTween* MoneyClaimFx::Counter() {
    // Looked up on the icon's parent when no counter is set, then kept; a counter that has been
    // destroyed is looked up again.
    if (!counter && moneyIcon && moneyIcon->parent())
        counter = moneyIcon->parent()->gameObject().GetComponent<MoneyTween>();
    return counter.get();
}

void MoneyClaimFx::ClaimMoney(int value, engine::Transform* spawn, int loops, float interval) {
    const GameFlowLink* link = GameFlowLink::Find(engine());
    MoneyTween* shown = Counter();
    // Held before the credit, so the counter does not jump ahead of the coins;
    // only while both are up, or nothing would ever release it.
    if (shown && value > 0 && gameObject().activeInHierarchy() && shown->gameObject().activeInHierarchy()) {
        // _held belongs to a single counter, so what the previous one still holds is released
        // before switching.
        if (_heldOn.get() != shown) ReleaseHeld();
        shown->Hold(value);
        _heldOn = shown;
        _held += value;
    }
    if (!link || !link->AddMoney(value)) {
        engine::Log::Error("[MoneyClaimFx] no game manager to pay " + std::to_string(value) + " coins into");
        // Nothing was credited, so the hold must not stay. This also drops what earlier claims
        // still hold; their coins then release 0 when they land.
        ReleaseHeld();
        return;
    }
    if (!link->SaveData()) engine::Log::Error("[MoneyClaimFx] the record was not saved after a claim");
    // Moves the start point and the scatter box to the given spawn; the landing point stays at the
    // icon.
    const engine::Vector3 offset = spawn ? spawn->position() - SpawnPoint().position() : engine::Vector3::zero();
    const std::vector<int> shares = Shares(value, loops);
    engine::Ref<MoneyClaimFx> self(this);
    for (std::size_t i = 0; i < shares.size(); ++i) {
        const int share = shares[i];
        if (i == 0) {
            SpawnCoin(share, offset);
            continue;
        }
        engine()
            .tweens()
            .DelayedCall(interval * static_cast<float>(i),
                         [self, share, offset] {
                             // The effect may be gone by the time the delay ends, so the call goes
                             // through a reference and not through this.
                             if (MoneyClaimFx* fx = self.get()) fx->SpawnCoin(share, offset);
                         })
            .SetTarget(*this);
    }
}

void MoneyClaimFx::SpawnCoin(int share, engine::Vector3 offset) {
    const Prefab prefab = moneyIconPrefab ? moneyIconPrefab : DefaultCoin();
    engine::GameObject* coin = prefab.Instantiate(engine());
    if (!coin) return;
    engine::Transform& t = coin->transform();
    t.SetParent(&transform(), false);
    t.set_position(SpawnPoint().position() + offset);
    t.set_localScale(engine::Vector3::zero());
    coin->SetActive(true);
    ++_inFlight;

    // The scatter box, read again for every coin: the layout may have moved.
    _minRdPos = (minRdTrans ? minRdTrans->position() : SpawnPoint().position()) + offset;
    _maxRdPos = (maxRdTrans ? maxRdTrans->position() : SpawnPoint().position()) + offset;
    engine::Random& random = engine().random();
    engine::Vector3 scatter;
    for (int axis = 0; axis < 3; ++axis) {
        // The two markers may be placed in either order on each axis. Without markers the box
        // shrinks to the spawn point.
        const float lo = std::min(_minRdPos[axis], _maxRdPos[axis]);
        const float hi = std::max(_minRdPos[axis], _maxRdPos[axis]);
        scatter[axis] = random.Range(lo, hi);
    }
    // Read once at spawn, so a coin in flight does not follow an icon that moves.
    const engine::Vector3 landing = moneyIcon ? moneyIcon->position() : SpawnPoint().position();

    engine::Ref<MoneyClaimFx> self(this);
    engine::Ref<engine::GameObject> coinRef(coin);
    engine()
        .tweens()
        .NewSequence()
        .Append(engine::DOScale(t, engine::Vector3::one(), kGrowTime).SetEase(engine::Ease::OutQuad))
        .Append(engine::DOMove(t, scatter, kScatterTime).SetEase(engine::Ease::OutQuad))
        .AppendInterval(kHoldTime)
        .Append(engine::DOMove(t, landing, kFlyTime).SetEase(engine::Ease::InSine))
        .SetTarget(t)
        .OnComplete([self, coinRef, share] {
            MoneyClaimFx* fx = self.get();
            engine::GameObject* landed = coinRef.get();
            if (fx && landed) fx->Land(share, *landed);
        });
}

void MoneyClaimFx::Land(int share, engine::GameObject& coin) {
    --_inFlight;
    QoVibrate::Haptic(QoHapticTypes::LightImpact);
    // Capped by what is still held: after ReleaseHeld has run, a coin worth 30 releases 0 and not
    // 30 a second time.
    const int shown = std::min(share, _held);
    _held -= shown;
    if (MoneyTween* c = _heldOn.get()) c->Release(shown);
    PulseIcon();
    engine().Destroy(coin);
}

void MoneyClaimFx::ReleaseHeld() {
    if (MoneyTween* c = _heldOn.get()) c->Release(_held);
    _held = 0;
}

void MoneyClaimFx::OnDisable() { ReleaseHeld(); }

void MoneyClaimFx::OnDestroy() { ReleaseHeld(); }

void MoneyClaimFx::PulseIcon() {
    engine::Transform* icon = moneyIcon.get();
    if (!icon) return;
    // The rest scale is taken once per icon, so overlapping pulses never creep.
    if (_pulsedIcon.get() != icon) {
        _pulsedIcon = icon;
        _iconRestScale = icon->localScale();
    }
    // Stopping a running pulse leaves the icon at an in-between scale, so the rest scale is
    // restored before the new pulse starts.
    engine::DOKill(*icon);
    icon->set_localScale(_iconRestScale);
    engine()
        .tweens()
        .NewSequence()
        .Append(engine::DOScale(*icon, _iconRestScale * kPulseScale, kPulseUpTime))
        .Append(engine::DOScale(*icon, _iconRestScale, kPulseDownTime))
        .SetTarget(*icon);
}

}  // namespace game
