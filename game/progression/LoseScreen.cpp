#include "game/progression/LoseScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/ProgressionLayout.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// The level as analytics names it: "7", or "7_Bonus" for the bonus level after it.
std::string LevelParam() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return "0";
    return std::to_string(gm->data.user.level) + (gm->isBonusLevel ? "_Bonus" : "");
}

}  // namespace

LoseScreen* LoseScreen::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<LoseScreen*>(gui->NewPanel(UiPanelType::LoseScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void LoseScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void LoseScreen::Init() {
    engine::DOKill(*this);
    _isClaimed = false;
    GameManager* gm = GameManager::Instance();
    if (engine::Text* outcome = outcomeText.get())
        outcome->set_text(gm && gm->currentGameMode == GameMode::Hide ? kHideOutcome : kHuntOutcome);
    if (LevelProgress* progress = levelProgress.get()) {
        progress->Init(gm ? gm->data.user.level : 1);
        // The lost level still counts.
        if (engine::Text* text = progressDescription.get())
            text->set_text(ProgressionLayout::Format(kMoreWinsText, std::to_string(progress->NextMapRequired())));
    }
    if (QoButton* button = retryButton.get()) {
        button->Hide(true);
        const engine::Ref<QoButton> ref(button);
        engine()
            .tweens()
            .DelayedCall(
                kRetryButtonDelay,
                [ref] {
                    if (QoButton* b = ref.get()) b->Show(false);
                },
                true)
            .SetTarget(*this);
    }
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd(kLosePlacement, false);
    AnalyticManager::LogEvent("LevelLose", "level", LevelParam());
}

void LoseScreen::Retry() {
    if (GameManager* gm = GameManager::Instance()) gm->LoadLevel();
    if (Instance.get() == this) Close();
}

void LoseScreen::Skip() {
    if (_isClaimed) return;
    AdManager* ads = AdManager::Instance();
    if (!ads) return;
    auto skip = [] {
        AnalyticManager::LogEvent("LevelPass", "level", LevelParam());
        // Also after a lost bonus level the number moves on.
        if (GameManager* gm = GameManager::Instance()) gm->NextLevel(false);
    };
    if (ads->ShowRewardedAds(kSkipPlacement, skip) || !GameManager::EnableAds()) _isClaimed = true;
}

Prefab LoseScreen::Layout() {
    return Prefab("LoseScreen", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = ProgressionLayout::Screen(e, "LoseScreen", ProgressionLayout::kDim);
        engine::Transform& page = frame.content->transform();
        LoseScreen& panel = frame.root->AddComponent<LoseScreen>();
        panel.openSound = TypeSound::Lose;

        engine::Text& title = ProgressionLayout::Ribbon(page, "TitleRibbon", "LEVEL FAILED",
                                                        ProgressionLayout::kLoseRed, {820.0f, 170.0f});
        ProgressionLayout::Place(*title.transform().parent()->gameObject().GetComponent<engine::RectTransform>(),
                                 {0.0f, 700.0f});

        LevelProgress& progress = LevelProgress::Create(page, "LevelProgress");
        ProgressionLayout::Place(progress.gameObject(), {0.0f, 440.0f});
        panel.levelProgress = &progress;
        engine::Text& description = UiLook::Label(page, "ProgressDescription", "", 42, UiLook::kTextLight);
        description.rectTransform()->set_sizeDelta({1000.0f, 70.0f});
        ProgressionLayout::Place(*description.rectTransform(), {0.0f, 300.0f});
        panel.progressDescription = &description;

        // A hider that got away.
        engine::Image& disc = engine::UIBuilder::CreateImage(page, "Badge", sprites.Circle(256),
                                                             {1.0f, 1.0f, 1.0f, 0.12f});
        disc.set_raycastTarget(false);
        disc.rectTransform()->set_sizeDelta({420.0f, 420.0f});
        ProgressionLayout::Place(*disc.rectTransform(), {0.0f, -20.0f});
        engine::Image& person = engine::UIBuilder::CreateImage(
            disc.transform(), "Hider", sprites.IconSprite(engine::SpriteFactory::Icon::Person, 256),
            {0.98f, 0.62f, 0.5f});
        person.set_raycastTarget(false);
        person.rectTransform()->set_sizeDelta({280.0f, 280.0f});
        engine::Text& escaped = UiLook::Label(page, "Escaped", kHuntOutcome, UiLook::kBodySize,
                                              {1.0f, 1.0f, 1.0f, 0.8f});
        panel.outcomeText = &escaped;
        escaped.rectTransform()->set_sizeDelta({900.0f, 80.0f});
        ProgressionLayout::Place(*escaped.rectTransform(), {0.0f, -280.0f});

        engine::GameObject* badge = nullptr;
        QoButton& skip = ProgressionLayout::AdsButton(page, "SkipButton", "   SKIP LEVEL", {640.0f, 170.0f}, badge);
        ProgressionLayout::Place(skip.gameObject(), {0.0f, -470.0f});
        panel.skipButton = &skip;
        QoButton& retry = ProgressionLayout::PopButton(page, "RetryButton", "RETRY", {520.0f, 150.0f},
                                                       UiLook::kScreenBar);
        ProgressionLayout::Place(retry.gameObject(), {0.0f, -680.0f});
        panel.retryButton = &retry;

        panel.panelAnimator = frame.anim;
        retry.onClick.AddListener(&panel, &LoseScreen::Retry);
        skip.onClick.AddListener(&panel, &LoseScreen::Skip);
        return *frame.root;
    });
}

}  // namespace game
