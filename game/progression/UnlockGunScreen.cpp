/*
 * Shows how far the next gun has come and, once it is earned, offers it for a rewarded ad. Init
 * puts up the progress before this level; when the entry animation ends, OnAnimInCompleted tweens
 * it one level further and OnFilled either starts the timed close or brings up the buttons. Claim
 * and refuse both end in Close, which counts the level in the user data, saves, and runs the
 * caller's action. The _isOpen flag ties these steps to one showing, so late or repeated calls do
 * nothing.
 */
#include "game/progression/UnlockGunScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/ProgressionLayout.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/ui/AudioAssistant.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// The clips find the gun by this name, looked up from the stage that holds the Animator, so the
// pivot object must be a child of the stage and bear it.
constexpr const char* kPivotPath = "GunPivot";

// Still while locked; once unlocked the gun rocks and bobs.
std::shared_ptr<const engine::AnimatorController> PreviewController() {
    // A single key at zero for both rotation and position, so returning to this state clears
    // whatever tilt or height the rocking left.
    auto locked = std::make_shared<engine::AnimationClip>("Locked", 0.0f, false);
    locked->SetEulerKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}}});
    locked->SetPositionKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}}});
    auto unlocked = std::make_shared<engine::AnimationClip>("Unlocked", 1.6f, true);
    // One loop tilts the gun to 6 degrees at 0.4 s and to -6 at 1.2 s, and lifts it 18 units at
    // 0.8 s. The first and last keys match, so the loop repeats without a jump.
    unlocked->SetEulerKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}},
                                        {0.4f, {0.0f, 0.0f, 6.0f}},
                                        {0.8f, {0.0f, 0.0f, 0.0f}},
                                        {1.2f, {0.0f, 0.0f, -6.0f}},
                                        {1.6f, {0.0f, 0.0f, 0.0f}}});
    unlocked->SetPositionKeys(kPivotPath,
                              {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.8f, {0.0f, 18.0f, 0.0f}}, {1.6f, {0.0f, 0.0f, 0.0f}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(UnlockGunScreen::kUnlockedParam, engine::AnimatorController::ParameterType::Bool);
    controller->AddState("Locked", std::move(locked));
    controller->AddState("Unlocked", std::move(unlocked));
    using Mode = engine::AnimatorController::ConditionMode;
    // Unlocking blends over 0.15 s into the motion; going back to locked is immediate, so a new
    // showing doesn't open with a gun still swinging.
    controller->AddTransition("Locked", "Unlocked", {{UnlockGunScreen::kUnlockedParam, Mode::If}}, 0.15f);
    controller->AddTransition("Unlocked", "Locked", {{UnlockGunScreen::kUnlockedParam, Mode::IfNot}}, 0.0f);
    return controller;
}

// --- the screen's layout, portrait 1080 x 1920, from the screen centre ---

// The gun's picture runs edge to edge: it is kept well inside the ring's inner
// edge, with its shadow, however it rocks.
constexpr float kHaloSize = 660.0f;
// Centred in the 660 halo, this leaves 65 units on each side, of which the shadow's offset takes
// up to 12. Check that margin when changing either size.
constexpr float kGunSize = 530.0f;
constexpr engine::Color kHalo{1.0f, 0.78f, 0.3f, 0.14f};
constexpr engine::Color kHaloRing{1.0f, 0.84f, 0.3f, 0.5f};
constexpr engine::Color kGunShadow{0.0f, 0.0f, 0.0f, 0.35f};
// The part of the gun still to earn.
constexpr engine::Color kCover{0.1f, 0.12f, 0.2f, 0.94f};

// Every element of the screen where it sits, in drawing order.
struct UnlockGunLayout {
    UiSpot title{"TitleRibbon", UiSpot::kCentre, {0.0f, 700.0f}, {700.0f, 170.0f}};

    // The gun on its stage; the pivot is what the preview animation turns.
    UiSpot stage{"GunStage", UiSpot::kCentre, {0.0f, 120.0f}, {kGunSize, kGunSize}};
    // Stays at zero offset because the clips write positions that start from zero; to move the
    // gun, move the stage.
    UiSpot pivot{kPivotPath, UiSpot::kCentre, {}, {kGunSize, kGunSize}};
    UiSpot halo{"Halo", UiSpot::kCentre, {}, {kHaloSize, kHaloSize}};
    UiSpot haloRing{"HaloRing", UiSpot::kCentre, {}, {kHaloSize, kHaloSize}};
    UiSpot gunShadow{"GunShadow", UiSpot::kCentre, {10.0f, -12.0f}, {kGunSize, kGunSize}};
    UiSpot gun{"GunPreview", UiSpot::kCentre, {}, {kGunSize, kGunSize}};
    UiSpot cover{"Fill", UiSpot::kCentre, {}, {kGunSize, kGunSize}};

    UiLabel gunName{
        {"GunName", UiSpot::kCentre, {0.0f, 510.0f}, {900.0f, 110.0f}}, "", UiLook::kTitleSize, UiLook::kAccent};
    // The halo reaches down to 120 - 330 = -210 and the pill's top edge is at -300 + 60 = -240,
    // which leaves 30 units between them.
    UiBox progressPill{{"ProgressPill", UiSpot::kCentre, {0.0f, -300.0f}, {300.0f, 120.0f}}, UiLook::kTrack, 60};
    UiLabel progress{{"Progress"}, "0%", 84};

    UiSpot claim{"ClaimButton", UiSpot::kCentre, {0.0f, -520.0f}, {600.0f, 170.0f}};
    UiSpot refuse{"RefuseButton", UiSpot::kCentre, {0.0f, -720.0f}, {420.0f, 110.0f}};
    int refuseLabelSize = 44;

    UiSpot confetti[2]{
        {"ConfettiLeft", UiSpot::kCentre, {-300.0f, 300.0f}},
        {"ConfettiRight", UiSpot::kCentre, {300.0f, 300.0f}},
    };
};
constexpr UnlockGunLayout kLayout{};

// The gun's silhouette, its shadow and the cover that the progress pulls off it.
void BuildGunStage(UnlockGunScreen& panel, engine::Transform& page) {
    engine::Engine& e = page.engine();
    engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& stage = engine::UIBuilder::CreateRect(page, kLayout.stage.name);
    kLayout.stage.Apply(stage);
    engine::RectTransform& pivot = engine::UIBuilder::CreateRect(stage.transform(), kLayout.pivot.name);
    kLayout.pivot.Apply(pivot);
    engine::Transform& p = pivot.transform();
    UiLook::Picture(p, kLayout.halo, sprites.Circle(256), kHalo);
    UiLook::Picture(p, kLayout.haloRing, sprites.Ring(256, 0.04f), kHaloRing);
    // Shadow, gun and cover share this one sprite at the same size, so the cover matches the gun's
    // outline exactly.
    const std::shared_ptr<const engine::Sprite> silhouette = PreviewArt::GunSprite(e);
    UiLook::Picture(p, kLayout.gunShadow, silhouette, kGunShadow);
    engine::Image& gun = UiLook::Picture(p, kLayout.gun, silhouette, UiLook::kTextLight);
    engine::Image& cover = UiLook::Picture(p, kLayout.cover, silhouette, kCover);
    cover.set_type(engine::Image::Type::Filled);
    cover.set_fillMethod(engine::Image::FillMethod::Horizontal);
    // Filled from the right, so as the fill amount shrinks the gun is uncovered from left to
    // right.
    cover.set_fillOrigin(engine::Image::Right);
    // Sits on the stage, one level above the pivot, to match the path used in the clips. Halo,
    // shadow, gun and cover hang under the pivot and so rock together.
    engine::Animator& animator = stage.gameObject().AddComponent<engine::Animator>();
    animator.set_controller(PreviewController());
    panel.gunPreview = &gun;
    panel.fill = &cover;
    panel.gunPreviewAnimator = &animator;
}

void BuildProgress(UnlockGunScreen& panel, engine::Transform& page) {
    engine::Image& pill = kLayout.progressPill.Build(page);
    // The percentage is built as a child of the pill and fills it, so placing the pill places
    // both.
    panel.progress = &kLayout.progress.BuildFilling(pill.transform());
    panel.progressPill = &pill.gameObject();
}

}  // namespace

// When this returns null, no screen was set up: onClose will not run and the level is not counted,
// since both happen in Close.
UnlockGunScreen* UnlockGunScreen::Show(const GunSkinConfig& config, std::function<void()> onClose) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<UnlockGunScreen*>(gui->NewPanel(UiPanelType::UnlockGunScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(config, std::move(onClose));
    return panel;
}

void UnlockGunScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void UnlockGunScreen::Init(const GunSkinConfig& config, std::function<void()> onClose) {
    // The fill tween and the automatic close are targeted at this panel; any left from an earlier
    // showing must not act on the new gun.
    engine::DOKill(*this);
    _onClose = std::move(onClose);
    // Kept because Claim and Close need the gun's id long after Show has returned.
    _gunSkinConfig = config;
    _isOpen = true;
    if (engine::Image* preview = gunPreview.get()) preview->set_color(PreviewArt::GunColor(config.id));
    if (engine::Text* name = gunName.get()) name->set_text(PreviewArt::GunTitle(config.id));

    const GameManager* gm = GameManager::Instance();
    // Levels still to go for this gun; with no entry in the map, the full requirement. With 5
    // required and 3 remaining the progress is 2, and the bar starts at 0.4.
    int remaining = config.lvRequire;
    if (gm) {
        const auto& required = gm->data.user.gunSkinLvRequireMap;
        if (auto it = required.find(config.id); it != required.end()) remaining = it->second;
    }
    _currentProgress = config.lvRequire - remaining;
    if (engine::Text* text = progress.get()) text->gameObject().SetActive(true);
    if (engine::GameObject* pill = progressPill.get()) pill->SetActive(true);
    // The lower limit of 1 keeps a requirement of 0 from dividing by zero.
    SetFill(static_cast<float>(_currentProgress) / static_cast<float>(std::max(1, config.lvRequire)));
    // Both buttons stay hidden until OnFilled finds the gun earned.
    if (QoButton* button = claimButton.get()) button->Hide(true);
    if (QoButton* button = refuseButton.get()) button->Hide(true);
    // An earlier showing may have left the gun in its unlocked motion.
    if (engine::Animator* animator = gunPreviewAnimator.get()) animator->SetBool(kUnlockedParam, false);

    // Without an entry animation nothing reports its end: start at once.
    const PanelAnim* anim = panelAnimator.get();
    if (!anim || anim->animIn == PanelAnim::AnimInType::None) OnAnimInCompleted();
}

// Keeps cover, percentage and _unlockProgress in step: 0.4 leaves 60% of the gun covered and reads
// 40. The tween takes its starting point from the stored value, so changes should go through here.
void UnlockGunScreen::SetFill(float v) {
    _unlockProgress = v;
    if (engine::Image* cover = fill.get()) cover->set_fillAmount(1.0f - v);
    if (engine::Text* text = progress.get()) {
        // Rounded before the cast, which would only cut off the fraction: 2 of 3 levels reads 67,
        // not 66.
        const int percent = static_cast<int>(engine::Mathf::Round(v * 100.0f));
        text->set_text(ProgressionLayout::Format(kPercentText, std::to_string(percent)));
    }
}

void UnlockGunScreen::OnAnimInCompleted() {
    // The screen may have been closed while its entry animation was still running.
    if (!_isOpen) return;
    const int required = std::max(1, _gunSkinConfig.lvRequire);
    // Counts the level just played, which Close has yet to record. With 5 required, a progress of
    // 2 fills to 0.6 and stays locked, while a progress of 4 fills to 1 and unlocks.
    const bool unlocked = _currentProgress + 1 == _gunSkinConfig.lvRequire;
    const float target = static_cast<float>(_currentProgress + 1) / static_cast<float>(required);
    const engine::Ref<UnlockGunScreen> self(this);
    // The callbacks go through a Ref, because the tween may outlast the screen; the getter then
    // answers 0 and the others do nothing.
    engine()
        .tweens()
        .To([self] { return self ? self->_unlockProgress : 0.0f; },
            [self](float v) {
                if (UnlockGunScreen* s = self.get()) s->SetFill(v);
            },
            target, kFillTime)
        .SetUpdate(true)
        .SetTarget(*this)
        .OnComplete([self, unlocked] {
            if (UnlockGunScreen* s = self.get()) s->OnFilled(unlocked);
        });
}

void UnlockGunScreen::OnFilled(bool unlocked) {
    // Neither button is shown for a gun still to be earned, so the screen closes itself after a
    // delay.
    if (!unlocked) {
        const engine::Ref<UnlockGunScreen> self(this);
        engine()
            .tweens()
            .DelayedCall(
                kAutoCloseDelay,
                [self] {
                    if (UnlockGunScreen* s = self.get()) s->Close();
                },
                true)
            .SetTarget(*this);
        return;
    }
    AudioAssistant::Shot(TypeSound::ItemUnlock);
    if (engine::Text* text = progress.get()) text->gameObject().SetActive(false);
    if (engine::GameObject* pill = progressPill.get()) pill->SetActive(false);
    if (QoButton* button = claimButton.get()) button->Show(false);
    if (QoButton* button = refuseButton.get()) button->Show(false);
    for (const engine::Ref<ConfettiFx>& fx : fxs)
        if (ConfettiFx* f = fx.get()) f->Play();
    // Sets off the transition from the still state to the rocking one.
    if (engine::Animator* animator = gunPreviewAnimator.get()) animator->SetBool(kUnlockedParam, true);
}

void UnlockGunScreen::Claim() {
    if (!_isOpen) return;
    AdManager* ads = AdManager::Instance();
    // Without an ad manager nothing is granted and the screen stays open, so the player can still
    // refuse.
    if (!ads) return;
    const engine::Ref<UnlockGunScreen> self(this);
    // Taken now, not read in the callback, so the reward goes to the gun that was offered even if
    // the screen is gone by then.
    const GunSkin id = _gunSkinConfig.id;
    ads->ShowRewardedAds(kClaimPlacement, [self, id] {
        if (GameManager* gm = GameManager::Instance()) {
            gm->data.user.gunSkinUnlockedMap[id] = true;
            gm->data.user.SetCurrentGunSkin(id);
            // The gun is unlocked, selected and saved before Close runs, so the caller's action
            // already finds it in use.
            gm->SaveData();
        }
        AnalyticManager::LogEvent("UnlockGun", "id", engine::EnumName(id));
        if (UnlockGunScreen* s = self.get()) s->Close();
    });
}

// Unlike RoleScreen, this does not wait for the exit animation: the level is recorded and the
// caller's action runs within this call.
void UnlockGunScreen::Close() {
    // Refuse, the reward and the automatic close may all come for one showing.
    if (!_isOpen) return;
    // Cleared before anything else, so a call that comes back in from the steps below returns at
    // once and the level is counted a single time.
    _isOpen = false;
    UIPanel::Close();
    if (GameManager* gm = GameManager::Instance()) {
        UserData& user = gm->data.user;
        int& remaining = user.gunSkinLvRequireMap[_gunSkinConfig.id];
        // The old value decides: 3 drops to 2 and nothing more happens, while 1 drops to 0 and
        // makes the gun available. That holds whether it was claimed or refused; only Claim marks
        // it as unlocked.
        const int before = remaining;
        remaining -= 1;
        if (before <= 1) {
            user.gunSkinAvailableMap[_gunSkinConfig.id] = true;
            user.GetNextUnlockGunSkin();
        }
        gm->SaveData();
    }
    // Runs after the save and also without a GameManager, so the caller is not left waiting. It is
    // moved out first so that an action which shows this screen again keeps the new one it stores.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

Prefab UnlockGunScreen::Layout() {
    return Prefab("UnlockGunScreen", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = ProgressionLayout::Screen(e, "UnlockGunScreen", ProgressionLayout::kDim);
        engine::Transform& page = frame.content->transform();
        UnlockGunScreen& panel = frame.root->AddComponent<UnlockGunScreen>();

        ProgressionLayout::Ribbon(page, kLayout.title, "NEW GUN", UiLook::kHeader);
        BuildGunStage(panel, page);
        panel.gunName = &kLayout.gunName.Build(page);
        BuildProgress(panel, page);

        engine::GameObject* badge = nullptr;
        // AdsButton hands back its icon through the last argument; this screen has no further use
        // for it. The leading spaces in the label make room for that icon.
        QoButton& claim = ProgressionLayout::AdsButton(page, kLayout.claim, "   CLAIM", badge);
        QoButton& refuse = ProgressionLayout::PopButton(page, kLayout.refuse, "NO, THANKS", ProgressionLayout::kMuted);
        ProgressionLayout::SetLabelSize(refuse, kLayout.refuseLabelSize);
        panel.claimButton = &claim;
        panel.refuseButton = &refuse;

        // Made last, so the confetti draws over the gun and the buttons.
        for (const UiSpot& spot : kLayout.confetti) {
            ConfettiFx& fx = ConfettiFx::Create(page, spot.name);
            spot.Apply(fx.gameObject());
            panel.fxs.emplace_back(&fx);
        }

        panel.panelAnimator = frame.anim;
        // The listeners are added while the panel is built, not in Init, so showing the same panel
        // again doesn't add them twice.
        frame.anim->animInCompletedEvent.AddListener(&panel, &UnlockGunScreen::OnAnimInCompleted);
        claim.onClick.AddListener(&panel, &UnlockGunScreen::Claim);
        refuse.onClick.AddListener(&panel, &UnlockGunScreen::Close);
        return *frame.root;
    });
}

}  // namespace game
