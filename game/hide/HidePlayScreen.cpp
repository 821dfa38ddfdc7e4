#include "game/hide/HidePlayScreen.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/hunt/Character.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// --- the screen's layout, portrait 1080 x 1920, from the screen centre ---
constexpr float kSearchingY = 700.0f;
constexpr engine::Vector2 kSearchingSize{680.0f, 130.0f};
constexpr float kWinY = 420.0f;
constexpr engine::Vector2 kWinSize{820.0f, 210.0f};
constexpr float kConfettiY = 560.0f;
constexpr engine::Vector2 kIndicatorSize{380.0f, 170.0f};
constexpr engine::Vector2 kNameBoxSize{360.0f, 100.0f};
constexpr float kArrowSize = 64.0f;
constexpr engine::Color kHudBox{0.06f, 0.08f, 0.16f, 0.72f};
constexpr engine::Color kNameBox{1.0f, 1.0f, 1.0f, 0.92f};
constexpr engine::Color kNameText{0.12f, 0.18f, 0.36f, 1.0f};
constexpr const char* kWinBanner = "YOU SURVIVED!";
constexpr int kMaxDots = 3;

std::string PlayerName() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return {};
    const std::optional<std::string>& name = gm->data.user.name;
    return name ? *name : std::string();
}

}  // namespace

HidePlayScreen* HidePlayScreen::Show(Character& player) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<HidePlayScreen*>(gui->NewPanel(UiPanelType::HidePlayScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(player);
    return panel;
}

void HidePlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

std::string HidePlayScreen::DisplayName(const std::string& name) {
    return name.empty() || name == "Player" ? std::string("You") : name;
}

void HidePlayScreen::Init(Character& player) {
    _player = &player;
    _mainCam = engine::Camera::main(engine());
    if (engine::Text* text = playerNameTxt.get()) text->set_text(DisplayName(PlayerName()));
    if (engine::GameObject* searching = searchingText.get()) searching->SetActive(true);
    _dots = 0;
    _dotClock = 0.0f;
    ShowDots();
    if (engine::Transform* banner = winText.get()) {
        engine::DOKill(*banner);
        banner->gameObject().SetActive(false);
    }
    if (ConfettiFx* fx = confettiFx.get()) fx->Stop();
    // In place from the first frame on.
    FollowPlayer();
}

void HidePlayScreen::LateUpdate() {
    FollowPlayer();
    const engine::GameObject* searching = searchingText.get();
    if (!searching || !searching->activeSelf()) return;
    _dotClock += engine().time().unscaledDeltaTime();
    while (_dotClock >= kDotSeconds) {
        _dotClock -= kDotSeconds;
        _dots = (_dots + 1) % (kMaxDots + 1);
        ShowDots();
    }
}

void HidePlayScreen::ShowDots() {
    if (engine::Text* label = _searchingLabel.get())
        label->set_text(std::string(kSearchingText) + std::string(static_cast<std::size_t>(_dots), '.'));
}

void HidePlayScreen::FollowPlayer() {
    Character* player = _player.get();
    engine::RectTransform* marker = playerIndicator.get();
    if (!player || !marker) return;
    // The scene's camera may come after the screen.
    if (!_mainCam) _mainCam = engine::Camera::main(engine());
    const engine::Camera* cam = _mainCam.get();
    if (!cam) return;
    const engine::Transform* chest = player->Chest();
    const engine::Transform& body = player->transform();
    const engine::Vector3 base = chest ? chest->position() : body.position();
    const engine::Vector3 above = base + engine::Vector3::up() * (kIndicatorLift * body.localScale().x);
    const engine::Vector3 screen = cam->WorldToScreenPoint(above);
    // Behind the camera the projection comes out mirrored: no marker then.
    const bool inFront = screen.z > 0.0f;
    if (marker->gameObject().activeSelf() != inFront) marker->gameObject().SetActive(inFront);
    if (!inFront) return;
    engine::Transform& t = marker->transform();
    t.set_position({screen.x, screen.y, t.position().z});
}

void HidePlayScreen::WinNotif() {
    if (engine::GameObject* searching = searchingText.get()) searching->SetActive(false);
    if (engine::Transform* banner = winText.get()) {
        engine::DOKill(*banner);
        banner->gameObject().SetActive(true);
        banner->set_localScale(engine::Vector3::zero());
        engine::DOScale(*banner, 1.0f, kWinPopTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (ConfettiFx* fx = confettiFx.get()) fx->Play();
}

Prefab HidePlayScreen::Layout() {
    return Prefab("HidePlayScreen", [](engine::Engine& e) -> engine::GameObject& {
        const GameEnvironment* env = e.FindSubsystem<GameEnvironment>();
        return *Layout(HideScreensConfig::LoadOrDefault(env ? env->contentDir : std::filesystem::path()))
                    .Instantiate(e);
    });
}

Prefab HidePlayScreen::Layout(const HideScreensConfig& config) {
    return Prefab("HidePlayScreen", [config](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = ProgressionLayout::Screen(e, "HidePlayScreen", engine::Color::clear());
        engine::Transform& page = frame.content->transform();
        HidePlayScreen& panel = frame.root->AddComponent<HidePlayScreen>();
        panel.openSound = TypeSound::None;
        panel.closeSound = TypeSound::None;

        // The name over the hider: a tag with an arrow under it, whose tip is the point followed.
        engine::RectTransform& indicator = engine::UIBuilder::CreateRect(page, "PlayerIndicator");
        indicator.set_sizeDelta(kIndicatorSize);
        indicator.set_pivot({0.5f, 0.0f});
        engine::Image& tag = UiLook::RoundedBox(indicator.transform(), "NameBox", kNameBoxSize, kNameBox, 44);
        tag.set_raycastTarget(false);
        engine::RectTransform& tagRect = *tag.rectTransform();
        tagRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        tagRect.set_anchoredPosition({0.0f, -kNameBoxSize.y * 0.5f});
        engine::Text& name = UiLook::Label(tag.transform(), "PlayerName", "You", 58, kNameText);
        engine::UIBuilder::Stretch(*name.rectTransform());
        engine::Image& arrow = engine::UIBuilder::CreateImage(
            indicator.transform(), "Arrow", sprites.IconSprite(engine::SpriteFactory::Icon::Arrow, 128), kNameBox);
        arrow.set_raycastTarget(false);
        engine::RectTransform& arrowRect = *arrow.rectTransform();
        arrowRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        arrowRect.set_sizeDelta({kArrowSize, kArrowSize});
        arrowRect.set_anchoredPosition({0.0f, kArrowSize * 0.5f});
        panel.playerIndicator = &indicator;
        panel.playerNameTxt = &name;

        engine::Image& searching = UiLook::RoundedBox(page, "SearchingText", kSearchingSize, kHudBox, 56);
        searching.set_raycastTarget(false);
        ProgressionLayout::Place(*searching.rectTransform(), {0.0f, kSearchingY});
        engine::Image& eye = engine::UIBuilder::CreateImage(
            searching.transform(), "Icon", sprites.IconSprite(engine::SpriteFactory::Icon::Crosshair, 128),
            UiLook::kAccent);
        eye.set_raycastTarget(false);
        engine::RectTransform& eyeRect = *eye.rectTransform();
        eyeRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        eyeRect.set_sizeDelta({86.0f, 86.0f});
        eyeRect.set_anchoredPosition({80.0f, 0.0f});
        engine::Text& words = UiLook::Label(searching.transform(), "Label", kSearchingText, 62, UiLook::kTextLight);
        words.rectTransform()->set_sizeDelta({kSearchingSize.x - 160.0f, kSearchingSize.y});
        words.rectTransform()->set_anchoredPosition({40.0f, 0.0f});
        words.set_alignment(engine::TextAnchor::MiddleLeft);
        panel.searchingText = &searching.gameObject();
        panel._searchingLabel = &words;

        engine::Text& banner =
            ProgressionLayout::Ribbon(page, "WinText", kWinBanner, ProgressionLayout::kGold, kWinSize);
        engine::Transform& band = *banner.transform().parent();
        ProgressionLayout::Place(band.gameObject(), {0.0f, kWinY});
        band.gameObject().SetActive(false);
        panel.winText = &band;

        ConfettiFx& confetti = ConfettiFx::Create(page, "Confetti", config.confettiPieces);
        ProgressionLayout::Place(confetti.gameObject(), {0.0f, kConfettiY});
        panel.confettiFx = &confetti;

        panel.panelAnimator = frame.anim;
        return *frame.root;
    });
}

}  // namespace game
