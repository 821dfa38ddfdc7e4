/*
 * Runs one reward chest: a button covering a coin or gift prize that stays hidden until the chest
 * is claimed or peeked at. Create() builds the parts once, then InitCoin() or InitGift() sets the
 * prize and readies the chest, and may be called again to reuse it. Claim() opens it for good and
 * reports through the callback, while PeekReward() and HideReward() show and cover the prize
 * without claiming it.
 */
#include "game/rewards/ChestItem.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kPrizeGrowTime = 0.3f;
constexpr float kRevealedAlpha = 0.5f;
constexpr engine::Vector2 kChestSize{240.0f, 220.0f};
constexpr engine::Color kChestWood{0.72f, 0.42f, 0.18f};
constexpr engine::Color kChestLid{0.58f, 0.32f, 0.12f};
constexpr engine::Color kChestBand{1.0f, 0.8f, 0.25f};
constexpr engine::Color kSlot{0.93f, 0.88f, 0.76f};

}  // namespace

// Shared end of both Init methods. It undoes what a claim or a peek left behind: the hidden or
// disabled button, the dimming and the visible prize. The old callback is replaced, so an earlier
// owner is no longer called.
void ChestItem::Prepare(std::function<void()> onClaim) {
    _onClaim = std::move(onClaim);
    _claimed = false;
    if (QoButton* b = chestButton.get()) {
        b->Show();
        b->set_interactable(true);
    }
    if (engine::CanvasGroup* g = canvasGroup.get()) g->set_alpha(1.0f);
    if (engine::Transform* c = coin.get()) c->gameObject().SetActive(false);
    if (engine::Image* g = giftIcon.get()) g->gameObject().SetActive(false);
}

void ChestItem::InitCoin(int value, std::function<void()> onClaim) {
    _rewardType = RewardType::Coin;
    _value = value;
    if (engine::Text* t = coinValue.get()) t->set_text(Utils::ToFormatString(value));
    Prepare(std::move(onClaim));
}

// A gift carries no amount, so the value is zeroed to keep a previous coin prize from lingering.
void ChestItem::InitGift(std::function<void()> onClaim) {
    _rewardType = RewardType::Gift;
    _value = 0;
    Prepare(std::move(onClaim));
}

// Picks the prize by _rewardType, so an Init method must have run first. Claim() grows it from
// nothing; PeekReward() shows it at full size at once. A missing part shows nothing.
void ChestItem::ShowPrize(bool grow) {
    engine::Transform* prize = nullptr;
    if (_rewardType == RewardType::Gift) {
        if (engine::Image* g = giftIcon.get()) prize = &g->transform();
    } else {
        prize = coin.get();
    }
    if (!prize) return;
    prize->gameObject().SetActive(true);
    // A grow still running from an earlier showing would keep overwriting the scale set below.
    engine::DOKill(*prize);
    if (!grow) {
        prize->set_localScale(engine::Vector3::one());
        return;
    }
    prize->set_localScale(engine::Vector3::zero());
    engine::DOScale(*prize, 1.0f, kPrizeGrowTime);
}

// Works once per Init; later calls return early. The callback comes last, with _claimed already
// set, so it may call back into this chest, even to prepare it again, without its changes being
// overwritten here.
void ChestItem::Claim() {
    if (_claimed) return;
    if (QoButton* b = chestButton.get()) b->Hide();
    ShowPrize(true);
    _claimed = true;
    if (_onClaim) _onClaim();
}

// Reverses PeekReward(). It leaves _claimed alone and does not bring back a button hidden by
// Claim(); only a new Init does that.
void ChestItem::HideReward() {
    if (QoButton* b = chestButton.get()) b->set_interactable(true);
    if (engine::CanvasGroup* g = canvasGroup.get()) g->set_alpha(1.0f);
    if (engine::Transform* c = coin.get()) c->gameObject().SetActive(false);
    if (engine::Image* g = giftIcon.get()) g->gameObject().SetActive(false);
}

// Disables the button, so the chest cannot be pressed while its prize shows. The alpha applies to
// the whole item, prize included.
void ChestItem::PeekReward() {
    if (QoButton* b = chestButton.get()) b->set_interactable(false);
    if (engine::CanvasGroup* g = canvasGroup.get()) g->set_alpha(kRevealedAlpha);
    ShowPrize(false);
}

// `index` only makes the object's name distinct. The chest still needs InitCoin() or InitGift()
// before use: until then the prizes are switched off and the amount is blank.
ChestItem& ChestItem::Create(engine::Transform& parent, int index) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, "ChestItem" + std::to_string(index));
    root.set_sizeDelta(kChestSize);
    ChestItem& item = root.gameObject().AddComponent<ChestItem>();
    item.canvasGroup = &root.gameObject().AddComponent<engine::CanvasGroup>();

    engine::Image& slot = UiLook::RoundedBox(root.transform(), "Slot", kChestSize, kSlot, 36);
    slot.set_raycastTarget(false);

    engine::RectTransform& coin = engine::UIBuilder::CreateRect(root.transform(), "Coin");
    coin.set_sizeDelta(kChestSize);
    engine::Image& coinIcon = engine::UIBuilder::CreateImage(
        coin.transform(), "CoinIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
    // The prize is drawn over the chest button, so its picture must not take presses meant for the
    // button.
    coinIcon.set_raycastTarget(false);
    coinIcon.rectTransform()->set_sizeDelta({110.0f, 110.0f});
    coinIcon.rectTransform()->set_anchoredPosition({0.0f, 25.0f});
    engine::Text& value = UiLook::Label(coin.transform(), "CoinValue", "", 48, UiLook::kTextDark);
    value.rectTransform()->set_sizeDelta({230.0f, 60.0f});
    value.rectTransform()->set_anchoredPosition({0.0f, -65.0f});
    coin.gameObject().SetActive(false);
    item.coin = &coin.transform();
    item.coinValue = &value;

    engine::Image& gift = engine::UIBuilder::CreateImage(
        root.transform(), "GiftIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Gift, 128), UiLook::kClose);
    gift.set_raycastTarget(false);
    gift.rectTransform()->set_sizeDelta({150.0f, 150.0f});
    gift.gameObject().SetActive(false);
    item.giftIcon = &gift;

    // Created last, the button starts as child 3, after the slot, coin and gift. Moving it to
    // index 1 below gives slot, chest, coin, gift, so adding a child before it means checking that
    // index.
    QoButton& chest = QoButton::Create(root.transform(), "ChestButton", "", {210.0f, 170.0f}, kChestWood);
    engine::Image& lid = UiLook::RoundedBox(chest.transform(), "Lid", {210.0f, 70.0f}, kChestLid, 30);
    lid.set_raycastTarget(false);
    lid.rectTransform()->set_anchoredPosition({0.0f, 50.0f});
    engine::Image& band = engine::UIBuilder::CreateImage(chest.transform(), "Band", sprites.White(), kChestBand);
    band.set_raycastTarget(false);
    band.rectTransform()->set_sizeDelta({210.0f, 14.0f});
    band.rectTransform()->set_anchoredPosition({0.0f, 14.0f});
    engine::Image& lock = engine::UIBuilder::CreateImage(
        chest.transform(), "Lock", sprites.IconSprite(engine::SpriteFactory::Icon::Lock, 128), kChestBand);
    lock.set_raycastTarget(false);
    lock.rectTransform()->set_sizeDelta({64.0f, 64.0f});
    lock.rectTransform()->set_anchoredPosition({0.0f, -8.0f});
    item.chestButton = &chest;
    // Behind the prizes: a revealed chest shows its prize over its dimmed lid.
    chest.transform().SetSiblingIndex(1);
    chest.onClick.AddListener(&item, &ChestItem::Claim);
    return item;
}

}  // namespace game
