/*
 * Counts keys found in the level and plays their arrival on a row of slots. The hub's OnCollectKey
 * calls CollectKey, which raises and saves the count first, then redraws the keys and sends the
 * newest one from its world position to its slot. The row is invisible until then; it fades in
 * with the key and out again after the chained tweens. Each flight takes a number, and a callback
 * whose number is out of date does nothing.
 */
#include "game/rewards/KeyStatus.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/core/HubGuard.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/RewardGrant.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kGrowTime = 0.2f;
constexpr float kRise = 100.0f;
constexpr float kRiseTime = 0.3f;
constexpr float kHoldTime = 0.5f;
constexpr float kHomeTime = 0.5f;
constexpr float kShownTime = 1.0f;
constexpr float kKeyPitch = 110.0f;

}  // namespace

void KeyStatus::OnEnable() {
    if (engine::CanvasGroup* g = canvasGroup.get()) g->set_alpha(0.0f);
    _mainCamera = engine::Camera::main(engine());
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnCollectKey.AddListener(this, &KeyStatus::CollectKey);
}

void KeyStatus::OnDisable() {
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnCollectKey.RemoveListener(this, &KeyStatus::CollectKey);
}

void KeyStatus::CollectKey(engine::Vector3 worldPos) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->data.user.SetKeyCount(gm->data.user.KeyCount() + 1);
    RewardGrant::Save("a key");
    // Read back after the set, so the picture follows the stored count.
    const int count = gm->data.user.KeyCount();
    if (!_mainCamera) _mainCamera = engine::Camera::main(engine());

    for (std::size_t i = 0; i < keys.size(); ++i) {
        engine::RectTransform* key = keys[i].get();
        if (!key) continue;
        key->gameObject().SetActive(static_cast<int>(i) < count);
        // Position tweens sit on the RectTransform and scale tweens on the Transform, so both are
        // stopped before the key is put back home at full size.
        engine::DOKill(key->transform());
        engine::DOKill(*key);
        key->set_anchoredPosition({0.0f, 0.0f});
        key->transform().set_localScale(engine::Vector3::one());
        // With a count of 2, keys 0 and 1 are shown and just key 1 flies.
        if (static_cast<int>(i) != count - 1) continue;

        // The newest key starts where the key was in the world.
        const auto* slot = key->transform().parent()
                               ? key->transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                               : nullptr;
        // Without a camera or slot, or when the conversion fails, the key starts from its home
        // position.
        if (engine::Camera* cam = _mainCamera.get(); cam && slot) {
            const engine::Vector3 screen = cam->WorldToScreenPoint(worldPos);
            engine::Vector2 local;
            if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*slot, {screen.x, screen.y}, local))
                key->set_anchoredPosition(local);
        }
        key->transform().set_localScale(engine::Vector3::zero());
        engine::DOScale(key->transform(), 1.0f, kGrowTime);
        // The callbacks may run after the key or the counter is gone, so they hold Refs and look
        // them up again when they run.
        const engine::Ref<engine::RectTransform> flying(key);
        const engine::Ref<KeyStatus> self(this);
        const int flight = ++_flight;
        auto current = [self, flight] {
            KeyStatus* status = self.get();
            return status && status->_flight == flight ? status : nullptr;
        };
        // The steps are: rise 0.3 s, wait 0.5, go home 0.5, stay 1.0, then fade 0.5. The rise is
        // relative, so a key starting at y -200 climbs to -100.
        engine::DOAnchorPosY(*key, kRise, kRiseTime).SetRelative().OnComplete([flying, current] {
            engine::RectTransform* k = flying.get();
            if (!k || !current()) return;
            engine::DOAnchorPos(*k, {0.0f, 0.0f}, kHomeTime).SetDelay(kHoldTime).OnComplete([current] {
                KeyStatus* status = current();
                if (!status) return;
                // This delay belongs to no key, so DOKill on the keys does not cancel it; the
                // flight number does. It fires 2.3 s after pickup, and a new flight started at 2.0
                // s makes it out of date, which keeps the row visible.
                status->engine().tweens().DelayedCall(kShownTime, [current] {
                    KeyStatus* now = current();
                    if (engine::CanvasGroup* g = now ? now->canvasGroup.get() : nullptr)
                        engine::DOFade(*g, 0.0f, kFadeTime);
                });
            });
        });
    }
    if (engine::CanvasGroup* g = canvasGroup.get()) {
        // An earlier fade-out may still be running and would fight the fade-in.
        engine::DOKill(*g);
        engine::DOFade(*g, 1.0f, kFadeTime);
    }
}

KeyStatus& KeyStatus::Create(engine::Transform& parent) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, "KeyStatus");
    root.set_sizeDelta({kKeyPitch * PopupChestRoom::kMaxKeys + 40.0f, 130.0f});
    engine::CanvasGroup& group = root.gameObject().AddComponent<engine::CanvasGroup>();
    group.set_blocksRaycasts(false);
    engine::Image& plate = UiLook::RoundedBox(
        root.transform(), "Plate", {kKeyPitch * PopupChestRoom::kMaxKeys + 40.0f, 130.0f}, UiLook::kTrack, 60);
    plate.set_raycastTarget(false);
    std::vector<engine::Ref<engine::RectTransform>> keys;
    for (int i = 0; i < PopupChestRoom::kMaxKeys; ++i) {
        // Slot 1 is the centre: i = 0, 1, 2 gives x = -110, 0, 110.
        const float x = kKeyPitch * static_cast<float>(i - 1);
        engine::Image& empty = engine::UIBuilder::CreateImage(root.transform(), "Slot" + std::to_string(i),
                                                              sprites.IconSprite(engine::SpriteFactory::Icon::Key, 128),
                                                              {1.0f, 1.0f, 1.0f, 0.25f});
        empty.set_raycastTarget(false);
        empty.rectTransform()->set_sizeDelta({90.0f, 90.0f});
        empty.rectTransform()->set_anchoredPosition({x, 0.0f});
        // The faint key stays as a placeholder; the real key is its child, so position zero is
        // home.
        engine::Image& key = engine::UIBuilder::CreateImage(
            empty.transform(), "Key", sprites.IconSprite(engine::SpriteFactory::Icon::Key, 128), UiLook::kAccent);
        key.set_raycastTarget(false);
        key.rectTransform()->set_sizeDelta({90.0f, 90.0f});
        key.gameObject().SetActive(false);
        keys.emplace_back(key.rectTransform());
    }
    KeyStatus& status = root.gameObject().AddComponent<KeyStatus>();
    status.canvasGroup = &group;
    status.keys = std::move(keys);
    // Set here as well, because canvasGroup was still empty when AddComponent ran.
    group.set_alpha(0.0f);
    return status;
}

}  // namespace game
