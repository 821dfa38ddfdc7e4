/*
 * Runs the lucky wheel panel: it fills the segments with one possible gun skin and coin prizes,
 * draws a result, turns the wheel to it and pays out. FreeSpin and SpinAds both lead to Spin,
 * which fixes _resultIndex before the animation begins; EndSpin claims that segment whether the
 * turn ran out or was cut short. _isSpinning guards the whole path, so a turn pays once and no
 * second one starts meanwhile. A one-second tick keeps the free button's countdown current.
 */
#include "game/rewards/PopupLuckyWheel.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/text/Clock.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/HubGuard.h"
#include "game/core/Utils.h"
#include "game/data/ConfigManager.h"
#include "game/rewards/LuckyWheelProgress.h"
#include "game/rewards/RewardGrant.h"
#include "game/rewards/RewardsConfig.h"
#include "game/rewards/WheelItem.h"
#include "game/services/AdManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kWheelSize = 760.0f;
constexpr float kItemRadius = 245.0f;
constexpr float kWheelY = 250.0f;
// Whole turns added before the wheel stops. The upper bound is left out of the draw, so a spin
// makes 5, 6 or 7 of them.
constexpr int kExtraTurnsMin = 5;
constexpr int kExtraTurnsMax = 8;  // exclusive
constexpr engine::Color kWedgeColors[] = {
    {0.98f, 0.36f, 0.32f}, {1.0f, 0.72f, 0.18f}, {0.3f, 0.72f, 0.36f}, {0.22f, 0.56f, 0.92f},
    {0.66f, 0.38f, 0.86f}, {0.98f, 0.5f, 0.2f},  {0.15f, 0.7f, 0.7f},  {0.92f, 0.34f, 0.62f},
};
constexpr engine::Color kRim{0.36f, 0.2f, 0.12f};
constexpr engine::Color kStud{1.0f, 0.9f, 0.5f};
constexpr engine::Color kPointer{0.9f, 0.2f, 0.2f};

// Dereferences the lookup without a test, so it may be used only on objects that have a
// RectTransform.
engine::RectTransform& RectOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::RectTransform>(); }

const ExtraFeatureConfig* Features() {
    const ConfigManager* cfg = ConfigManager::Instance();
    return cfg ? &cfg->gameCfg.extraFeatureConfig : nullptr;
}

engine::DateTime Now() {
    const GameEnvironment* env = GameEnvironment::Current();
    return env ? env->Clock().Now() : engine::DateTime::Now();
}

}  // namespace

// Eight coloured wedges, segment i centred 45 x i degrees counter-clockwise
// from the top, in a wooden rim with gold studs.

std::shared_ptr<const engine::Sprite> PopupLuckyWheel::FaceSprite(engine::SpriteFactory& sprites) {
    constexpr int kPx = 512;
    constexpr float kCentre = kPx * 0.5f;
    constexpr float kOuter = kPx * 0.5f - 2.0f;
    constexpr float kRimWidth = 26.0f;
    return sprites.Painted("LuckyWheelFace", kPx, kPx, [](engine::SpritePainter& painter) {
        const engine::Vector2 c{kCentre, kCentre};
        // Paint order matters: the full disc goes first, the wedges cover it up to the inner
        // radius and leave a 26-pixel ring as the rim, and the hub comes last to hide where the
        // dividing lines meet.
        painter.Circle(c, kOuter, kRim);
        const float inner = kOuter - kRimWidth;
        for (int i = 0; i < PopupLuckyWheel::kItemCount; ++i) {
            std::vector<engine::Vector2> wedge{c};
            const float mid = 90.0f + PopupLuckyWheel::kSegmentDegrees * static_cast<float>(i);
            // Thirteen points at steps of 3.75 degrees approximate the arc, and with the centre
            // they close the wedge. Wedge 0 runs from 67.5 to 112.5 degrees around its middle at
            // 90. The colour table has eight entries, so kItemCount must not exceed that.
            for (int s = 0; s <= 12; ++s) {
                const float deg = mid - 22.5f + 45.0f * static_cast<float>(s) / 12.0f;
                const float rad = deg * kPi / 180.0f;
                wedge.push_back({kCentre + std::cos(rad) * inner, kCentre + std::sin(rad) * inner});
            }
            painter.Polygon(wedge, kWedgeColors[i]);
        }
        for (int i = 0; i < PopupLuckyWheel::kItemCount; ++i) {
            // The extra 22.5 degrees move from the middle of a wedge to its border, where the
            // dividing line and the stud belong.
            const float rad = (90.0f + 22.5f + 45.0f * static_cast<float>(i)) * kPi / 180.0f;
            const engine::Vector2 edge{kCentre + std::cos(rad) * inner, kCentre + std::sin(rad) * inner};
            painter.Segment(c, edge, 4.0f, {1.0f, 1.0f, 1.0f, 0.85f});
            const float r = kOuter - kRimWidth * 0.5f;
            painter.Circle({kCentre + std::cos(rad) * r, kCentre + std::sin(rad) * r}, 7.0f, kStud);
        }
        painter.Circle(c, 54.0f, kRim);
        painter.Circle(c, 44.0f, kStud);
    });
}

PopupLuckyWheel* PopupLuckyWheel::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupLuckyWheel*>(gui->NewPanel(UiPanelType::PopupLuckyWheel));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void PopupLuckyWheel::Init() {
    _isSpinning = false;
    _closeAfterSpin = false;
    InitItems();
    // UpdateSpinBtn returns early while the button is interactable, so it is switched off first to
    // force a fresh decision between countdown and spin text.
    if (QoButton* b = spinBtn.get()) b->set_interactable(false);
    UpdateSpinBtn();
    if (LuckyWheelProgress* p = luckyWheelProgress.get()) p->Init();
}

// Picks the gift's segment at random, then fills the rest with coins. The gift is the first wheel
// skin the player lacks; when there is none, or its config can't be found, that segment gets coins
// too, while _giftRewardIndex still points at it for the draw.
void PopupLuckyWheel::InitItems() {
    const int count = static_cast<int>(wheelItems.size());
    if (count == 0) return;
    engine::Random& random = engine().random();
    _giftRewardIndex = random.Range(0, count);
    std::optional<GunSkin> gift;
    const ConfigManager* cfg = ConfigManager::Instance();
    const GameManager* gm = GameManager::Instance();
    if (cfg && gm)
        gift = RewardGrant::FirstMissingSkin(cfg->gameCfg.gunSkinConfigGroup, gm->data.user, UnlockType::LuckyWheel);
    const ExtraFeatureConfig* features = Features();
    std::vector<int> pool = features ? features->luckyWheelCoinRewardValues : std::vector<int>{};
    for (int i = 0; i < count; ++i) {
        WheelItem* item = wheelItems[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        if (i == _giftRewardIndex && gift) {
            if (auto skin = cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(*gift)) {
                item->InitGift(*skin);
                continue;
            }
        }
        // Content checks keep the list long enough; an empty one pays nothing rather than repeating.
        const int at = pool.empty() ? -1 : random.Range(0, static_cast<int>(pool.size()));
        item->InitCoin(at < 0 ? 0 : pool[static_cast<std::size_t>(at)]);
        // A drawn value leaves the pool, so an entry is used once per wheel. From 10, 20, 30 a
        // draw of index 1 gives 20 and leaves 10 and 30.
        if (at >= 0) pool.erase(pool.begin() + at);
    }
}

void PopupLuckyWheel::FreeSpin() {
    if (_isSpinning) return;
    // Zero still counts as waiting. With an interval of 3600 seconds the spin opens at 3601, when
    // the remainder is -1.
    if (GetRemainTime() >= 0) return;
    // Stamped before Spin, because Spin does the saving and the new time should go into the same
    // save.
    if (GameManager* gm = GameManager::Instance()) gm->data.user.lastFreeSpinTime = Now();
    Spin();
    // Switching the button off lets UpdateSpinBtn take over again, which shows the countdown once
    // the turn has ended.
    if (QoButton* b = spinBtn.get()) b->set_interactable(false);
}

// An ad spin leaves lastFreeSpinTime alone, so it neither uses up nor delays the free one.
void PopupLuckyWheel::SpinAds() {
    if (_isSpinning) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<PopupLuckyWheel> self(this);
    ads->ShowRewardedAds(kAdPlacement, [self] {
        // The ad may end after the popup went away: the spin is still owed.
        if (PopupLuckyWheel* p = self.get(); p && !p->_isSpinning) p->Spin();
    });
}

void PopupLuckyWheel::Spin() {
    const int count = static_cast<int>(wheelItems.size());
    if (count < 2) return;
    _isSpinning = true;
    if (GameManager* gm = GameManager::Instance()) {
        int& progress = gm->data.user.luckyWheelProgress;
        // The counter runs from 1 to kProgressCycle. A full counter is kept until the next spin,
        // which resets it and counts itself as 1.
        if (progress >= kProgressCycle) progress = 0;
        progress += 1;
        RewardGrant::Save("a wheel spin");
    }
    if (LuckyWheelProgress* p = luckyWheelProgress.get()) p->UpdateProgress();

    engine::Random& random = engine().random();
    const int k = DrawResult(random, _giftRewardIndex, giftRate, count);
    const int turns = random.Range(kExtraTurnsMin, kExtraTurnsMax);
    // Whole turns drop out of the modulo, so this equals k: with 8 segments, k = 3 and 5 turns, 43
    // % 8 is 3. The prize is therefore settled before the wheel moves.
    _resultIndex = (k + count * turns) % count;
    engine::Transform* wheel = spin.get();
    if (!wheel) {
        // With no wheel to animate, the turn ends at once, so the prize is still paid and
        // _isSpinning doesn't stay set.
        EndSpin();
        return;
    }
    const engine::Ref<PopupLuckyWheel> self(this);
    engine::DOKill(*wheel);
    // FastBeyond360 makes the tween run through all the extra turns; a shortest-path rotation
    // would reduce them to the final fraction.
    engine::DOLocalRotate(*wheel, {0.0f, 0.0f, StopAngle(k, turns, count)}, kSpinSeconds,
                          engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (PopupLuckyWheel* p = self.get()) p->EndSpin();
        });
}

void PopupLuckyWheel::EndSpin() {
    // Can be reached twice for one turn, from the tween's completion and from FinishTurnNow.
    // Whichever comes first clears the flag and pays; the other stops here.
    if (!_isSpinning) return;
    _isSpinning = false;
    if (_resultIndex >= 0 && _resultIndex < static_cast<int>(wheelItems.size()))
        if (WheelItem* item = wheelItems[static_cast<std::size_t>(_resultIndex)].get()) item->Claim();
    AudioAssistant::Shot(TypeSound::Reward);
    // Must follow the clearing of _isSpinning, since the button isn't refreshed during a turn.
    UpdateSpinBtn();
    if (_closeAfterSpin) {
        _closeAfterSpin = false;
        Close();
    }
}

void PopupLuckyWheel::FinishTurnNow() {
    if (!_isSpinning) return;
    // Asks the tween to complete, which may already run EndSpin through its callback. The direct
    // call after it covers the case where there was no wheel or tween to complete.
    if (engine::Transform* wheel = spin.get()) engine::DOKill(*wheel, true);
    EndSpin();
}

// A close request during a turn is only remembered. EndSpin clears _isSpinning before it calls
// this again, so the second call gets through.
void PopupLuckyWheel::Close() {
    if (_isSpinning) {
        _closeAfterSpin = true;
        return;
    }
    UIPanel::Close();
}

void PopupLuckyWheel::OnDisappear() {
    // The turn is settled before the base class takes the panel down, so the drawn prize is
    // claimed and not lost with the animation.
    FinishTurnNow();
    UIPanel::OnDisappear();
    if (AdManager* ads = AdManager::Instance()) ads->ShowExtraFeatureCloseInter();
    Instance = nullptr;
}

// The app may not come back from the background, and the progress was already saved when the turn
// began. Ending the turn here pays its prize at the same point.
void PopupLuckyWheel::OnApplicationPause(bool paused) {
    if (paused) FinishTurnNow();
}

void PopupLuckyWheel::OnApplicationQuit() { FinishTurnNow(); }

// The tick drives UpdateSpinBtn once per second. UnregisterEvent has to remove the same listener,
// because it is bound to this panel.
void PopupLuckyWheel::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (EventGlobalManager* hub = EventGlobalManager::Instance())
        hub->OnEverySecondTick.AddListener(this, &PopupLuckyWheel::UpdateSpinBtn);
}

void PopupLuckyWheel::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    if (EventGlobalManager* hub = HubGuard::Existing(engine()))
        hub->OnEverySecondTick.RemoveListener(this, &PopupLuckyWheel::UpdateSpinBtn);
}

void PopupLuckyWheel::UpdateSpinBtn() {
    QoButton* button = spinBtn.get();
    // Once enabled, the button stays so until FreeSpin or Init switches it off. Ticks during a
    // turn are skipped, and EndSpin refreshes the label afterwards.
    if (!button || button->interactable() || _isSpinning) return;
    const int s = GetRemainTime();
    if (s >= 0) {
        if (engine::Text* label = spinBtnLabel.get()) label->set_text(Utils::ToTimeFormat(s));
        return;
    }
    if (engine::Text* label = spinBtnLabel.get()) label->set_text(kSpinText);
    button->set_interactable(true);
}

int PopupLuckyWheel::GetRemainTime() {
    const GameManager* gm = GameManager::Instance();
    const ExtraFeatureConfig* features = Features();
    // Negative means ready, so without a manager or config the free spin isn't held back.
    if (!gm || !features) return -1;
    return GetRemainTime(gm->data.user.lastFreeSpinTime, Now(), features->freeSpinInterval);
}

// Seconds left until the free spin, negative once it is due. With an interval of 3600 and 1000
// seconds elapsed, 2600 remain. A clock set back makes the elapsed time negative and the wait
// longer than the interval. The difference is computed in 64 bits and clamped, so a very old
// timestamp can't wrap round.
int PopupLuckyWheel::GetRemainTime(engine::DateTime lastFreeSpin, engine::DateTime now, int freeSpinInterval) {
    const std::int64_t ticks = now.ticks() - lastFreeSpin.ticks();
    std::int64_t elapsed = ticks / engine::DateTime::kTicksPerSecond;
    if (elapsed > INT_MAX) elapsed = INT_MAX;
    const std::int64_t remain = static_cast<std::int64_t>(freeSpinInterval) - elapsed;
    return static_cast<int>(remain < INT_MIN ? INT_MIN : (remain > INT_MAX ? INT_MAX : remain));
}

// giftRate is a percentage: at 5, draws below 5 win the gift, and the other segments share the
// remaining 95 percent evenly. They are picked by drawing again until the index differs from the
// gift's.
int PopupLuckyWheel::DrawResult(engine::Random& random, int giftIndex, float giftRate, int itemCount) {
    const float u = random.Range(0.0f, 100.0f);
    // The item count is tested as well because with a single segment the loop below would never
    // find another index.
    if (u < giftRate || itemCount < 2) return giftIndex;
    int k = giftIndex;
    while (k == giftIndex) k = random.Range(0, itemCount);
    return k;
}

// Segment k sits k steps counter-clockwise from the top, so turning the same amount clockwise
// brings it under the pointer. With 45-degree segments, k = 3 and 5 turns of 8 give -45 * 43 =
// -1935, which is five full turns and 135 degrees.
float PopupLuckyWheel::StopAngle(int k, int turns, int itemCount) {
    return -kSegmentDegrees * static_cast<float>(k + itemCount * turns);
}

Prefab PopupLuckyWheel::Layout(const RewardsConfig& config) {
    // The config is captured by value, because the builder runs later, when the prefab is
    // instantiated, and the caller's object may be gone by then.
    return Prefab("PopupLuckyWheel", [config](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupLuckyWheel", "LUCKY WHEEL", {980.0f, 1600.0f});
        engine::Transform& content = frame.content->transform();
        PopupLuckyWheel& panel = frame.root->AddComponent<PopupLuckyWheel>();
        panel.giftRate = config.giftRate;

        engine::Image& glow =
            engine::UIBuilder::CreateImage(content, "Glow", sprites.Circle(256), {1.0f, 0.85f, 0.35f, 0.35f});
        glow.set_raycastTarget(false);
        glow.rectTransform()->set_sizeDelta({kWheelSize + 90.0f, kWheelSize + 90.0f});
        glow.rectTransform()->set_anchoredPosition({0.0f, kWheelY});
        engine::Image& shadow =
            engine::UIBuilder::CreateImage(content, "WheelShadow", sprites.Circle(256), {0.0f, 0.0f, 0.0f, 0.25f});
        shadow.set_raycastTarget(false);
        shadow.rectTransform()->set_sizeDelta({kWheelSize, kWheelSize});
        shadow.rectTransform()->set_anchoredPosition({8.0f, kWheelY - 12.0f});

        engine::RectTransform& wheel = engine::UIBuilder::CreateRect(content, "Spin");
        wheel.set_sizeDelta({kWheelSize, kWheelSize});
        wheel.set_anchoredPosition({0.0f, kWheelY});
        engine::Image& face =
            engine::UIBuilder::CreateImage(wheel.transform(), "Face", FaceSprite(sprites), engine::Color::white());
        face.set_raycastTarget(false);
        face.rectTransform()->set_sizeDelta({kWheelSize, kWheelSize});
        // The items are children of the wheel and turn with it. Their order here must match the
        // segment numbers, since _resultIndex is used directly as an index into wheelItems.
        for (int i = 0; i < kItemCount; ++i)
            panel.wheelItems.emplace_back(&WheelItem::Create(wheel.transform(), i, kItemRadius));
        panel.spin = &wheel.transform();

        // Attached to the content and not to the wheel, so it stays at the top while the segments
        // pass beneath it.
        engine::Image& pointer = engine::UIBuilder::CreateImage(
            content, "Pointer", sprites.IconSprite(engine::SpriteFactory::Icon::Arrow, 128), kPointer);
        pointer.set_raycastTarget(false);
        pointer.rectTransform()->set_sizeDelta({120.0f, 120.0f});
        pointer.rectTransform()->set_anchoredPosition({0.0f, kWheelY + kWheelSize * 0.5f - 10.0f});

        QoButton& free = QoButton::Create(content, "SpinButton", kSpinText, {400.0f, 150.0f}, UiLook::kButton);
        RectOf(free).set_anchoredPosition({-215.0f, -250.0f});
        panel.spinBtn = &free;
        if (engine::Transform* label = free.transform().Find("Label"))
            panel.spinBtnLabel = label->gameObject().GetComponent<engine::Text>();

        QoButton& ads = QoButton::Create(content, "SpinAdsButton", "   Spin", {400.0f, 150.0f}, UiLook::kHeader);
        RectOf(ads).set_anchoredPosition({215.0f, -250.0f});
        engine::Image& video = engine::UIBuilder::CreateImage(
            ads.transform(), "VideoIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Video, 128),
            UiLook::kTextLight);
        video.set_raycastTarget(false);
        video.rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        video.rectTransform()->set_sizeDelta({90.0f, 90.0f});
        video.rectTransform()->set_anchoredPosition({80.0f, 0.0f});
        panel.spinAdsBtn = &ads;

        LuckyWheelProgress& progress = LuckyWheelProgress::Create(content, 760.0f, config);
        RectOf(progress).set_anchoredPosition({0.0f, -480.0f});
        panel.luckyWheelProgress = &progress;

        frame.Attach(panel);
        free.onClick.AddListener(&panel, &PopupLuckyWheel::FreeSpin);
        ads.onClick.AddListener(&panel, &PopupLuckyWheel::SpinAds);
        return *frame.root;
    });
}

}  // namespace game
