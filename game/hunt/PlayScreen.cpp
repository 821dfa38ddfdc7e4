/*
 * Builds and runs the heads-up screen of a hunt or bonus round. Layout assembles the object tree
 * and wires its parts into the panel; Show opens it and Init resets it for the level. After that
 * the touch pad drives StartAiming and StopAiming, which hand the shot to the hunter and count
 * bullets, while kill and head-shot events update the icons and the notice. Update advances
 * _playtime, the one clock behind the water meter, the ad break and the scan hint. Delayed calls
 * carry the panel as their target, so that Init can drop those left from the last level.
 */
#include "game/hunt/PlayScreen.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/hunt/AimTouchPad.h"
#include "game/hunt/ControlTut.h"
#include "game/hunt/HiderKilledNotif.h"
#include "game/hunt/HiderStatus.h"
#include "game/hunt/HuntGameController.h"
#include "game/hunt/Hunter.h"
#include "game/hunt/PopupReload.h"
#include "game/hunt/RehydratePopup.h"
#include "game/hunt/TargetRound.h"
#include "game/popups/PopupSetting.h"
#include "game/rewards/KeyStatus.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticParam.h"
#include "game/services/InterAdsCountdown.h"
#include "game/services/PopupInterAdsNotif.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelAnim.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// The remote interval's built-in default, for a run without the remote manager.
constexpr float kDefaultInterInterval = 30.0f;

// The open countdown before an interstitial, whichever form it has: the
// notice popup, or the ad manager's bare countdown when no popup draws it.
bool CancelInterNotice() {
    // The popup counts as open as soon as its Instance exists, while the bare countdown must also
    // be running. The result tells StartAiming whether it really interrupted something and has to
    // bring the break back later.
    if (PopupInterAdsNotif* notice = PopupInterAdsNotif::Instance.get()) {
        notice->CancelInter();
        return true;
    }
    AdManager* ads = AdManager::Instance();
    InterAdsCountdown* countdown = ads ? ads->interCountdown() : nullptr;
    if (countdown && countdown->running()) {
        countdown->CancelInter();
        return true;
    }
    return false;
}

// --- the screen's layout, portrait 1080 x 1920 ---

constexpr float kAimButtonSize = 300.0f;
constexpr engine::Vector2 kAimButtonAt{-230.0f, 330.0f};  // from the bottom-right corner
constexpr engine::Vector2 kScanButtonAt{230.0f, 330.0f};  // from the bottom-left corner
constexpr float kLensRadius = 500.0f;
// The vignette's outer radius, far past any screen corner.
constexpr float kVignetteOuter = 4000.0f;
// The reticle's thick posts run from here to the rim.
constexpr float kPostStart = 170.0f;
// With the lens at 500 and the posts starting at 170, a post is 330 long and centred at 170 + 165
// = 335, so it spans exactly 170 to 500.
constexpr float kPostLength = kLensRadius - kPostStart;
constexpr float kPostMid = kPostStart + kPostLength * 0.5f;
constexpr engine::Color kScopeDark{0.02f, 0.02f, 0.03f, 1.0f};
constexpr engine::Color kScopeEdge{0.0f, 0.0f, 0.0f, 0.45f};
constexpr engine::Color kReticle{0.05f, 0.05f, 0.05f, 0.95f};
constexpr engine::Color kDot{0.9f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kHeadShot{1.0f, 0.3f, 0.18f};
constexpr engine::Color kWater{0.3f, 0.66f, 0.98f};
constexpr engine::Color kHudBox{0.08f, 0.1f, 0.18f, 0.6f};
// Behind words that must read over a bright sky.
constexpr engine::Color kHudPlate{0.08f, 0.1f, 0.18f, 0.85f};

// Every element of the screen where it sits, in drawing order.
struct PlayScreenLayout {
    UiSpot aimButton{"AimButton", UiSpot::kBottomRight, kAimButtonAt, {kAimButtonSize, kAimButtonSize}};
    // Rim and glyph are children of the aim button, so their centre is the button's; the glyph is
    // 0.6 * 300 = 180 across.
    UiSpot aimRim{"Rim", UiSpot::kCentre, {}, {kAimButtonSize, kAimButtonSize}};
    UiSpot aimGlyph{"Glyph", UiSpot::kCentre, {}, {kAimButtonSize * 0.6f, kAimButtonSize * 0.6f}};

    // The constant is used as the full side here, so the dark reaches 2000 from the centre; a
    // corner of the 1080 x 1920 screen is about 1101 away.
    UiSpot vignette{"Vignette", UiSpot::kCentre, {}, {kVignetteOuter, kVignetteOuter}};
    // 1050 across, so the ring ends 25 beyond the lens rim and covers the seam with the vignette.
    UiSpot softEdge{"SoftEdge", UiSpot::kCentre, {}, {kLensRadius * 2.1f, kLensRadius * 2.1f}};
    UiSpot lineH{"LineH", UiSpot::kCentre, {}, {kLensRadius * 2.0f, 4.0f}};
    UiSpot lineV{"LineV", UiSpot::kCentre, {}, {4.0f, kLensRadius * 2.0f}};
    UiSpot posts[4]{
        {"PostLeft", UiSpot::kCentre, {-kPostMid, 0.0f}, {kPostLength, 16.0f}},
        {"PostRight", UiSpot::kCentre, {kPostMid, 0.0f}, {kPostLength, 16.0f}},
        {"PostBottom", UiSpot::kCentre, {0.0f, -kPostMid}, {16.0f, kPostLength}},
        {"PostTop", UiSpot::kCentre, {0.0f, kPostMid}, {16.0f, kPostLength}},
    };
    UiSpot dot{"Dot", UiSpot::kCentre, {}, {14.0f, 14.0f}};

    UiSpot crosshair{"Crosshair", UiSpot::kCentre, {}, {110.0f, 110.0f}};
    UiSpot hiderRow{"HiderStatusRow", UiSpot::kTop, {0.0f, -140.0f}, {1000.0f, 100.0f}};
    float hiderRowSpacing = 14.0f;
    UiLabel killedNotif{
        {"HiderKilledNotif", UiSpot::kTop, {0.0f, -290.0f}, {900.0f, 150.0f}}, "", 52, UiLook::kTextLight};

    UiBox waterMeter{{"WaterStatus", UiSpot::kTopLeft, {90.0f, -390.0f}, {70.0f, 280.0f}}, kHudBox, 30};
    // Leaves a margin of 13 at the sides and 20 at the top and bottom of the 70 x 280 box.
    UiSpot waterFill{"WaterStatusFill", UiSpot::kCentre, {}, {44.0f, 240.0f}};
    UiSpot waterDrop{"Drop", UiSpot::kTop, {0.0f, 40.0f}, {80.0f, 80.0f}};

    // Placed relative to the aim button, at -230 - 290 = -520 and 330 - 60 = 270 from the corner,
    // so it follows when the button is moved.
    UiBox bulletCounter{
        {"BulletCounter", UiSpot::kBottomRight, {kAimButtonAt.x - 290.0f, kAimButtonAt.y - 60.0f}, {200.0f, 100.0f}},
        kHudBox,
        40};
    UiLabel bulletText{{"BulletText"}, "x0", 64, UiLook::kAccent};

    UiSpot scanButton{"ScanButton", UiSpot::kBottomLeft, kScanButtonAt, {280.0f, 140.0f}};
    UiSpot scanAdsIcon{"AdsIcon", UiSpot::kTopRight, {-10.0f, -10.0f}, {80.0f, 80.0f}};
    // Tied to the scan button: same x, and 170 higher, at y = 500.
    UiSpot scanTutArrow{
        "ScanTutArrow", UiSpot::kBottomLeft, {kScanButtonAt.x, kScanButtonAt.y + 170.0f}, {110.0f, 110.0f}};
    UiLabel scanTutText{{"ScanTutText", UiSpot::kBottom, {0.0f, 720.0f}, {1000.0f, 160.0f}},
                        "Can't find them?\nTap SCAN to reveal the hiders!",
                        46,
                        UiLook::kTextLight};

    UiLabel headShot{
        {"HeadShotNotif", UiSpot::kCentre, {0.0f, 420.0f}, {1000.0f, 200.0f}}, "HEADSHOT!", 120, kHeadShot};
    // On a dark plate of its own, clear of the water meter: yellow on the sky reads at 1.35:1.
    UiBox bonusMapTut{{"BonusMapTut", UiSpot::kTop, {0.0f, -420.0f}, {760.0f, 100.0f}}, kHudPlate, 40};
    UiLabel bonusMapTutText{
        {"Text", UiSpot::kCentre, {}, {720.0f, 90.0f}}, "Shoot the targets to earn money!", 52, UiLook::kAccent};

    UiBox controlTutBox{{"Box", UiSpot::kBottom, {0.0f, 790.0f}, {1000.0f, 200.0f}}, kHudBox, 40};
    UiLabel controlTutText{{"Text"}, ControlTut::kHintText, 40, UiLook::kTextLight};
    // Shares the aim button's x and sits 250 above it, at y = 580, so moving the button moves the
    // hint too.
    UiSpot controlTutArrow{"Arrow", UiSpot::kBottomRight, {kAimButtonAt.x, kAimButtonAt.y + 250.0f}, {110.0f, 110.0f}};

    float fadeInSeconds = 0.25f;
    float fadeOutSeconds = 0.2f;
};
constexpr PlayScreenLayout kLayout{};

engine::SpriteFactory& Sprites(engine::Engine& e) { return e.Subsystem<engine::UISystem>().sprites(); }

// The touchpad covers the screen under everything else; the aim button sits
// on it so its presses reach the pad.
void BuildAimPad(PlayScreen& panel, engine::Transform& parent) {
    engine::Engine& e = parent.engine();
    engine::Image& padArea = engine::UIBuilder::CreateImage(parent, "TouchPad", nullptr, engine::Color::clear());
    engine::UIBuilder::Stretch(*padArea.rectTransform());
    AimTouchPad& pad = padArea.gameObject().AddComponent<AimTouchPad>();
    engine::Image& aimButton = engine::UIBuilder::CreateImage(padArea.transform(), kLayout.aimButton.name,
                                                              Sprites(e).Circle(256), UiLook::kClose);
    kLayout.aimButton.Apply(*aimButton.rectTransform());
    UiLook::Picture(aimButton.transform(), kLayout.aimRim, Sprites(e).Ring(256, 0.06f), UiLook::kTextLight);
    UiLook::Picture(aimButton.transform(), kLayout.aimGlyph,
                    Sprites(e).IconSprite(engine::SpriteFactory::Icon::Crosshair));
    pad.aimButton = &aimButton.gameObject();
    // The handlers stay with the pad, so they hold a Ref and test it on each call instead of
    // keeping the bare panel reference.
    const engine::Ref<PlayScreen> self(panel);
    pad.onAimButtonPointerDown = [self] {
        if (PlayScreen* screen = self.get()) screen->StartAiming();
    };
    pad.onAimButtonPointerUp = [self] {
        if (PlayScreen* screen = self.get()) screen->StopAiming();
    };
    panel.touchpad = &pad;
}

// The scope: everything outside the lens dark, a soft inner edge, and a
// duplex reticle (thin cross lines, thick posts towards the rim).
engine::GameObject& BuildScopeOverlay(engine::Transform& parent) {
    engine::Engine& e = parent.engine();
    engine::RectTransform& scope = engine::UIBuilder::CreateRect(parent, "AimUI");
    engine::UIBuilder::Stretch(scope);
    engine::Transform& t = scope.transform();
    // The ring's thickness is a share of the picture's width: 0.5 - 500 / 4000 = 0.375, or 1500 of
    // 4000 units. From the outer radius of 2000 that leaves a hole of radius 500, the lens.
    // Changing either constant keeps the hole right, as long as the vignette stays wider than the
    // lens.
    UiLook::Picture(t, kLayout.vignette, Sprites(e).Ring(1024, 0.5f - kLensRadius / kVignetteOuter), kScopeDark);
    UiLook::Picture(t, kLayout.softEdge, Sprites(e).Ring(512, 0.07f), kScopeEdge);
    UiLook::Picture(t, kLayout.lineH, Sprites(e).White(), kReticle);
    UiLook::Picture(t, kLayout.lineV, Sprites(e).White(), kReticle);
    for (const UiSpot& post : kLayout.posts) UiLook::Picture(t, post, Sprites(e).White(), kReticle);
    // Added last so that the dot lies over the crossing of the lines.
    UiLook::Picture(t, kLayout.dot, Sprites(e).Circle(64), kDot);
    return scope.gameObject();
}

// Who is still out there, along the top.
void BuildHiderRow(PlayScreen& panel, engine::Transform& parent) {
    engine::RectTransform& row = engine::UIBuilder::CreateRect(parent, kLayout.hiderRow.name);
    kLayout.hiderRow.Apply(row);
    engine::HorizontalLayoutGroup& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.set_spacing(kLayout.hiderRowSpacing);
    layout.set_childAlignment(engine::TextAnchor::MiddleCenter);
    // Without expansion the spare width is not shared out among the icons, so a short row stays
    // together around the middle.
    layout.set_childForceExpandWidth(false);
    layout.set_childForceExpandHeight(false);
    // The icons keep their own size.
    layout.set_childControlWidth(false);
    layout.set_childControlHeight(false);
    panel.hiderStatusContainer = &row;
    // Only the templates are stored here; Init makes the icons, because their number and kind
    // change with the level.
    panel.hiderStatusPrefab = HiderStatus::Layout();
    panel.targetStatusPrefab = HiderStatus::TargetLayout();
}

// The water meter: a bottle-shaped gauge at the top left.
void BuildWaterMeter(PlayScreen& panel, engine::Transform& parent) {
    engine::Engine& e = parent.engine();
    engine::Image& track = kLayout.waterMeter.Build(parent);
    engine::Image& fill = UiLook::Picture(track.transform(), kLayout.waterFill, Sprites(e).White(), kWater);
    // Filled vertically from the bottom, the picture drains downwards as Update lowers the fill
    // amount from 1 to 0.
    fill.set_type(engine::Image::Type::Filled);
    fill.set_fillMethod(engine::Image::FillMethod::Vertical);
    fill.set_fillOrigin(engine::Image::Bottom);
    panel.waterStatusFill = &fill;
    UiLook::Picture(track.transform(), kLayout.waterDrop, Sprites(e).IconSprite(engine::SpriteFactory::Icon::Drop));
}

// Bullets left, beside the aim button.
void BuildBulletCounter(PlayScreen& panel, engine::Transform& parent) {
    engine::Image& ammo = kLayout.bulletCounter.Build(parent);
    panel.bulletText = &kLayout.bulletText.BuildFilling(ammo.transform());
}

// The scan booster with its advertisement badge, and the hints that point at it.
void BuildScanBooster(PlayScreen& panel, engine::Transform& parent) {
    engine::Engine& e = parent.engine();
    const UiSpot& spot = kLayout.scanButton;
    QoButton& scan = QoButton::Create(parent, spot.name, "SCAN", spot.size, UiLook::kScreenBar);
    // Create gets only the size; the anchor and position come from the spot.
    spot.Apply(scan.gameObject());
    engine::Image& badge = UiLook::Picture(scan.transform(), kLayout.scanAdsIcon,
                                           Sprites(e).IconSprite(engine::SpriteFactory::Icon::Video));
    scan.onClick.AddListener(&panel, &PlayScreen::Scan);
    // The badge is more than decoration: Scan reads whether it is active to decide between a free
    // scan and one paid for with an advertisement.
    panel.scanButton = &scan;
    panel.scanAdsIcon = &badge.gameObject();

    engine::Image& arrow = UiLook::Picture(parent, kLayout.scanTutArrow,
                                           Sprites(e).IconSprite(engine::SpriteFactory::Icon::Arrow), UiLook::kAccent);
    engine::Text& hint = kLayout.scanTutText.Build(parent);
    // Arrow and text are kept as one list, since Init, ScanTut and RevealHiders switch them
    // together.
    panel.scanTut = {&arrow.gameObject(), &hint.gameObject()};
}

// The first-level hint lets every touch through to the pad.
void BuildControlTut(PlayScreen& panel, engine::Transform& parent) {
    engine::Engine& e = parent.engine();
    engine::RectTransform& tutRect = engine::UIBuilder::CreateRect(parent, "ControlTut");
    engine::UIBuilder::Stretch(tutRect);
    engine::CanvasGroup& group = tutRect.gameObject().AddComponent<engine::CanvasGroup>();
    group.set_blocksRaycasts(false);
    engine::Image& box = kLayout.controlTutBox.Build(tutRect.transform());
    kLayout.controlTutText.BuildFilling(box.transform());
    UiLook::Picture(tutRect.transform(), kLayout.controlTutArrow,
                    Sprites(e).IconSprite(engine::SpriteFactory::Icon::Arrow), UiLook::kAccent);
    ControlTut& tut = tutRect.gameObject().AddComponent<ControlTut>();
    tut.canvasGroup = &group;
    panel.controlTut = &tut;
}

}  // namespace

// Returns null when there is no GUI manager or it yields no PlayScreen. Callers need nothing more
// than this call, because it also runs OnAppear and Init in that order.
PlayScreen* PlayScreen::Show(int hiderCount, bool isBonusMap) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PlayScreen*>(gui->NewPanel(UiPanelType::PlayScreen));
    // Set before the null check, so a failed open clears the old Instance, and before Init,
    // because Update does nothing unless Instance is this panel.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(hiderCount, isBonusMap);
    return panel;
}

// Brings a new or reused panel to the start of a level. hiderCount sets both the number of status
// icons and the base of the bullet supply.
void PlayScreen::Init(int hiderCount, bool isBonusMap) {
    GameManager* gm = Gm();
    const UserData* user = gm ? &gm->data.user : nullptr;
    // Without a GameManager the level counts as 1 and the scan hint as not yet shown, which hides
    // the scan button and turns on the control hint.
    const int level = user ? user->level : 1;
    const bool showScanTut = user ? user->showScanTut : true;

    // The panel is reused level after level: nothing of the last one may carry over.
    engine().tweens().Kill(*this);
    // The head-shot sequence is tagged with an id instead of this panel as target, so it needs a
    // kill of its own.
    engine().tweens().Kill(HeadShotNotifTweenId);
    // Cleared so that a press held over from the last level cannot fire on its release: StopAiming
    // ignores it when this is false.
    _isAiming = false;
    _isShowingPopupRehydrate = false;

    if (engine::GameObject* go = aimUI.get()) go->SetActive(false);
    if (engine::GameObject* go = crosshair.get()) go->SetActive(true);
    if (engine::RectTransform* notif = headShotNotif.get()) notif->gameObject().SetActive(false);
    for (const auto& hint : scanTut)
        if (hint) hint->SetActive(false);

    if (QoButton* scan = scanButton.get()) {
        if (isBonusMap || level == 1 || showScanTut)
            scan->Hide(true);
        else
            scan->Show(true);
    }
    // The first scan is free, so the badge stays off while the hint is still owed. Update clears
    // the saved flag when it shows the hint but leaves the badge alone, so that scan remains free;
    // the next level's Init turns the badge on.
    if (engine::GameObject* badge = scanAdsIcon.get()) badge->SetActive(!showScanTut);

    _hiderStatuses.clear();
    _hiderAliveCount = hiderCount;
    if (engine::RectTransform* container = hiderStatusContainer.get()) {
        engine::Transform& row = container->transform();
        // Taken out of the row at once so the layout sees only the new icons.
        while (row.childCount() > 0) {
            engine::GameObject& old = row.GetChild(row.childCount() - 1)->gameObject();
            // This also ends the loop: childCount falls as soon as the icon is detached, whenever
            // Destroy takes effect.
            old.transform().SetParent(nullptr, false);
            engine().Destroy(old);
        }
        // A bonus map uses the target icon, or the hider icon if no target template was set.
        const Prefab& iconPrefab = isBonusMap && targetStatusPrefab ? targetStatusPrefab : hiderStatusPrefab;
        for (int i = 0; i < hiderCount; ++i) {
            engine::GameObject* made = iconPrefab.Instantiate(engine());
            if (!made) break;
            made->transform().SetParent(&row, false);
            HiderStatus* status = made->GetComponent<HiderStatus>();
            // An icon without a HiderStatus stays in the row but is not tracked, so the list can
            // be shorter than hiderCount; OnTargetKill therefore goes by the list's own size.
            if (!status) continue;
            status->Init();
            _hiderStatuses.emplace_back(status);
        }
    }

    // Stays 0 when the configuration, the user data or the skin's entry is missing.
    int bulletBonus = 0;
    if (ConfigManager* cfg = Cfg(); cfg && user) {
        if (const std::optional<GunSkinConfig> skin =
                cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(user->CurrentGunSkin()))
            bulletBonus = skin->bulletBonus;
    }
    // One bullet per hider, plus the skin's bonus, plus the fixed spares: 5 hiders and a bonus of
    // 2 give 7 + kSpareBullets.
    _totalBulletCount = hiderCount + bulletBonus + kSpareBullets;
    // Must come after the total is set, since Reload copies it into the current count.
    Reload();

    // The two time marks below are points on this clock, so all three go back to zero together; an
    // old mark would make the elapsed time negative.
    _playtime = 0.0f;
    _lastTimeKillHider = 0.0f;
    _lastTimeShowInter = 0.0f;
    if (engine::Image* fill = waterStatusFill.get()) fill->set_fillAmount(1.0f);

    if (engine::GameObject* hint = bonusMapTut.get()) hint->SetActive(isBonusMap);
    if (ControlTut* tut = controlTut.get()) tut->SetTutEnable(level == 1);
}

// Restores the level's full supply, not just what was spent since the last reload. It also unlocks
// the pad, which StopAiming leaves locked after the last bullet.
void PlayScreen::Reload() {
    _currentBulletCount = _totalBulletCount;
    if (AimTouchPad* pad = touchpad.get()) pad->allowAim = true;
    UpdateBulletText();
}

void PlayScreen::UpdateBulletText() {
    if (engine::Text* text = bulletText.get()) text->set_text("x" + std::to_string(_currentBulletCount));
}

void PlayScreen::Update() {
    // Still fading out after a close: the level is over.
    if (Instance.get() != this) return;
    // The clock stands still during the water break, so the meter, the scan hint and the logged
    // playtime all leave that time out.
    if (_isShowingPopupRehydrate) return;
    _playtime += engine().time().deltaTime();

    RemoteConfigManager* remote = RemoteConfigManager::Instance();
    const float interval = remote ? remote->interAdsShowInterval : kDefaultInterInterval;
    // Seconds of play since the last break. With an interval of 30 and 12 elapsed, the meter shows
    // (30 - 12) / 30 = 0.6; an interval of zero or less shows it empty and avoids the division.
    const float elapsed = _playtime - _lastTimeShowInter;
    if (engine::Image* fill = waterStatusFill.get())
        fill->set_fillAmount(interval > 0.0f ? (interval - elapsed) / interval : 0.0f);
    // Tested again every frame, so a break that is due during an aim or behind another popup comes
    // as soon as the obstacle is gone.
    if (!_isAiming && elapsed > interval && CanTakeWaterBreak()) ShowRehydrate();

    GameManager* gm = Gm();
    if (gm && !gm->isBonusLevel && gm->data.user.level > 1 && gm->data.user.showScanTut &&
        _playtime - _lastTimeKillHider > kScanTutDelay) {
        // Cleared before the hint is shown, otherwise the condition would hold again on the next
        // frame and repeat it.
        gm->data.user.showScanTut = false;
        ScanTut();
    }
}

// Tells whether a break that is due may open now. A missing GUI or ad manager does not hold it
// back.
bool PlayScreen::CanTakeWaterBreak() const {
    // With no bullet left the round is the reload popup's to decide.
    if (_currentBulletCount <= 0) return false;
    // One popup at a time: the meter waits, empty, until the other one is gone.
    if (GUIManager* gui = GUIManager::Instance(); gui && !gui->showingPopups().empty()) return false;
    if (const AdManager* ads = AdManager::Instance(); ads && ads->IsFullscreenAdShowing()) return false;
    return true;
}

// Opens the popup and leaves the rest to its callback, which tries the advertisement, lets the
// clock run again and refills the meter.
void PlayScreen::ShowRehydrate() {
    const engine::Ref<PlayScreen> self(this);
    RehydratePopup::Show([self] {
        // A level decided meanwhile gets no break ad. Nor does one right after another full-screen ad (AdManager).
        AdManager* ads = AdManager::Instance();
        // Both tests are needed: self shows that the panel still exists, Instance that it is still
        // the current screen and not one already closed.
        if (ads && self && Instance.get() == self.get()) ads->ShowInterstitialAd(kHuntInterPlacement, false);
        if (PlayScreen* screen = self.get()) {
            screen->_isShowingPopupRehydrate = false;
            // Marks the break as taken even if no advertisement was shown, so the next one is a
            // full interval away.
            screen->_lastTimeShowInter = screen->_playtime;
        }
    });
    _isShowingPopupRehydrate = true;
}

// Runs once the player has gone kScanTutDelay seconds of play without a kill. Init kept the scan
// button hidden for this case, so it has to be shown along with the hints.
void PlayScreen::ScanTut() {
    for (const auto& hint : scanTut)
        if (hint) hint->SetActive(true);
    if (QoButton* scan = scanButton.get()) scan->Show(false);
    // The hints need the player's eyes: a held aim is let go (and fires).
    if (AimTouchPad* pad = touchpad.get()) pad->OnPointerUp(nullptr);
}

void PlayScreen::Scan() {
    engine::GameObject* badge = scanAdsIcon.get();
    // No active badge means a free scan, which reveals at once. Otherwise RevealHiders runs only
    // from the advertisement's callback.
    if (!badge || !badge->activeInHierarchy()) {
        RevealHiders();
        return;
    }
    const engine::Ref<PlayScreen> self(this);
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedAds(kScanPlacement, [self] {
            if (PlayScreen* screen = self.get()) screen->RevealHiders();
        });
}

// Shared end of the free and the rewarded scan. Hiding the button limits it to one scan a level,
// until Init or ScanTut shows it again.
void PlayScreen::RevealHiders() {
    if (HuntGameController* controller = HuntGameController::Instance.get()) controller->RevealHiders();
    for (const auto& hint : scanTut)
        if (hint) hint->SetActive(false);
    if (QoButton* scan = scanButton.get()) scan->Hide(false);
}

// Opens the scope and starts the hunter's aim. If a countdown was cancelled, the last-break mark
// goes to 0, so the elapsed time becomes the whole _playtime: at 95 seconds with an interval of 30
// the break is due again once the aim ends.
void PlayScreen::StartAiming() {
    // Returns before _isAiming is set, so the matching release is ignored as well.
    if (_currentBulletCount <= 0) return;
    _isAiming = true;
    if (engine::GameObject* go = aimUI.get()) go->SetActive(true);
    if (engine::GameObject* go = crosshair.get()) go->SetActive(false);
    if (aimHunter) {
        // A handler set here takes the place of the Hunter singleton; shootHunter does the same
        // for the shot, so the two belong together.
        aimHunter();
    } else if (Hunter* hunter = Hunter::Instance()) {
        hunter->Aim();
    }
    // The interstitial waits until the shot is over; the empty meter brings it back.
    if (CancelInterNotice()) _lastTimeShowInter = 0.0f;
}

// Fires on release, then either closes the screen after the deciding shot or spends a bullet and
// locks the pad for a while.
void PlayScreen::StopAiming() {
    // A release without a press that scoped would fire a bullet that is not there.
    if (!_isAiming) return;
    _isAiming = false;

    const engine::Ref<PlayScreen> self(this);
    // The scope is put away when the shot reports its end, not on release, so the view stays
    // scoped until then. The panel may be gone by that time, hence the check.
    auto onComplete = [self] {
        PlayScreen* screen = self.get();
        if (!screen) return;
        if (engine::GameObject* go = screen->aimUI.get()) go->SetActive(false);
        if (engine::GameObject* go = screen->crosshair.get()) go->SetActive(true);
    };
    // Filled in by the shot call and read right after it, so the shot must decide this before it
    // returns, not when onComplete runs.
    bool isLast = false;
    if (shootHunter) {
        shootHunter(onComplete, isLast);
    } else if (Hunter* hunter = Hunter::Instance()) {
        hunter->Shot(onComplete, isLast);
    }
    // The deciding shot skips the bullet count and the timers below: a reload popup has no place
    // on a screen that is closing.
    if (isLast) {
        Close();
        return;
    }

    _currentBulletCount -= 1;
    UpdateBulletText();
    AimTouchPad* pad = touchpad.get();
    // Locked after every shot. With bullets left the delayed call below unlocks it; with none left
    // only Reload or a new Init does.
    if (pad) pad->allowAim = false;
    engine::TweenManager& tweens = engine().tweens();
    if (_currentBulletCount <= 0) {
        // The delay leaves time to see the last shot. Having this panel as its target lets Init
        // cancel the popup when a new level starts first.
        tweens.DelayedCall(kReloadPopupDelay, [] { PopupReload::Show(); }).SetTarget(*this);
        return;
    }
    tweens
        .DelayedCall(kAimLockSeconds,
                     [self] {
                         PlayScreen* screen = self.get();
                         // Looks at the count again when the delay ends, so the pad never opens
                         // with nothing to fire.
                         if (!screen || screen->_currentBulletCount <= 0) return;
                         if (AimTouchPad* p = screen->touchpad.get()) p->allowAim = true;
                     })
        .SetTarget(*this);
}

// Marks icons from the end of the row by number, not by which hider fell: with 5 icons and 2
// kills, 3 are alive and indexes 3 and 4 are marked. The time mark set at the end restarts the
// wait for the scan hint.
void PlayScreen::OnTargetKill() {
    _hiderAliveCount -= 1;
    for (std::size_t i = 0; i < _hiderStatuses.size(); ++i)
        if (HiderStatus* status = _hiderStatuses[i].get()) status->SetStatus(static_cast<int>(i) >= _hiderAliveCount);
    _lastTimeKillHider = _playtime;
}

void PlayScreen::OnHeadShot() {
    engine::TweenManager& tweens = engine().tweens();
    // A second head shot within the 1.2 seconds of the first starts over; left alive, the old
    // sequence would hide the new notice too early.
    tweens.Kill(HeadShotNotifTweenId);
    engine::RectTransform* notif = headShotNotif.get();
    if (!notif) return;
    notif->gameObject().SetActive(true);
    engine::Transform& t = notif->transform();
    t.set_localScale(engine::Vector3::zero());
    const engine::Ref<engine::RectTransform> ref(notif);
    // Grows from nothing to full size in 0.2 seconds, slightly overshooting because of OutBack,
    // holds for 1 second and then hides.
    tweens.NewSequence()
        .Append(engine::DOScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack))
        .AppendInterval(1.0f)
        .AppendCallback([ref] {
            if (engine::RectTransform* n = ref.get()) n->gameObject().SetActive(false);
        })
        .SetId(HeadShotNotifTweenId);
}

// Hunts and target rounds raise the same two events, so both feed the same handlers. Only a source
// that exists at this moment is joined; one created later is not picked up.
void PlayScreen::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (HuntGameController* controller = HuntGameController::Instance.get()) {
        controller->onTargetKill.AddListener(this, &PlayScreen::OnTargetKill);
        controller->onHeadShot.AddListener(this, &PlayScreen::OnHeadShot);
    }
    if (TargetRound* range = TargetRound::Instance.get()) {
        range->onTargetKill.AddListener(this, &PlayScreen::OnTargetKill);
        range->onHeadShot.AddListener(this, &PlayScreen::OnHeadShot);
    }
}

// Looks both sources up again, as either may have gone since. Each listener added in RegisterEvent
// needs its match here.
void PlayScreen::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    if (HuntGameController* controller = HuntGameController::Instance.get()) {
        controller->onTargetKill.RemoveListener(this, &PlayScreen::OnTargetKill);
        controller->onHeadShot.RemoveListener(this, &PlayScreen::OnHeadShot);
    }
    if (TargetRound* range = TargetRound::Instance.get()) {
        range->onTargetKill.RemoveListener(this, &PlayScreen::OnTargetKill);
        range->onHeadShot.RemoveListener(this, &PlayScreen::OnHeadShot);
    }
}

// The playtime is logged here, once per call, and the event name depends on the controller still
// being there to give the map name.
void PlayScreen::Close() {
    UIPanel::Close();
    LogPlaytime();
}

void PlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // Ends the screen's part in the game: Update stops at its first test, and a water break still
    // open will not bring up an advertisement.
    Instance = nullptr;
}

// A bonus level is always "HuntTime_Bonus", whatever its map; otherwise the map's name, passed
// through VerifyNaming, follows the prefix.
std::string PlayScreen::PlaytimeEventName(bool isBonusLevel, const std::string& mapName) {
    return std::string("HuntTime_") + (isBonusLevel ? std::string("Bonus") : AnalyticManager::VerifyNaming(mapName));
}

std::string PlayScreen::PlaytimeValue(float playtime) {
    // Zero, negative and not-a-number times all become 0.
    const long long seconds = playtime > 0.0f ? static_cast<long long>(std::floor(playtime)) : 0;
    // Rounds down to a multiple of kPlaytimeStep, so that the log gets few distinct values; with a
    // step of 10, 47.8 seconds would become 47 and then "40".
    return std::to_string(seconds - seconds % kPlaytimeStep);
}

void PlayScreen::LogPlaytime() {
    GameManager* gm = Gm();
    const bool bonus = gm && gm->isBonusLevel;
    HuntGameController* controller = HuntGameController::Instance.get();
    // Empty when no hunt controller exists, as may be the case in a target round; a bonus level
    // does not use the name anyway.
    const std::string mapName = controller ? controller->MapName() : std::string();
    AnalyticManager::LogEvent(PlaytimeEventName(bonus, mapName), AnalyticParam::time, PlaytimeValue(_playtime));
}

// Describes how to build the screen; the function inside makes a new tree whenever the prefab is
// instantiated.
Prefab PlayScreen::Layout() {
    return Prefab("PlayScreen", [](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& root = e.CreateGameObject("PlayScreen");
        // Kept inactive while parts are added, so the panel is not live with its fields still
        // unset.
        root.SetActive(false);
        engine::RectTransform& rootRect = root.AddComponent<engine::RectTransform>();
        engine::UIBuilder::Stretch(rootRect);
        engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
        engine::Transform& r = root.transform();
        PlayScreen& panel = root.AddComponent<PlayScreen>();

        // The order of these calls is the drawing order. The touch pad comes first to lie beneath
        // the rest, so the scan button above it can take its own presses.
        BuildAimPad(panel, r);
        panel.aimUI = &BuildScopeOverlay(r);
        panel.crosshair =
            &UiLook::Picture(r, kLayout.crosshair, Sprites(e).IconSprite(engine::SpriteFactory::Icon::Crosshair))
                 .gameObject();
        BuildHiderRow(panel, r);
        // ---- chest-room keys found in the level ----
        KeyStatus& keys = KeyStatus::Create(r);
        engine::RectTransform& keysRect = *keys.gameObject().GetComponent<engine::RectTransform>();
        // Both anchors are the top-right corner, so the position is an offset from it and
        // sizeDelta is the actual size.
        keysRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        keysRect.set_anchoredPosition({-220.0f, -280.0f});
        keysRect.set_sizeDelta({370.0f, 130.0f});
        // ---- end of keys ----
        engine::Text& killed = kLayout.killedNotif.Build(r);
        killed.gameObject().AddComponent<HiderKilledNotif>().notif = &killed;
        BuildWaterMeter(panel, r);
        BuildBulletCounter(panel, r);
        BuildScanBooster(panel, r);
        panel.headShotNotif = kLayout.headShot.Build(r).rectTransform();
        engine::Image& bonusTut = kLayout.bonusMapTut.Build(r);
        kLayout.bonusMapTutText.Build(bonusTut.transform());
        panel.bonusMapTut = &bonusTut.gameObject();
        BuildControlTut(panel, r);

        PanelAnim& anim = root.AddComponent<PanelAnim>();
        // The fade works on the root's CanvasGroup, so the whole screen changes its alpha as one.
        anim.rootGraphic = &group;
        anim.unscaleTime = true;
        anim.animIn = PanelAnim::AnimInType::FadeAlpha;
        anim.animInTime = kLayout.fadeInSeconds;
        anim.animOut = PanelAnim::AnimOutType::FadeAlpha;
        anim.animOutTime = kLayout.fadeOutSeconds;
        panel.panelAnimator = &anim;
        // A screen over the game's view: no sounds of its own.
        panel.openSound = TypeSound::None;
        panel.closeSound = TypeSound::None;
        return root;
    });
}

// The back key opens the settings instead of closing the screen, because Close would end the
// level's view and log its playtime.
void PlayScreen::OnBackKey() { PopupSetting::Show(); }

}  // namespace game
