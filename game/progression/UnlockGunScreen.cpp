#include "game/progression/UnlockGunScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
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
#include "game/core/EnumNames.h"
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
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr const char* kPivotPath = "GunPivot";
constexpr float kGunSize = 620.0f;
constexpr engine::Color kCover{0.1f, 0.12f, 0.2f, 0.94f};

// Still while locked; once unlocked the gun rocks and bobs.
std::shared_ptr<const engine::AnimatorController> PreviewController() {
    auto locked = std::make_shared<engine::AnimationClip>("Locked", 0.0f, false);
    locked->SetEulerKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}}});
    locked->SetPositionKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}}});
    auto unlocked = std::make_shared<engine::AnimationClip>("Unlocked", 1.6f, true);
    unlocked->SetEulerKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}},
                                        {0.4f, {0.0f, 0.0f, 6.0f}},
                                        {0.8f, {0.0f, 0.0f, 0.0f}},
                                        {1.2f, {0.0f, 0.0f, -6.0f}},
                                        {1.6f, {0.0f, 0.0f, 0.0f}}});
    unlocked->SetPositionKeys(kPivotPath, {{0.0f, {0.0f, 0.0f, 0.0f}},
                                           {0.8f, {0.0f, 18.0f, 0.0f}},
                                           {1.6f, {0.0f, 0.0f, 0.0f}}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(UnlockGunScreen::kUnlockedParam, engine::AnimatorController::ParameterType::Bool);
    controller->AddState("Locked", std::move(locked));
    controller->AddState("Unlocked", std::move(unlocked));
    using Mode = engine::AnimatorController::ConditionMode;
    controller->AddTransition("Locked", "Unlocked", {{UnlockGunScreen::kUnlockedParam, Mode::If}}, 0.15f);
    controller->AddTransition("Unlocked", "Locked", {{UnlockGunScreen::kUnlockedParam, Mode::IfNot}}, 0.0f);
    return controller;
}

}  // namespace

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
    engine::DOKill(*this);
    _onClose = std::move(onClose);
    _gunSkinConfig = config;
    _isOpen = true;
    if (engine::Image* preview = gunPreview.get()) preview->set_color(PreviewArt::GunColor(config.id));
    if (engine::Text* name = gunName.get()) name->set_text(PreviewArt::GunTitle(config.id));

    const GameManager* gm = GameManager::Instance();
    int remaining = config.lvRequire;
    if (gm) {
        const auto& required = gm->data.user.gunSkinLvRequireMap;
        if (auto it = required.find(config.id); it != required.end()) remaining = it->second;
    }
    _currentProgress = config.lvRequire - remaining;
    if (engine::Text* text = progress.get()) text->gameObject().SetActive(true);
    if (engine::GameObject* pill = progressPill.get()) pill->SetActive(true);
    SetFill(static_cast<float>(_currentProgress) / static_cast<float>(std::max(1, config.lvRequire)));
    if (QoButton* button = claimButton.get()) button->Hide(true);
    if (QoButton* button = refuseButton.get()) button->Hide(true);
    if (engine::Animator* animator = gunPreviewAnimator.get()) animator->SetBool(kUnlockedParam, false);

    // Without an entry animation nothing reports its end: start at once.
    const PanelAnim* anim = panelAnimator.get();
    if (!anim || anim->animIn == PanelAnim::AnimInType::None) OnAnimInCompleted();
}

void UnlockGunScreen::SetFill(float v) {
    _unlockProgress = v;
    if (engine::Image* cover = fill.get()) cover->set_fillAmount(1.0f - v);
    if (engine::Text* text = progress.get()) {
        const int percent = static_cast<int>(engine::Mathf::Round(v * 100.0f));
        text->set_text(ProgressionLayout::Format(kPercentText, std::to_string(percent)));
    }
}

void UnlockGunScreen::OnAnimInCompleted() {
    if (!_isOpen) return;
    const int required = std::max(1, _gunSkinConfig.lvRequire);
    const bool unlocked = _currentProgress + 1 == _gunSkinConfig.lvRequire;
    const float target = static_cast<float>(_currentProgress + 1) / static_cast<float>(required);
    const engine::Ref<UnlockGunScreen> self(this);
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
    if (engine::Animator* animator = gunPreviewAnimator.get()) animator->SetBool(kUnlockedParam, true);
}

void UnlockGunScreen::Claim() {
    if (!_isOpen) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    const engine::Ref<UnlockGunScreen> self(this);
    const GunSkin id = _gunSkinConfig.id;
    ads->ShowRewardedAds(kClaimPlacement, [self, id] {
        if (GameManager* gm = GameManager::Instance()) {
            gm->data.user.gunSkinUnlockedMap[id] = true;
            gm->data.user.SetCurrentGunSkin(id);
        }
        AnalyticManager::LogEvent("UnlockGun", "id", EnumName(id));
        if (UnlockGunScreen* s = self.get()) s->Close();
    });
}

void UnlockGunScreen::Close() {
    // Refuse, the reward and the automatic close may all come for one showing.
    if (!_isOpen) return;
    _isOpen = false;
    UIPanel::Close();
    if (GameManager* gm = GameManager::Instance()) {
        UserData& user = gm->data.user;
        int& remaining = user.gunSkinLvRequireMap[_gunSkinConfig.id];
        const int before = remaining;
        remaining -= 1;
        if (before <= 1) {
            user.gunSkinAvailableMap[_gunSkinConfig.id] = true;
            user.GetNextUnlockGunSkin();
        }
    }
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

Prefab UnlockGunScreen::Layout() {
    return Prefab("UnlockGunScreen", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = ProgressionLayout::Screen(e, "UnlockGunScreen", ProgressionLayout::kDim);
        engine::Transform& page = frame.content->transform();
        UnlockGunScreen& panel = frame.root->AddComponent<UnlockGunScreen>();

        engine::Text& title = ProgressionLayout::Ribbon(page, "TitleRibbon", "NEW GUN", UiLook::kHeader,
                                                        {700.0f, 170.0f});
        ProgressionLayout::Place(*title.transform().parent()->gameObject().GetComponent<engine::RectTransform>(),
                                 {0.0f, 700.0f});

        engine::RectTransform& stage = engine::UIBuilder::CreateRect(page, "GunStage");
        stage.set_sizeDelta({kGunSize, kGunSize});
        ProgressionLayout::Place(stage, {0.0f, 120.0f});
        engine::RectTransform& pivot = engine::UIBuilder::CreateRect(stage.transform(), kPivotPath);
        pivot.set_sizeDelta({kGunSize, kGunSize});
        engine::Image& halo = engine::UIBuilder::CreateImage(pivot.transform(), "Halo", sprites.Circle(256),
                                                             {1.0f, 0.78f, 0.3f, 0.14f});
        halo.set_raycastTarget(false);
        halo.rectTransform()->set_sizeDelta({kGunSize + 40.0f, kGunSize + 40.0f});
        engine::Image& ring = engine::UIBuilder::CreateImage(pivot.transform(), "HaloRing", sprites.Ring(256, 0.04f),
                                                             {1.0f, 0.84f, 0.3f, 0.5f});
        ring.set_raycastTarget(false);
        ring.rectTransform()->set_sizeDelta({kGunSize + 40.0f, kGunSize + 40.0f});
        const std::shared_ptr<const engine::Sprite> silhouette = PreviewArt::GunSprite(e);
        engine::Image& shadow = engine::UIBuilder::CreateImage(pivot.transform(), "GunShadow", silhouette,
                                                               {0.0f, 0.0f, 0.0f, 0.35f});
        shadow.set_raycastTarget(false);
        shadow.rectTransform()->set_sizeDelta({kGunSize, kGunSize});
        shadow.rectTransform()->set_anchoredPosition({10.0f, -12.0f});
        engine::Image& gun = engine::UIBuilder::CreateImage(pivot.transform(), "GunPreview", silhouette,
                                                            UiLook::kTextLight);
        gun.set_raycastTarget(false);
        gun.rectTransform()->set_sizeDelta({kGunSize, kGunSize});
        engine::Image& cover = engine::UIBuilder::CreateImage(pivot.transform(), "Fill", silhouette, kCover);
        cover.set_type(engine::Image::Type::Filled);
        cover.set_fillMethod(engine::Image::FillMethod::Horizontal);
        cover.set_fillOrigin(engine::Image::Right);
        cover.set_raycastTarget(false);
        cover.rectTransform()->set_sizeDelta({kGunSize, kGunSize});
        engine::Animator& animator = stage.gameObject().AddComponent<engine::Animator>();
        animator.set_controller(PreviewController());
        panel.gunPreview = &gun;
        panel.fill = &cover;
        panel.gunPreviewAnimator = &animator;

        engine::Text& name = UiLook::Label(page, "GunName", "", UiLook::kTitleSize, UiLook::kAccent);
        name.rectTransform()->set_sizeDelta({900.0f, 110.0f});
        ProgressionLayout::Place(*name.rectTransform(), {0.0f, 510.0f});
        panel.gunName = &name;

        engine::Image& pill = UiLook::RoundedBox(page, "ProgressPill", {300.0f, 120.0f}, UiLook::kTrack, 60);
        pill.set_raycastTarget(false);
        ProgressionLayout::Place(*pill.rectTransform(), {0.0f, -300.0f});
        engine::Text& percent = UiLook::Label(pill.transform(), "Progress", "0%", 84, UiLook::kTextLight);
        engine::UIBuilder::Stretch(*percent.rectTransform());
        panel.progress = &percent;
        panel.progressPill = &pill.gameObject();

        engine::GameObject* badge = nullptr;
        QoButton& claim = ProgressionLayout::AdsButton(page, "ClaimButton", "   CLAIM", {600.0f, 170.0f}, badge);
        ProgressionLayout::Place(claim.gameObject(), {0.0f, -520.0f});
        QoButton& refuse = ProgressionLayout::PopButton(page, "RefuseButton", "NO, THANKS", {420.0f, 110.0f},
                                                        ProgressionLayout::kMuted);
        ProgressionLayout::SetLabelSize(refuse, 44);
        ProgressionLayout::Place(refuse.gameObject(), {0.0f, -720.0f});
        panel.claimButton = &claim;
        panel.refuseButton = &refuse;

        for (int side = -1; side <= 1; side += 2) {
            ConfettiFx& fx = ConfettiFx::Create(page, side < 0 ? "ConfettiLeft" : "ConfettiRight");
            ProgressionLayout::Place(*fx.gameObject().GetComponent<engine::RectTransform>(),
                                     {static_cast<float>(side) * 300.0f, 300.0f});
            panel.fxs.emplace_back(&fx);
        }

        panel.panelAnimator = frame.anim;
        frame.anim->animInCompletedEvent.AddListener(&panel, &UnlockGunScreen::OnAnimInCompleted);
        claim.onClick.AddListener(&panel, &UnlockGunScreen::Claim);
        refuse.onClick.AddListener(&panel, &UnlockGunScreen::Close);
        return *frame.root;
    });
}

}  // namespace game
