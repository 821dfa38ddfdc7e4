/*
 * Builds and drives the lobby. Layout creates the elements, places most of them by name from one
 * table and connects the buttons and the name field. Show obtains the panel from GUIManager and
 * runs Init, which shows the player's name, level and map progress, installs the reward callbacks
 * and then offers the gifts that are due. While the lobby is up, Update counts idle time towards
 * an interstitial ad. StartGame announces the round through EventGlobalManager and closes the
 * panel if it is still the current one.
 */
#include "game/progression/MainScreen.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/PopupShop.h"
#include "game/cosmetics/ShopButton.h"
#include "game/popups/PopupSetting.h"
#include "game/progression/LevelProgress.h"
#include "game/progression/PopupGunReward.h"
#include "game/progression/ProgressionLayout.h"
#include "game/progression/ProgressionLink.h"
#include "game/rewards/DailyRewardButton.h"
#include "game/rewards/LuckyWheelButton.h"
#include "game/rewards/OnlineRewardButton.h"
#include "game/rewards/PopupOfflineReward.h"
#include "game/rewards/RailButton.h"
#include "game/rewards/RewardsLink.h"
#include "game/services/AdManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MoneyClaimFx.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// The play button swells from 1 to 1.06 in 0.6 s and shrinks back in the same time, so a full beat
// lasts 1.2 s.
constexpr float kPulseScale = 1.06f;
constexpr float kPulseTime = 0.6f;
constexpr engine::Color kTopShade{0.05f, 0.08f, 0.2f, 0.45f};

// Every element of the lobby, placed from its anchor on the 1080 x 1920
// layout. The side rails sit at the screen's edges between the name field and
// PLAY, clear of the level label, the money counter and PLAY at any size.
struct Slot {
    // The name is the key Put searches by, so it has to equal the object's name exactly. The
    // offset is counted from the anchor, with y pointing up.
    const char* name;
    engine::Vector2 anchor;
    engine::Vector2 at;
};
// For example, MoneyCounter is anchored to the top right corner and sits 240 to the left of it and
// 100 below. LevelShadow lies 5 to the right of LevelLabel and 7 below it.
constexpr Slot kLayout[] = {
    {"TopShade", {0.5f, 1.0f}, {0.0f, 80.0f}},
    {"SettingButton", {0.0f, 1.0f}, {110.0f, -100.0f}},
    {"MoneyCounter", {1.0f, 1.0f}, {-240.0f, -100.0f}},
    {"LevelShadow", {0.5f, 0.5f}, {5.0f, 683.0f}},
    {"LevelLabel", {0.5f, 0.5f}, {0.0f, 690.0f}},
    {"LevelProgress", {0.5f, 0.5f}, {0.0f, 520.0f}},
    {"NameInput", {0.5f, 0.5f}, {0.0f, 300.0f}},
    // Left rail: the daily and online gifts; right rail: the shop and the lucky wheel.
    {"DailyRewardButton", {0.0f, 0.5f}, {115.0f, 110.0f}},
    {"OnlineRewardButton", {0.0f, 0.5f}, {115.0f, -170.0f}},
    {"ShopButton", {1.0f, 0.5f}, {-115.0f, 110.0f}},
    {"LuckyWheelButton", {1.0f, 0.5f}, {-115.0f, -170.0f}},
    {"StartButton", {0.5f, 0.5f}, {0.0f, -720.0f}},
    {"CoinSpawn", {0.5f, 0.5f}, {0.0f, 0.0f}},
    {"ScatterMin", {0.5f, 0.5f}, {-240.0f, -160.0f}},
    {"ScatterMax", {0.5f, 0.5f}, {240.0f, 160.0f}},
};

// Places an object by looking up its name in kLayout. An object without a RectTransform, or with a
// name the table lacks, silently stays where it was created, so a renamed element needs its row
// renamed too.
void Put(engine::GameObject& object) {
    engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return;
    for (const Slot& slot : kLayout) {
        if (object.name() != slot.name) continue;
        // Both anchors are the same point, so the element keeps its own size instead of stretching
        // with the parent.
        rect->SetAnchors(slot.anchor, slot.anchor);
        rect->set_anchoredPosition(slot.at);
        return;
    }
}

void Pulse(QoButton* button) {
    if (!button) return;
    engine::Transform& t = button->transform();
    // Init can run while an older pulse is still going. Without the kill and the reset to scale 1,
    // two endless tweens would compete, and the new one would start from a half-grown size.
    engine::DOKill(t);
    t.set_localScale(engine::Vector3::one());
    engine::DOScale(t, kPulseScale, kPulseTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

}  // namespace

// Returns null without a GUIManager or when the panel it gives is of another type. Init comes last
// because it writes to the elements and may open gifts on top of the lobby.
MainScreen* MainScreen::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<MainScreen*>(gui->NewPanel(UiPanelType::MainScreen));
    // Set even when the cast fails, so Instance does not keep pointing at an earlier lobby.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void MainScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // StartGame relies on this reset to tell whether the panel has already been closed.
    Instance = nullptr;
}

void MainScreen::Init() {
    _idleTime = 0.0f;
    GameManager* gm = GameManager::Instance();
    const int level = gm ? gm->data.user.level : 1;
    // Filling the field must not notify: onValueChanged leads to OnInputChange, which would save
    // the data and announce a name change the player never made. A player without a name gets an
    // empty field.
    if (engine::InputField* field = nameInput.get())
        field->SetTextWithoutNotify(gm ? gm->data.user.name.value_or(std::string()) : std::string());
    const std::string title = gm && gm->isBonusLevel ? std::string(kBonusLevelText)
                                                     : ProgressionLayout::Format(kLevelText, std::to_string(level));
    if (engine::Text* label = levelLabel.get()) label->set_text(title);
    // The shadow is a second label, so it needs the same text as the one in front.
    if (engine::Text* shadow = levelLabelShadow.get()) shadow->set_text(title);
    if (LevelProgress* progress = levelProgress.get()) {
        // The level number goes in unchanged even for a bonus level; the opened map is shown by
        // the flag set next, not by moving the bar on to the following level.
        progress->Init(level);
        // The bonus level follows the win that opened the next map.
        progress->ShowNextMapOpen(gm && gm->isBonusLevel);
    }
    Pulse(startButton.get());

    // Done before any gift below can open, so that a prize claimed there finds its callbacks in
    // place.
    LinkRewards();
    const ProgressionLink& link = engine().Subsystem<ProgressionLink>();
    // After a win the chest room or the leaderboard comes first; the gifts wait for them.
    if (link.mainScreenShown) link.mainScreenShown();
    // No daily reward is offered on level 1. Because mainScreenShown has already run, GetTopPopup
    // sees whatever it opened: with a popup on top the reward is queued, otherwise it opens at
    // once.
    if (level > 1 && link.DailyRewardClaimable() && link.showDailyReward) {
        GUIManager* gui = GUIManager::Instance();
        if (gui && gui->GetTopPopup())
            gui->AddPopupQueue(link.showDailyReward);
        else
            link.showDailyReward();
    }
    // Queued: it waits for the daily reward to close.
    PopupOfflineReward::OfferOnce(engine());
}

// The callbacks are stored in an engine subsystem and can be called after this panel has gone,
// hence the Ref instead of a plain this. Each new lobby overwrites those of the one before.
void MainScreen::LinkRewards() {
    RewardsLink& rewards = engine().Subsystem<RewardsLink>();
    const engine::Ref<MainScreen> self(this);
    // Captured separately because a panel that no longer exists cannot be asked for its engine.
    engine::Engine* e = &engine();
    rewards.claimMoney = [self, e](engine::Transform* spawn, int value) {
        if (MainScreen* screen = self.get()) {
            screen->ClaimMoney(spawn, value);
            return;
        }
        // The lobby has gone: the prize is paid all the same, without the coins.
        RewardsLink(*e).PayCoins(spawn, value);
    };
    rewards.showGunReward = [](GunSkin skin) { PopupGunReward::Show(skin); };
}

void MainScreen::Update() {
    // Only a pointer press restarts the count; typing in the name field alone does not.
    if (engine().Subsystem<engine::Input>().GetPointerDown()) {
        _idleTime = 0.0f;
        return;
    }
    _idleTime += engine().time().deltaTime();
    const RemoteConfigManager* rc = RemoteConfigManager::Instance();
    // Without a RemoteConfigManager instance, the interval comes from the default value of a
    // freshly constructed one.
    const float interval = rc ? rc->idleInterAdsShowInterval : RemoteConfigManager{}.idleInterAdsShowInterval;
    if (_idleTime > interval) {
        if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd(kIdlePlacement, true);
        // Reset whether or not an AdManager was there, so the next attempt waits a full interval.
        // With an interval of 30 s, for instance, attempts come a little over 30 s apart.
        _idleTime = 0.0f;
    }
}

void MainScreen::StartGame() {
    // The event goes out while the lobby is still open, so listeners can replace it themselves.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnGameStart.Dispatch();
    // The round's next screen may have closed this one already.
    if (Instance.get() == this) Close();
}

void MainScreen::ShowSetting() { PopupSetting::Show(); }

void MainScreen::OpenShop() {
    // A handler set on ProgressionLink takes precedence; the popup is opened directly only when
    // the link or its handler is missing.
    const ProgressionLink* link = ProgressionLink::Find(engine());
    if (link && link->openShop) {
        link->openShop();
        return;
    }
    PopupShop::Show();
}

// Runs on every change of the field's value, so each edit is saved. The name is stored before
// OnChangeName goes out, so listeners read the new one. A cleared field is stored as an empty
// string, which Init shows just like a missing name.
void MainScreen::OnInputChange() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !nameInput) return;
    gm->data.user.name = nameInput->text();
    gm->SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnChangeName.Dispatch();
}

// Takes exactly one of two routes: the coin effect when the panel has one, otherwise a direct
// payment through RewardsLink. Calling both would hand the same value over twice.
void MainScreen::ClaimMoney(engine::Transform* spawn, int value) {
    if (MoneyClaimFx* fx = moneyClaimFx.get()) {
        fx->ClaimMoney(value, spawn, MoneyClaimFx::kDefaultLoops, MoneyClaimFx::kDefaultInterval);
        return;
    }
    RewardsLink(engine()).PayCoins(spawn, value);
}

// Elements are created from back to front, since later siblings are drawn over earlier ones.
Prefab MainScreen::Layout() {
    return Prefab("MainScreen", [](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        // The lobby lies over the level's view and lets it show through.
        PanelFrame frame = ProgressionLayout::Screen(e, "MainScreen", engine::Color::clear());
        engine::Transform& page = frame.content->transform();
        MainScreen& panel = frame.root->AddComponent<MainScreen>();
        panel.openSound = TypeSound::None;
        panel.closeSound = TypeSound::None;

        // Rounded at the bottom only: the top corners lie past the screen's edge.
        engine::Image& shade = UiLook::RoundedBox(page, "TopShade", {1040.0f, 640.0f}, kTopShade, 64);
        // The shade is decoration, so it must not take presses.
        shade.set_raycastTarget(false);
        // With the pivot on the top edge, the table's offset of 80 puts the first 80 units above
        // the screen and leaves 560 of the 640 visible.
        shade.rectTransform()->set_pivot({0.5f, 1.0f});
        Put(shade.gameObject());

        QoButton& setting =
            QoButton::CreateIcon(page, "SettingButton", engine::SpriteFactory::Icon::Gear, 130.0f, UiLook::kScreenBar);
        Put(setting.gameObject());
        panel.settingButton = &setting;

        MoneyTween& counter = MoneyTween::Create(page, "MoneyCounter");
        Put(counter.gameObject());
        panel.moneyCounter = &counter;

        // Created before the label so that it is drawn behind it. Both have the same font size and
        // box; a change to one has to be made to the other or the shadow no longer matches.
        engine::Text& levelShadow = UiLook::Label(page, "LevelShadow", "", 104, {0.0f, 0.0f, 0.0f, 0.35f});
        levelShadow.rectTransform()->set_sizeDelta({900.0f, 150.0f});
        Put(levelShadow.gameObject());
        // "Level 1" is a placeholder until Init sets the title.
        engine::Text& level = UiLook::Label(page, "LevelLabel", "Level 1", 104, UiLook::kTextLight);
        level.rectTransform()->set_sizeDelta({900.0f, 150.0f});
        Put(level.gameObject());
        panel.levelLabel = &level;
        panel.levelLabelShadow = &levelShadow;

        LevelProgress& progress = LevelProgress::Create(page, "LevelProgress");
        Put(progress.gameObject());
        panel.levelProgress = &progress;

        engine::InputField& name =
            engine::UIBuilder::CreateInputField(page, "NameInput", "Your name", {620.0f, 120.0f});
        name.set_characterLimit(kNameLimit);
        Put(name.gameObject());
        if (engine::Image* bg = name.gameObject().GetComponent<engine::Image>()) {
            bg->set_sprite(sprites.RoundedRect(60));
            bg->set_color({1.0f, 1.0f, 1.0f, 0.92f});
        }
        if (engine::Text* text = name.textComponent()) {
            text->set_alignment(engine::TextAnchor::MiddleCenter);
            text->set_fontSize(56);
            text->set_fontStyle(engine::FontStyle::Bold);
            // The longest name still fits the field.
            text->set_shrinkToFit(UiLook::kMinFitShare);
            text->set_color(UiLook::kTextDark);
        }
        // The placeholder need not be a Text, so its style is changed only if the cast succeeds.
        if (auto* hint = dynamic_cast<engine::Text*>(name.placeholder())) {
            hint->set_alignment(engine::TextAnchor::MiddleCenter);
            hint->set_fontSize(52);
        }
        engine::Image& pen = engine::UIBuilder::CreateImage(
            name.transform(), "PersonIcon", sprites.IconSprite(engine::SpriteFactory::Icon::Person, 128),
            UiLook::kScreenBar);
        // A press on the icon should reach the name field beneath it.
        pen.set_raycastTarget(false);
        engine::RectTransform& penRect = *pen.rectTransform();
        penRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        penRect.set_sizeDelta({80.0f, 80.0f});
        penRect.set_anchoredPosition({64.0f, 0.0f});
        panel.nameInput = &name;

        // This factory takes no name, as do those of the online gift and the wheel. Put finds them
        // only if the names they give their objects match the table.
        DailyRewardButton& daily = DailyRewardButton::Create(page);
        Put(daily.gameObject());
        panel.dailyRewardButton = &daily;
        OnlineRewardButton& online = OnlineRewardButton::Create(page);
        Put(online.gameObject());
        panel.onlineRewardButton = &online;

        QoButton& shop =
            *RailButton::Create(page, "ShopButton", engine::SpriteFactory::Icon::Gun, "SHOP", UiLook::kHeader).button;
        Put(shop.gameObject());
        panel.shopButton = &shop;
        ShopButton::Attach(shop);
        LuckyWheelButton& wheel = LuckyWheelButton::Create(page);
        Put(wheel.gameObject());
        // The panel keeps the wheel's transform here, not the button component.
        panel.luckyWheelSlot = &wheel.transform();

        QoButton& start = QoButton::Create(page, "StartButton", "PLAY", {620.0f, 200.0f}, UiLook::kButton);
        Put(start.gameObject());
        // The caption is found by its child name; if there is no "Label" with a Text, the button
        // keeps its default font size.
        if (engine::Transform* label = start.transform().Find("Label"))
            if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->set_fontSize(96);
        engine::Image& play = engine::UIBuilder::CreateImage(start.transform(), "PlayIcon",
                                                             sprites.IconSprite(engine::SpriteFactory::Icon::Play, 128),
                                                             UiLook::kTextLight);
        // Lets a press on the icon count as a press on PLAY.
        play.set_raycastTarget(false);
        engine::RectTransform& playRect = *play.rectTransform();
        playRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        playRect.set_sizeDelta({110.0f, 110.0f});
        playRect.set_anchoredPosition({100.0f, 0.0f});
        panel.startButton = &start;

        // Added after the counter, because it needs both the counter and the coin icon inside it.
        // If no "CoinIcon" child is found, moneyIcon is left unset.
        MoneyClaimFx& fx = frame.root->AddComponent<MoneyClaimFx>();
        if (engine::Transform* icon = counter.transform().Find("CoinIcon")) fx.moneyIcon = icon;
        fx.counter = &counter;
        // This and the next two are bare rectangles that serve only as positions. ScatterMin and
        // ScatterMax are opposite corners of an area 480 wide and 320 high around the coin spawn
        // point.
        engine::RectTransform& spot = engine::UIBuilder::CreateRect(page, "CoinSpawn");
        Put(spot.gameObject());
        engine::RectTransform& lo = engine::UIBuilder::CreateRect(page, "ScatterMin");
        Put(lo.gameObject());
        engine::RectTransform& hi = engine::UIBuilder::CreateRect(page, "ScatterMax");
        Put(hi.gameObject());
        fx.spawnTrans = &spot.transform();
        fx.minRdTrans = &lo.transform();
        fx.maxRdTrans = &hi.transform();
        panel.moneyClaimFx = &fx;

        panel.panelAnimator = frame.anim;
        start.onClick.AddListener(&panel, &MainScreen::StartGame);
        setting.onClick.AddListener(&panel, &MainScreen::ShowSetting);
        shop.onClick.AddListener(&panel, &MainScreen::OpenShop);
        const engine::Ref<MainScreen> self(&panel);
        // A lambda is used because the event passes the new text while OnInputChange takes no
        // argument and reads the field itself. The Ref guards against a panel that has gone.
        name.onValueChanged.AddListener(&panel, [self](const std::string&) {
            if (MainScreen* p = self.get()) p->OnInputChange();
        });
        return *frame.root;
    });
}

}  // namespace game
