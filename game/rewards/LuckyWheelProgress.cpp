/*
 * Builds the bar that counts wheel spins towards milestone prizes, and keeps it in step with the
 * progress in the user record. Create lays out the label, the slider and one mark per configured
 * milestone, but leaves the label empty. Init then shows the saved state at once and pays nothing,
 * while UpdateProgress runs after a spin has moved the record, pays the milestone just reached and
 * animates the bar. Both read the progress afresh from GameManager, so the record has to be
 * changed before either is called.
 */
#include "game/rewards/LuckyWheelProgress.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/rewards/LuckyWheelProgressReward.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/rewards/RewardGrant.h"
#include "game/rewards/RewardsConfig.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Puts a in place of the first {0} and b in place of the first {1}: "Progress: {0}/{1}" with 3 and
// 10 gives "Progress: 3/10". Both marks must be in the text, because replace throws
// std::out_of_range when find returns npos.
std::string Fill(std::string text, const std::string& a, const std::string& b) {
    text.replace(text.find("{0}"), 3, a);
    text.replace(text.find("{1}"), 3, b);
    return text;
}

// Without a GameManager the progress counts as 0, so the bar shows empty.
int SavedProgress() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->data.user.luckyWheelProgress : 0;
}

}  // namespace

void LuckyWheelProgress::Init() {
    const int p = SavedProgress();
    if (engine::Slider* slider = progressSlider.get()) {
        // A fill still running from UpdateProgress would go on writing its own values over the one
        // set here.
        engine::DOKill(*slider);
        slider->set_value(static_cast<float>(p));
    }
    if (engine::Text* t = progressTxt.get())
        t->set_text(Fill(kProgressText, std::to_string(p), std::to_string(PopupLuckyWheel::kProgressCycle)));
    // Marks without paying, so opening the wheel again never repeats a prize. With progress 5, the
    // milestones at 3 and 5 are marked and the one at 8 is not.
    for (auto& [key, reward] : rewardMap)
        if (LuckyWheelProgressReward* r = reward.get()) r->SetClaimed(p >= key);
}

// Pays through Claim only on an exact match, so call it once for each single step of progress. A
// second call at the same value would pay again, and a milestone that was jumped over is marked
// but not paid.
void LuckyWheelProgress::UpdateProgress() {
    const int p = SavedProgress();
    engine::Slider* slider = progressSlider.get();
    // The label's maximum comes from the slider, so text and bar agree. The cycle length stands in
    // when there is no slider.
    const int max = slider ? static_cast<int>(slider->maxValue()) : PopupLuckyWheel::kProgressCycle;
    if (engine::Text* t = progressTxt.get()) t->set_text(Fill(kProgressText, std::to_string(p), std::to_string(max)));
    // The milestone pays now, not when the bar has filled: closing the popup
    // mid-fill must not lose it.
    for (auto& [key, reward] : rewardMap) {
        LuckyWheelProgressReward* r = reward.get();
        if (!r) continue;
        if (key == p)
            r->Claim();
        else
            r->SetClaimed(p >= key);
    }
    if (slider) {
        // Drops the previous fill first, so that two tweens never drive the same slider. The new
        // one starts from wherever the bar stands now.
        engine::DOKill(*slider);
        engine::DOValue(*slider, static_cast<float>(p), kFillTime);
    }
}

LuckyWheelProgress& LuckyWheelProgress::Create(engine::Transform& parent, float width, const RewardsConfig& config) {
    engine::SpriteFactory& sprites = parent.gameObject().engine().Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, "LuckyWheelProgress");
    root.set_sizeDelta({width, 200.0f});
    LuckyWheelProgress& progress = root.gameObject().AddComponent<LuckyWheelProgress>();

    engine::Text& label = UiLook::Label(root.transform(), "ProgressText", "", 44, UiLook::kTextDark);
    label.rectTransform()->set_sizeDelta({width, 60.0f});
    label.rectTransform()->set_anchoredPosition({0.0f, 70.0f});
    progress.progressTxt = &label;

    engine::Slider& slider = engine::UIBuilder::CreateSlider(root.transform(), "ProgressSlider", {width, 44.0f});
    slider.set_minValue(0.0f);
    slider.set_maxValue(static_cast<float>(PopupLuckyWheel::kProgressCycle));
    // Fractions let the fill glide between two spins instead of jumping from one whole step to the
    // next.
    slider.set_wholeNumbers(false);
    // The bar only displays progress; the player must not be able to drag it.
    slider.set_interactable(false);
    slider.gameObject().GetComponent<engine::RectTransform>()->set_anchoredPosition({0.0f, -10.0f});
    // The slider's parts are told apart by object name: "Fill" gets the button colour, "Handle" is
    // hidden, and any other image becomes the track. Renaming those objects in the builder would
    // break the styling.
    for (engine::Image* image : slider.gameObject().GetComponentsInChildren<engine::Image>(true)) {
        const std::string& name = image->gameObject().name();
        image->set_sprite(sprites.RoundedRect(22));
        if (name == "Fill")
            image->set_color(UiLook::kButton);
        else if (name == "Handle")
            image->gameObject().SetActive(false);
        else
            image->set_color(UiLook::kTrack);
    }
    progress.progressSlider = &slider;

    for (const RewardsConfig::Milestone& m : config.wheelMilestones) {
        // Turns progress into an offset from the bar's centre. With width 800 and a cycle of 10,
        // progress 5 lands at 0 and progress 10 at 400, the right end. The cast to float keeps the
        // division from being cut to a whole number.
        const float x = width * (static_cast<float>(m.progress) / PopupLuckyWheel::kProgressCycle - 0.5f);
        engine::RectTransform& mark =
            engine::UIBuilder::CreateRect(root.transform(), "Milestone" + std::to_string(m.progress));
        mark.set_sizeDelta({120.0f, 120.0f});
        mark.set_anchoredPosition({x, -10.0f});
        LuckyWheelProgressReward& reward = mark.gameObject().AddComponent<LuckyWheelProgressReward>();

        engine::RectTransform& icon = engine::UIBuilder::CreateRect(mark.transform(), "Reward");
        icon.set_sizeDelta({110.0f, 110.0f});
        engine::Image& disc =
            engine::UIBuilder::CreateImage(icon.transform(), "Disc", sprites.Circle(128), UiLook::kPanelRim);
        disc.set_raycastTarget(false);
        disc.rectTransform()->set_sizeDelta({96.0f, 96.0f});
        engine::Image& coin = engine::UIBuilder::CreateImage(
            icon.transform(), "CoinIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Coin, 128), UiLook::kCoin);
        coin.set_raycastTarget(false);
        coin.rectTransform()->set_sizeDelta({74.0f, 74.0f});
        engine::Text& amount =
            UiLook::Label(icon.transform(), "Amount", Utils::ToFormatString(m.coins), 34, UiLook::kTextDark);
        amount.rectTransform()->set_sizeDelta({160.0f, 44.0f});
        amount.rectTransform()->set_anchoredPosition({0.0f, -78.0f});
        reward.rewardContainer = &icon.transform();

        engine::Image& check = engine::UIBuilder::CreateImage(
            mark.transform(), "Claimed", sprites.IconSprite(engine::SpriteFactory::Icon::Check, 128), UiLook::kButton);
        check.set_raycastTarget(false);
        check.rectTransform()->set_sizeDelta({60.0f, 60.0f});
        check.rectTransform()->set_anchoredPosition({36.0f, 36.0f});
        check.gameObject().SetActive(false);
        reward.claimed = &check.gameObject();

        // The amount is copied because m refers into the config's list, while the callback lives
        // on in the reward. The callback reaches its reward through a Ref and pays nothing if that
        // has gone.
        const int coins = m.coins;
        const engine::Ref<LuckyWheelProgressReward> self(&reward);
        reward.onClaim = [self, coins](engine::Transform* spawn) {
            if (LuckyWheelProgressReward* r = self.get()) RewardGrant::Coins(r->engine(), coins, spawn);
        };
        progress.rewardMap.emplace_back(m.progress, &reward);
    }
    return progress;
}

}  // namespace game
