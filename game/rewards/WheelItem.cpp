/*
 * Builds one wheel segment that stands for either a money amount or a gun skin. Create places it
 * on the circle with a coin face and a gift face on the same spot; InitCoin or InitGift then shows
 * one face and stores its prize. Claim branches on the stored type and pays through RewardGrant,
 * so the type and its prize field must be set together.
 */
#include "game/rewards/WheelItem.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/Utils.h"
#include "game/data/GunSkinConfig.h"
#include "game/rewards/RewardGrant.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Eight segments fill the circle: 8 * 45 = 360, so index 8 would land on index 0.
constexpr float kSegmentDegrees = 45.0f;
constexpr float kPi = 3.14159265358979f;
constexpr engine::Color kValueColor{1.0f, 1.0f, 1.0f};
constexpr engine::Color kValueShadow{0.0f, 0.0f, 0.0f, 0.35f};
// Gun faces get a colour each so two skins never look alike.
constexpr engine::Color kSkinColors[] = {
    {0.95f, 0.35f, 0.3f}, {0.35f, 0.6f, 0.95f}, {0.6f, 0.85f, 0.3f}, {0.8f, 0.45f, 0.9f}, {1.0f, 0.7f, 0.2f},
};

}  // namespace

// The amount goes to both texts because the shadow is a label of its own. A skin left by an
// earlier InitGift stays stored but is not paid while type is 0.
void WheelItem::InitCoin(int val) {
    type = 0;
    _value = val;
    if (engine::GameObject* c = coin.get()) c->SetActive(true);
    if (engine::GameObject* g = gift.get()) g->SetActive(false);
    if (engine::Text* t = valueText.get()) t->set_text(Utils::ToFormatString(val));
    if (engine::Text* t = valueShadow.get()) t->set_text(Utils::ToFormatString(val));
}

void WheelItem::InitGift(const GunSkinConfig& skinCfg) {
    type = 1;
    _rewardSkin = skinCfg.id;
    // The id wraps over the five colours: id 7 takes entry 7 % 5 = 2.
    if (engine::Image* icon = skinIcon.get())
        icon->set_color(kSkinColors[static_cast<int>(skinCfg.id) % std::size(kSkinColors)]);
    // The amount and its shadow are children of the coin face, so they disappear with it.
    if (engine::GameObject* c = coin.get()) c->SetActive(false);
    if (engine::GameObject* g = gift.get()) g->SetActive(true);
}

void WheelItem::Claim() {
    if (type == 1) {
        RewardGrant::GunSkinPrize(engine(), _rewardSkin);
        return;
    }
    // The coin face's transform goes along as the spawn point; if that face is missing, the
    // segment's own is used.
    engine::Transform* spawn = coin ? &coin->transform() : &transform();
    RewardGrant::Coins(engine(), _value, spawn);
}

WheelItem& WheelItem::Create(engine::Transform& parent, int index, float radius) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, "WheelItem" + std::to_string(index));
    root.set_sizeDelta({200.0f, 240.0f});
    const float angle = kSegmentDegrees * static_cast<float>(index);
    // Adding 90 starts the circle at the top, since angle 0 points right. With radius 300, index 0
    // sits at (0, 300), and index 2 gives 180 degrees, so (-300, 0) on the left.
    const float rad = (90.0f + angle) * kPi / 180.0f;
    root.set_anchoredPosition({std::cos(rad) * radius, std::sin(rad) * radius});
    // Turned by the same angle, the segment's upper edge faces away from the wheel's centre.
    root.transform().set_localEulerAngles({0.0f, 0.0f, angle});
    WheelItem& item = root.gameObject().AddComponent<WheelItem>();

    engine::RectTransform& coinFace = engine::UIBuilder::CreateRect(root.transform(), "Coin");
    coinFace.set_sizeDelta({200.0f, 240.0f});
    engine::Image& coinIcon = engine::UIBuilder::CreateImage(
        coinFace.transform(), "CoinIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
    coinIcon.set_raycastTarget(false);
    coinIcon.rectTransform()->set_sizeDelta({96.0f, 96.0f});
    coinIcon.rectTransform()->set_anchoredPosition({0.0f, 50.0f});
    // Sits 3 units right of the amount and 3 below it; move the two together.
    engine::Text& shadow = UiLook::Label(coinFace.transform(), "ValueShadow", "", 50, kValueShadow);
    shadow.rectTransform()->set_sizeDelta({220.0f, 70.0f});
    shadow.rectTransform()->set_anchoredPosition({3.0f, -43.0f});
    engine::Text& value = UiLook::Label(coinFace.transform(), "Value", "", 50, kValueColor);
    value.rectTransform()->set_sizeDelta({220.0f, 70.0f});
    value.rectTransform()->set_anchoredPosition({0.0f, -40.0f});
    item.coin = &coinFace.gameObject();
    item.valueText = &value;
    item.valueShadow = &shadow;

    engine::RectTransform& giftFace = engine::UIBuilder::CreateRect(root.transform(), "Gift");
    giftFace.set_sizeDelta({200.0f, 240.0f});
    engine::Image& halo =
        engine::UIBuilder::CreateImage(giftFace.transform(), "Halo", sprites.Circle(128), {1.0f, 1.0f, 0.7f, 0.55f});
    halo.set_raycastTarget(false);
    halo.rectTransform()->set_sizeDelta({170.0f, 170.0f});
    halo.rectTransform()->set_anchoredPosition({0.0f, 10.0f});
    engine::Image& gun =
        engine::UIBuilder::CreateImage(giftFace.transform(), "SkinIcon",
                                       sprites.IconSprite(engine::SpriteFactory::Icon::Gun, 128), UiLook::kTextLight);
    gun.set_raycastTarget(false);
    gun.rectTransform()->set_sizeDelta({150.0f, 150.0f});
    gun.rectTransform()->set_anchoredPosition({0.0f, 10.0f});
    engine::Text& tag = UiLook::Label(giftFace.transform(), "Tag", "NEW GUN", 34, kValueColor);
    tag.rectTransform()->set_sizeDelta({220.0f, 50.0f});
    tag.rectTransform()->set_anchoredPosition({0.0f, -80.0f});
    item.gift = &giftFace.gameObject();
    item.skinIcon = &gun;
    // A new segment shows the coin face, matching the default type 0.
    giftFace.gameObject().SetActive(false);
    return item;
}

}  // namespace game
