/*
 * Shows the hunt of a hide level: a name marker pinned over the player's hider, a searching notice
 * with running dots, and a win banner with confetti. Layout builds the panel and stores its parts
 * in the panel's refs; Show opens it through GUIManager and runs Init, which puts the parts in
 * their starting state. From there LateUpdate moves the marker and steps the dots, the hub's
 * OnLastShotStart event hides the notice, and WinNotif brings up the banner.
 */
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
#include "game/core/EventGlobalManager.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/TuningCache.h"
#include "game/hunt/Character.h"
#include "game/popups/PopupSetting.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the screen's layout, portrait 1080 x 1920, from the screen centre ---

constexpr engine::Vector2 kNameBoxSize{360.0f, 100.0f};
constexpr float kArrowSize = 64.0f;
constexpr engine::Vector2 kSearchingSize{680.0f, 130.0f};
constexpr engine::Color kHudBox{0.06f, 0.08f, 0.16f, 0.72f};
constexpr engine::Color kNameBox{1.0f, 1.0f, 1.0f, 0.92f};
constexpr engine::Color kNameText{0.12f, 0.18f, 0.36f, 1.0f};

// Every element of the screen where it sits, in drawing order.
struct HidePlayLayout {
    // The name over the hider: a tag with an arrow under it, whose tip (the
    // indicator's pivot) is the point followed.
    UiSpot indicator{"PlayerIndicator", UiSpot::kCentre, {}, {380.0f, 170.0f}};
    engine::Vector2 indicatorPivot{0.5f, 0.0f};
    // The offsets here and on the arrow are half of each part's height, so the box hangs from the
    // top edge and the arrow stands on the bottom one: 100 + 64 fill 164 of the indicator's 170
    // units.
    UiBox nameBox{{"NameBox", UiSpot::kTop, {0.0f, -kNameBoxSize.y * 0.5f}, kNameBoxSize}, kNameBox, 44};
    UiLabel playerName{{"PlayerName"}, "You", 58, kNameText};
    UiSpot arrow{"Arrow", UiSpot::kBottom, {0.0f, kArrowSize * 0.5f}, {kArrowSize, kArrowSize}};

    UiBox searching{{"SearchingText", UiSpot::kCentre, {0.0f, 700.0f}, kSearchingSize}, kHudBox, 56};
    UiSpot searchingIcon{"Icon", UiSpot::kLeft, {80.0f, 0.0f}, {86.0f, 86.0f}};
    // The width is 680 - 160 = 520 and the shift 40 to the right, which leaves the left end of the
    // notice to the icon.
    UiLabel searchingLabel{{"Label", UiSpot::kCentre, {40.0f, 0.0f}, {kSearchingSize.x - 160.0f, kSearchingSize.y}},
                           HidePlayScreen::kSearchingText,
                           62};

    UiSpot winBanner{"WinText", UiSpot::kCentre, {0.0f, 420.0f}, {820.0f, 210.0f}};
    const char* winText = "YOU SURVIVED!";
    UiSpot confetti{"Confetti", UiSpot::kCentre, {0.0f, 560.0f}};
};
constexpr HidePlayLayout kLayout{};

constexpr int kMaxDots = 3;

// Empty when there is no game manager or no name has been set; DisplayName turns that into "You".
std::string PlayerName() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return {};
    const std::optional<std::string>& name = gm->data.user.name;
    return name ? *name : std::string();
}

engine::SpriteFactory& Sprites(engine::Engine& e) { return e.Subsystem<engine::UISystem>().sprites(); }

void BuildPlayerIndicator(HidePlayScreen& panel, engine::Transform& page) {
    engine::RectTransform& indicator = engine::UIBuilder::CreateRect(page, kLayout.indicator.name);
    kLayout.indicator.Apply(indicator);
    indicator.set_pivot(kLayout.indicatorPivot);
    engine::Image& tag = kLayout.nameBox.Build(indicator.transform());
    panel.playerNameTxt = &kLayout.playerName.BuildFilling(tag.transform());
    UiLook::Picture(indicator.transform(), kLayout.arrow,
                    Sprites(page.engine()).IconSprite(engine::SpriteFactory::Icon::Arrow, 128), kNameBox);
    panel.playerIndicator = &indicator;
}

// Returns the label, whose dots the screen animates.
engine::Text& BuildSearching(HidePlayScreen& panel, engine::Transform& page) {
    engine::Image& searching = kLayout.searching.Build(page);
    UiLook::Picture(searching.transform(), kLayout.searchingIcon,
                    Sprites(page.engine()).IconSprite(engine::SpriteFactory::Icon::Crosshair, 128), UiLook::kAccent);
    engine::Text& words = kLayout.searchingLabel.Build(searching.transform());
    // Left-aligned so the word stays still while dots are added; centred text would shift with
    // each dot.
    words.set_alignment(engine::TextAnchor::MiddleLeft);
    panel.searchingText = &searching.gameObject();
    return words;
}

}  // namespace

// Returns null without a GUIManager or when the panel is not a HidePlayScreen. In the second case
// Instance is already overwritten with null, so it never keeps pointing at an earlier screen.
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

void HidePlayScreen::OnBackKey() { PopupSetting::Show(); }

void HidePlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

// The match is exact: "" and "Player" give "You", while "player" is shown as typed.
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
    // Needed even with no dots, to wipe those left on the label by an earlier run.
    ShowDots();
    if (engine::Transform* banner = winText.get()) {
        // A pop still running would go on scaling the banner after it is hidden.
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
    // Unscaled time keeps the dots going when the game's time is slowed or stopped.
    _dotClock += engine().time().unscaledDeltaTime();
    // A loop, so a long frame catches up and the remainder is kept: 1.0 s makes two steps of 0.4
    // and leaves 0.2 on the clock.
    while (_dotClock >= kDotSeconds) {
        _dotClock -= kDotSeconds;
        // Four states in turn: 0, 1, 2, 3 dots, then back to 0.
        _dots = (_dots + 1) % (kMaxDots + 1);
        ShowDots();
    }
}

void HidePlayScreen::ShowDots() {
    if (engine::Text* label = _searchingLabel.get())
        label->set_text(std::string(kSearchingText) + std::string(static_cast<std::size_t>(_dots), '.'));
}

// Does nothing while the hider, the marker or the camera is missing; the marker then stays as it
// was.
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
    // A hider without a chest bone is followed by its root position instead.
    const engine::Vector3 base = chest ? chest->position() : body.position();
    // The lift grows with the hider: at scale 1 the marker floats 2 units above the chest, at
    // scale 1.5 it floats 3.
    const engine::Vector3 above = base + engine::Vector3::up() * (kIndicatorLift * body.localScale().x);
    const engine::Vector3 screen = cam->WorldToScreenPoint(above);
    // Behind the camera the projection comes out mirrored: no marker then.
    const bool inFront = screen.z > 0.0f;
    if (marker->gameObject().activeSelf() != inFront) marker->gameObject().SetActive(inFront);
    if (!inFront) return;
    engine::Transform& t = marker->transform();
    // The projected x and y are used directly as the position, so the canvas must measure in
    // screen pixels. The projection's z is a distance from the camera, so the marker keeps its
    // own.
    t.set_position({screen.x, screen.y, t.position().z});
}

void HidePlayScreen::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (EventGlobalManager* hub = Evm()) hub->OnLastShotStart.AddListener(this, &HidePlayScreen::OnLastShotStart);
}

// Takes off the same object and method that RegisterEvent added; the two must be changed together.
void HidePlayScreen::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    if (EventGlobalManager* hub = EventGlobalManager::Existing())
        hub->OnLastShotStart.RemoveListener(this, &HidePlayScreen::OnLastShotStart);
}

void HidePlayScreen::OnLastShotStart() {
    // This stops the dots too, since LateUpdate returns early once the notice is inactive.
    if (engine::GameObject* searching = searchingText.get()) searching->SetActive(false);
}

void HidePlayScreen::WinNotif() {
    // Hidden here as well, so the banner does not depend on OnLastShotStart having come first.
    if (engine::GameObject* searching = searchingText.get()) searching->SetActive(false);
    if (engine::Transform* banner = winText.get()) {
        // Ends an earlier pop, so that two tweens never drive the same scale.
        engine::DOKill(*banner);
        banner->gameObject().SetActive(true);
        // The tween starts from the current scale, so it has to be zero for the banner to grow
        // from nothing.
        banner->set_localScale(engine::Vector3::zero());
        // OutBack overshoots full size and settles back to 1; SetUpdate(true) runs the pop on
        // unscaled time.
        engine::DOScale(*banner, 1.0f, kWinPopTime).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    if (ConfettiFx* fx = confettiFx.get()) fx->Play();
}

Prefab HidePlayScreen::Layout() {
    // The config is looked up only when the prefab is instantiated, because the cache needs the
    // engine.
    return Prefab("HidePlayScreen", [](engine::Engine& e) -> engine::GameObject& {
        return *Layout(TuningCache<HideScreensConfig>::Get(e)).Instantiate(e);
    });
}

Prefab HidePlayScreen::Layout(const HideScreensConfig& config) {
    // The config is captured by value: the builder runs later, when the caller's reference may no
    // longer be valid.
    return Prefab("HidePlayScreen", [config](engine::Engine& e) -> engine::GameObject& {
        // A clear background leaves the scene visible behind the screen.
        PanelFrame frame = ProgressionLayout::Screen(e, "HidePlayScreen", engine::Color::clear());
        engine::Transform& page = frame.content->transform();
        HidePlayScreen& panel = frame.root->AddComponent<HidePlayScreen>();
        panel.openSound = TypeSound::None;
        panel.closeSound = TypeSound::None;

        BuildPlayerIndicator(panel, page);
        panel._searchingLabel = &BuildSearching(panel, page);

        engine::Text& banner =
            ProgressionLayout::Ribbon(page, kLayout.winBanner, kLayout.winText, ProgressionLayout::kGold);
        // Ribbon returns the text, but the ref must hold its parent, so that hiding and scaling
        // act on the band and the words together.
        engine::Transform& band = *banner.transform().parent();
        band.gameObject().SetActive(false);
        panel.winText = &band;

        ConfettiFx& confetti = ConfettiFx::Create(page, kLayout.confetti.name, config.confettiPieces);
        kLayout.confetti.Apply(confetti.gameObject());
        panel.confettiFx = &confetti;

        panel.panelAnimator = frame.anim;
        return *frame.root;
    });
}

}  // namespace game
