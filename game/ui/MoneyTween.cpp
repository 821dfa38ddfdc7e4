/*
 * Keeps a money label in step with the stored balance minus the amount still held back. The money
 * event and Release lead to CountToShown, which starts one tween from the number now on the label
 * to that target; each step goes through Write, which updates number and text together. Hold
 * changes only the held amount, so it must come before the event that announces a credit, or the
 * label counts up to the full sum.
 */
#include "game/ui/MoneyTween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameFlowLink.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Null when no link is found; callers then leave the label as it is.
const GameData* Record(engine::Engine& engine) {
    const GameFlowLink* link = GameFlowLink::Find(engine);
    return link ? link->Data() : nullptr;
}

}  // namespace

void MoneyTween::OnEnable() {
    if (!moneyText) moneyText = GetComponent<engine::Text>();
    // Written at once without a count, which also catches up on changes made while the listener
    // was off.
    if (const GameData* data = Record(engine())) Write(data->user.money - _held);
    if (EventGlobalManager* hub = Evm()) hub->OnMoneyChange.AddListener(this, &MoneyTween::OnMoneyChange);
}

void MoneyTween::OnDisable() {
    _tween.Kill();
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnMoneyChange.RemoveListener(this, &MoneyTween::OnMoneyChange);
}

void MoneyTween::Hold(int amount) {
    if (amount > 0) _held += amount;
}

void MoneyTween::Release(int amount) {
    if (amount <= 0 || _held <= 0) return;
    // Capped so the held amount can't go negative: with 30 held, releasing 50 lets go of 30.
    _held -= std::min(amount, _held);
    CountToShown();
}

void MoneyTween::OnMoneyChange(bool changed) {
    _tween.Kill();
    if (!changed) return;
    CountToShown();
}

// The target is fixed when the tween is built, so a later change needs a new call. With a balance
// of 500, 90 held and 400 on the label, it counts from 400 to 410.
void MoneyTween::CountToShown() {
    _tween.Kill();
    if (!gameObject().activeInHierarchy()) return;
    const GameData* data = Record(engine());
    if (!data) return;
    // The tween holds a Ref, not a bare pointer, so a step that runs after the counter is gone
    // writes nothing.
    engine::Ref<MoneyTween> self(this);
    _tween = engine()
                 .tweens()
                 .To([self] { return self ? self->_currentMoney : 0; },
                     [self](int value) {
                         if (MoneyTween* counter = self.get()) counter->Write(value);
                     },
                     data->user.money - _held, kCountTime)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(*this);
}

void MoneyTween::Write(int value) {
    _currentMoney = value;
    if (engine::Text* label = moneyText.get()) label->set_text(Utils::ToFormatString(value));
}

MoneyTween& MoneyTween::Create(engine::Transform& parent, const std::string& name) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    engine::Image& pill = UiLook::RoundedBox(parent, name, {400, 110}, UiLook::kTrack, 55);
    engine::Image& coin = engine::UIBuilder::CreateImage(
        pill.transform(), "CoinIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
    coin.set_raycastTarget(false);
    engine::RectTransform& coinRect = *coin.rectTransform();
    // Anchored to the middle of the left edge: with a centred pivot the coin spans -20 to 100,
    // sticking out 20 on the left, and the label starts at 110.
    coinRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    coinRect.set_sizeDelta({120, 120});
    coinRect.set_anchoredPosition({40, 0});

    engine::Text& label = UiLook::Label(pill.transform(), "Amount", "0", 60, UiLook::kTextLight);
    label.set_alignment(engine::TextAnchor::MiddleRight);
    engine::RectTransform& labelRect = *label.rectTransform();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.set_offsetMin({110, 0});
    labelRect.set_offsetMax({-36, 0});

    MoneyTween& counter = pill.gameObject().AddComponent<MoneyTween>();
    counter.moneyText = &label;
    // Enabled before the label was wired: show what it read.
    counter.Write(counter._currentMoney);
    return counter;
}

}  // namespace game
