/*
 * Builds and drives a small badge that shows either coins with an amount or a gift. Create lays
 * out both icons and the label and wires them into the component; InitCoin or InitGift then picks
 * the face and records the kind and amount. ClaimReward pays from those recorded values, not from
 * what is on screen, so an Init call has to come first.
 */
#include "game/rewards/TierReward.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/rewards/RewardGrant.h"
#include "game/ui/UiLook.h"

namespace game {

// Each widget reference is tested, so a badge with a missing icon or label still records its
// reward. The label is switched on again because InitGift may have hidden it.
void TierReward::InitCoin(int coinValue) {
    _rewardType = RewardType::Coin;
    _coinValue = coinValue;
    if (engine::GameObject* c = coin.get()) c->SetActive(true);
    if (engine::GameObject* g = gift.get()) g->SetActive(false);
    if (engine::Text* t = valueLabel.get()) {
        t->gameObject().SetActive(true);
        t->set_text(Utils::ToFormatString(coinValue));
    }
}

void TierReward::InitGift() {
    _rewardType = RewardType::Gift;
    _coinValue = 0;
    if (engine::GameObject* c = coin.get()) c->SetActive(false);
    if (engine::GameObject* g = gift.get()) g->SetActive(true);
    // The label sits beside the coin under the root, not inside it, so hiding the coin alone would
    // leave the old amount showing.
    if (engine::Text* t = valueLabel.get()) t->gameObject().SetActive(false);
}

void TierReward::ClaimReward() {
    if (_rewardType == RewardType::Coin) {
        RewardGrant::Coins(engine(), _coinValue, &transform());
        return;
    }
    RewardGrant::Gift(engine(), &transform());
}

// Both icons start active and the label empty; an Init call is what settles the face.
TierReward& TierReward::Create(engine::Transform& parent) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, "TierReward");
    root.set_sizeDelta({200.0f, 160.0f});
    TierReward& reward = root.gameObject().AddComponent<TierReward>();
    engine::Image& coin = engine::UIBuilder::CreateImage(
        root.transform(), "Coin", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
    coin.set_raycastTarget(false);
    coin.rectTransform()->set_sizeDelta({90.0f, 90.0f});
    coin.rectTransform()->set_anchoredPosition({0.0f, 20.0f});
    engine::Image& gift = engine::UIBuilder::CreateImage(
        root.transform(), "Gift", sprites.IconSprite(engine::SpriteFactory::Icon::Gift, 128), UiLook::kClose);
    gift.set_raycastTarget(false);
    gift.rectTransform()->set_sizeDelta({100.0f, 100.0f});
    gift.rectTransform()->set_anchoredPosition({0.0f, 10.0f});
    engine::Text& value = UiLook::Label(root.transform(), "Value", "", 40, UiLook::kTextDark);
    value.rectTransform()->set_sizeDelta({200.0f, 50.0f});
    value.rectTransform()->set_anchoredPosition({0.0f, -50.0f});
    reward.coin = &coin.gameObject();
    reward.gift = &gift.gameObject();
    reward.valueLabel = &value;
    return reward;
}

}  // namespace game
