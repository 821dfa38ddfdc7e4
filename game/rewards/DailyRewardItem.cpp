/*
 * Builds one cell of the daily reward and carries its prize from display to payout. Create
 * assembles the pictures and connects the press to Claim; InitCoin or InitGift then stores the
 * prize and a callback, and SetStatus decides whether the cell can be pressed and which marks it
 * shows. Claim marks the cell, updates the player's record, pays through RewardsLink and finally
 * runs the callback. A new cell has status None, so a press pays nothing until SetStatus makes it
 * Claimable.
 */
#include "game/rewards/DailyRewardItem.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/data/GunSkinConfig.h"
#include "game/rewards/RewardsLink.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr engine::Color kCellFace{0.26f, 0.46f, 0.86f};
constexpr engine::Color kCellToday{0.98f, 0.62f, 0.16f};
constexpr engine::Color kCellDone{0.0f, 0.0f, 0.0f, 0.5f};
constexpr engine::Color kGiftTint{0.86f, 0.36f, 0.9f};

// Ends the endless pulse and puts the scale back to one, since a killed tween can leave the
// picture part-way through its swing.
void StopPulse(engine::GameObject* picture) {
    if (!picture) return;
    engine::DOKill(picture->transform());
    picture->transform().set_localScale(engine::Vector3::one());
}

// Swings the scale from 1 to 1.05 and back, half a second each way, with no end of its own (-1
// loops). SetStatus therefore runs StopPulse before starting another.
void StartPulse(engine::GameObject* picture) {
    if (!picture) return;
    engine::DOScale(picture->transform(), DailyRewardItem::kPulseScale, DailyRewardItem::kPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

}  // namespace

void DailyRewardItem::InitCoin(int value, std::function<void()> onClaim) {
    type = RewardType::Coin;
    _coinValue = value;
    _onClaim = std::move(onClaim);
    ShowKind();
}

void DailyRewardItem::InitGift(const GunSkinConfig& skinConfig, std::function<void()> onClaim) {
    type = RewardType::Gift;
    _skinGift = skinConfig.id;
    _onClaim = std::move(onClaim);
    ShowKind();
}

// Relies on the type and the prize being set first, so both Init methods call it last. A gift cell
// shows the fixed text instead of an amount.
void DailyRewardItem::ShowKind() {
    if (engine::GameObject* c = coin.get()) c->SetActive(type == RewardType::Coin);
    if (engine::GameObject* g = gift.get()) g->SetActive(type == RewardType::Gift);
    if (engine::Text* text = coinVal.get())
        text->set_text(type == RewardType::Coin ? Utils::ToFormatString(_coinValue) : std::string(kSkinText));
}

void DailyRewardItem::SetStatus(Status status) {
    // A repeated status returns early, so refreshing the cell does not restart a running pulse.
    if (status == _status) return;
    _status = status;
    if (QoButton* b = button.get()) {
        b->set_interactable(status == Status::Claimable);
        if (auto* face = b->gameObject().GetComponent<engine::Image>())
            face->set_color(status == Status::Claimable ? kCellToday : kCellFace);
    }
    if (engine::GameObject* mark = claimable.get()) mark->SetActive(status == Status::Claimable);
    if (engine::GameObject* mark = claimed.get()) mark->SetActive(status == Status::Claimed);
    StopPulse(coin.get());
    StopPulse(gift.get());
    if (status == Status::Claimable) {
        // Both pictures pulse, but ShowKind leaves just one of them active, so the prize kind
        // needs no check here.
        StartPulse(coin.get());
        StartPulse(gift.get());
    }
}

void DailyRewardItem::Claim() {
    if (_status != Status::Claimable) return;
    const RewardsLink& link = engine().Subsystem<RewardsLink>();
    GameData* data = link.Data();
    // Leaves before the status changes, so without player data the cell stays claimable and
    // nothing is recorded.
    if (!data) return;
    // Marked first: a second press in the same frame finds nothing to claim.
    SetStatus(Status::Claimed);
    UserData& user = data->user;
    // Count and time must move together: DailyRewardRules takes the count for the cell to pay next
    // and the time for whether a prize waits.
    user.dailyRewardClaimedCount += 1;
    user.lastDailyRewardClaimTime = link.Now();
    if (type == RewardType::Gift) {
        // The new skin is unlocked, put on and saved before its screen is shown, so the record
        // does not depend on that screen.
        user.gunSkinUnlockedMap[_skinGift] = true;
        user.SetCurrentGunSkin(_skinGift);
        link.Save("daily skin");
        link.ShowGunReward(_skinGift);
    } else {
        // The fly-in saves the count and the date with the money.
        engine::Transform* spawn = coin ? &coin->transform() : &transform();
        // When PayCoins reports false the save is made here, so the count and date set above are
        // still kept.
        if (!link.PayCoins(spawn, _coinValue)) link.Save("daily prize");
    }
    AudioAssistant::Shot(TypeSound::Reward);
    if (_onClaim) _onClaim();
}

DailyRewardItem& DailyRewardItem::Create(engine::Transform& parent, int day, bool wide) {
    engine::SpriteFactory& sprites = parent.engine().Subsystem<engine::UISystem>().sprites();
    const engine::Vector2 size = wide ? engine::Vector2{820.0f, 250.0f} : engine::Vector2{250.0f, 300.0f};
    const std::string name = "Day" + std::to_string(day);

    // The highlight sits behind the cell and shows past its edge.
    engine::Image& glow = UiLook::RoundedBox(parent, name + "Glow", {size.x + 28.0f, size.y + 28.0f}, UiLook::kAccent,
                                             UiLook::kCornerRadius + 10);
    glow.set_raycastTarget(false);

    QoButton& cell = QoButton::Create(parent, name, "", size, kCellFace, TypeSound::None);
    if (engine::Transform* label = cell.transform().Find("Label")) label->gameObject().SetActive(false);
    DailyRewardItem& item = cell.gameObject().AddComponent<DailyRewardItem>();
    item.button = &cell;
    item.claimable = &glow.gameObject();
    engine::Transform& t = cell.transform();

    // Offsets are from the cell's centre: a 300 high cell has top 150, which puts the title at 110
    // and the value at -112.
    const float top = size.y * 0.5f;
    engine::Text& title = UiLook::Label(t, "Title", "Day " + std::to_string(day), 44, UiLook::kTextLight);
    title.rectTransform()->set_sizeDelta({size.x, 60.0f});
    title.rectTransform()->set_anchoredPosition({0.0f, top - 40.0f});

    const float pictureY = wide ? -5.0f : 5.0f;
    const float picture = wide ? 140.0f : 130.0f;
    engine::Image& coinImage = engine::UIBuilder::CreateImage(
        t, "Coin", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
    coinImage.set_raycastTarget(false);
    coinImage.rectTransform()->set_sizeDelta({picture, picture});
    coinImage.rectTransform()->set_anchoredPosition({0.0f, pictureY});
    item.coin = &coinImage.gameObject();

    engine::Image& giftImage = engine::UIBuilder::CreateImage(
        t, "Gift", sprites.IconSprite(engine::SpriteFactory::Icon::Gift, 128), kGiftTint);
    giftImage.set_raycastTarget(false);
    giftImage.rectTransform()->set_sizeDelta({picture, picture});
    giftImage.rectTransform()->set_anchoredPosition({0.0f, pictureY});
    // A child of the gift picture, so it hides and pulses with it. At picture size 130 it is 58.5
    // wide, set 52 right and 39 down.
    engine::Image& skin =
        engine::UIBuilder::CreateImage(giftImage.transform(), "SkinIcon",
                                       sprites.IconSprite(engine::SpriteFactory::Icon::Gun, 128), UiLook::kTextLight);
    skin.set_raycastTarget(false);
    skin.rectTransform()->set_sizeDelta({picture * 0.45f, picture * 0.45f});
    skin.rectTransform()->set_anchoredPosition({picture * 0.4f, -picture * 0.3f});
    item.gift = &giftImage.gameObject();
    item.skinIcon = &skin;

    engine::Text& value = UiLook::Label(t, "CoinValue", "0", 46, UiLook::kTextLight);
    value.rectTransform()->set_sizeDelta({size.x, 60.0f});
    value.rectTransform()->set_anchoredPosition({0.0f, -top + 38.0f});
    item.coinVal = &value;

    // Added after the other pictures so that its half-black cover lies over all of them.
    engine::Image& done = UiLook::RoundedBox(t, "Claimed", size, kCellDone, UiLook::kCornerRadius);
    done.set_raycastTarget(false);
    engine::Image& check = engine::UIBuilder::CreateImage(
        done.transform(), "Check", sprites.IconSprite(engine::SpriteFactory::Icon::Check, 128), UiLook::kButton);
    check.set_raycastTarget(false);
    check.rectTransform()->set_sizeDelta({120.0f, 120.0f});
    item.claimed = &done.gameObject();
    done.gameObject().SetActive(false);
    // The glow is a sibling of the cell, not a child, so it has to be hidden on its own.
    glow.gameObject().SetActive(false);

    cell.onClick.AddListener(&item, &DailyRewardItem::Claim);
    return item;
}

}  // namespace game
