/*
 * Builds and runs the skin shop popup. Show asks the GUI manager for the panel, and Init then
 * fills it with a page and a tab button per gun type plus one pair for the bullet trails, keeping
 * the pairs in _tabMap. A tab press goes through SelectTab, which switches the pages, and then to
 * the gun or trail handler, which swaps the preview stage. Gun cards report a press through the
 * event hub, and the popup redraws its preview from that. Layout assembles only the fixed frame;
 * tabs and pages live from Init until ClearPages.
 */
#include "game/cosmetics/PopupShop.h"

#include <iterator>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/cosmetics/BulletTrailShopItem.h"
#include "game/cosmetics/BulletTrailSkinTabContent.h"
#include "game/cosmetics/GunSkinTabContent.h"
#include "game/cosmetics/ITabContent.h"
#include "game/cosmetics/ShopItem.h"
#include "game/cosmetics/ShopLook.h"
#include "game/cosmetics/SkinArt.h"
#include "game/cosmetics/SkinModelView.h"
#include "game/cosmetics/SkinPreview.h"
#include "game/cosmetics/SkinPurchase.h"
#include "game/cosmetics/TabButton.h"
#include "game/data/ConfigManager.h"
#include "game/data/GunType.h"
#include "game/services/AdManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MoneyTween.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

// Heights inside the popup's content area, from the top down.
constexpr float kPreviewHeight = 400.0f;
constexpr float kTabsGap = 20.0f;
// Runs from the bottom of the tab row to the tray's upper edge; the pages themselves start 10
// units lower.
constexpr float kPagesGap = 25.0f;

// Switches a child off before handing it to Destroy, so it is already inactive whenever the engine
// actually removes it. A null parent is accepted and does nothing.
void DestroyChildren(engine::Engine& e, engine::Transform* parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->children()) {
        child->gameObject().SetActive(false);
        e.Destroy(child->gameObject());
    }
}

}  // namespace

// Returns null when there is no GUI manager or the panel it makes is not a PopupShop. In the
// second case Instance is overwritten with null as well, so it does not keep pointing at an
// earlier popup.
PopupShop* PopupShop::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupShop*>(gui->NewPanel(UiPanelType::PopupShop));
    // Set before OnAppear and Init, because Init sends OnOpenShop and a listener may look the
    // popup up through Instance.
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

// Answers false while the game or config manager is missing, so ShopButton can ask at any time,
// with the popup closed too.
bool PopupShop::CanBuySkin() {
    const GameManager* gm = GameManager::Instance();
    const ConfigManager* cfg = ConfigManager::Instance();
    return gm && cfg && SkinPurchase::CanBuySkin(gm->data.user, cfg->gameCfg.gunSkinConfigGroup);
}

// Instance is cleared last, so listeners of OnCloseShop can still reach the popup. From then on a
// rewarded ad that ends late finds no shop and ShopItem::Buy leaves its card undrawn. The pages
// themselves stay until Hide.
void PopupShop::OnDisappear() {
    UIPanel::OnDisappear();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnCloseShop.Dispatch();
    if (AdManager* ads = AdManager::Instance()) ads->ShowExtraFeatureCloseInter();
    Instance = nullptr;
}

void PopupShop::Hide() {
    UIPanel::Hide();
    ClearPages();
}

void PopupShop::ClearPages() {
    // The entries go before the objects they refer to, so nothing that walks _tabMap meets a tab
    // or page on its way out.
    _tabMap.clear();
    DestroyChildren(engine(), tabButtonContainer.get());
    DestroyChildren(engine(), tabContentContainer.get());
}

void PopupShop::RegisterEvent() {
    UIPanel::RegisterEvent();
    if (EventGlobalManager* hub = Evm()) {
        // Both events end in the same methods that PreviewEquipped calls directly, so a pressed
        // card and the opening state are drawn by one path.
        hub->OnSkinPreview.AddListener(this, &PopupShop::PreviewSkin);
        hub->OnBulletTrailSkinPreview.AddListener(this, &PopupShop::PreviewTrail);
    }
}

// Has to mirror RegisterEvent pair by pair; a listener added there needs its removal here.
void PopupShop::UnregisterEvent() {
    UIPanel::UnregisterEvent();
    if (EventGlobalManager* hub = EventGlobalManager::Existing()) {
        hub->OnSkinPreview.RemoveListener(this, &PopupShop::PreviewSkin);
        hub->OnBulletTrailSkinPreview.RemoveListener(this, &PopupShop::PreviewTrail);
    }
}

// Fills the popup for one showing. The order matters: pages and tabs first, then the choice
// between live and drawn previews, then the first tab, then the equipped skins, and OnOpenShop
// last, when listeners find a finished shop. Without a config manager or either container it stops
// early, leaving no tabs and sending no event.
void PopupShop::Init() {
    // Shown again before the last showing's exit animation ended.
    ClearPages();
    const ConfigManager* cfg = ConfigManager::Instance();
    if (!cfg || !tabButtonContainer || !tabContentContainer) return;
    const GameConfig& game = cfg->gameCfg;

    for (const auto& entry : engine::EnumEntries<GunType>()) {
        engine::GameObject* made = gunSkinTabContentPrefab.Instantiate(engine());
        // The same prefab serves all gun types, so a failure here ends the loop instead of being
        // tried again for the next type. The trail page below is still attempted.
        if (!made) break;
        made->transform().SetParent(tabContentContainer.get(), false);
        auto* page = made->GetComponent<GunSkinTabContent>();
        // An instance without the page component is of no use, so it is removed and that gun type
        // gets no tab.
        if (!page) {
            engine().Destroy(*made);
            continue;
        }
        // Keeps the order of the configuration. A gun type with no skins still gets its page and
        // tab, just with an empty list.
        std::vector<GunSkinConfig> skins;
        for (const GunSkinConfig& skin : game.gunSkinConfigGroup.skinConfigs)
            if (skin.type == entry.value) skins.push_back(skin);
        page->Init(skins);
        // AddTab may destroy the page when no tab button can be made, so the page must not be
        // touched after this call.
        AddTab(std::string(entry.name), *page, true);
    }
    if (engine::GameObject* made = bulletTrailSkinTabContentPrefab.Instantiate(engine())) {
        made->transform().SetParent(tabContentContainer.get(), false);
        if (auto* page = made->GetComponent<BulletTrailSkinTabContent>()) {
            page->Init(game.bulletTrailSkinConfigGroup.skinConfigs);
            AddTab(kTrailTabTitle, *page, false);
        } else {
            engine().Destroy(*made);
        }
    }

    ChooseGunPreview();
    // Gun pages are added before the trail page, so the front entry is a gun tab whenever one was
    // built, and the gun stage is the one to show with it.
    if (!_tabMap.empty()) SelectTab(_tabMap.front().tab.get());
    OnSelectGunTab();
    PreviewEquipped();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnOpenShop.Dispatch();
}

// Takes over the page: it ends up either paired with a tab in _tabMap or destroyed. The gunTab
// flag decides which preview stage a press on the tab brings up.
void PopupShop::AddTab(const std::string& title, engine::Component& page, bool gunTab) {
    engine::GameObject* made = tabButtonPrefab.Instantiate(engine());
    auto* tab = made ? made->GetComponent<TabButton>() : nullptr;
    if (!tab) {
        if (made) engine().Destroy(*made);
        // A page without a tab could never be shown.
        page.gameObject().SetActive(false);
        engine().Destroy(page.gameObject());
        return;
    }
    made->transform().SetParent(tabButtonContainer.get(), false);
    made->SetActive(true);
    // One tab per gun type and the trail tab, in one row.
    const int count = static_cast<int>(std::size(engine::EnumEntries<GunType>())) + 1;
    // Distance between the centres of two neighbouring tabs: one tab's width plus the gap.
    const float step = ShopLook::kTabSize.x + ShopLook::kTabGap;
    // Centres the row on zero. _tabMap does not hold the new tab yet, so its size is this tab's
    // index counted from zero. With a count of 4, the tabs land at -1.5, -0.5, 0.5 and 1.5 steps.
    // Adding the entry before this line would shift each tab one step to the right.
    const float x = (static_cast<float>(_tabMap.size()) - static_cast<float>(count - 1) * 0.5f) * step;
    ShopLook::Place(*made, {x, 0.0f});
    // The click handler keeps Refs and looks the shop up again on each press, so it does nothing
    // once the popup is gone instead of using a stale pointer.
    const engine::Ref<PopupShop> self(this);
    const engine::Ref<TabButton> button(tab);
    tab->Init(title, [self, button, gunTab] {
        PopupShop* shop = self.get();
        if (!shop) return;
        shop->SelectTab(button.get());
        if (gunTab)
            shop->OnSelectGunTab();
        else
            shop->OnSelectBulletTrailTab();
    });
    _tabMap.push_back({tab, &page});
}

// Sets every entry on each call, so at most the one matching tab stays on whatever was selected
// before. It leaves the preview stage alone; the handlers below do that, and callers run one of
// them afterwards.
void PopupShop::SelectTab(TabButton* tab) {
    for (const TabEntry& entry : _tabMap) {
        const bool on = entry.tab.get() == tab;
        if (TabButton* button = entry.tab.get()) button->SetStatus(on);
        // Pages are stored as engine components, so the cast is needed to reach their ITabContent
        // side. A page that no longer exists gives null and is passed over.
        if (ITabContent* page = dynamic_cast<ITabContent*>(entry.page.get())) page->SetActive(on);
    }
}

// Shows one stage and hides the other. The money counter hangs on the shared stage behind both, so
// it stays in view on either tab.
void PopupShop::OnSelectGunTab() {
    if (gunPreview) gunPreview->SetActive(true);
    if (bulletTrailPreview) bulletTrailPreview->SetActive(false);
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSelectGunSkinTab.Dispatch();
}

void PopupShop::OnSelectBulletTrailTab() {
    if (gunPreview) gunPreview->SetActive(false);
    if (bulletTrailPreview) bulletTrailPreview->SetActive(true);
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnSelectBulletTrailSkinTab.Dispatch();
}

// Hidden pages are included on purpose: equipping a skin on one page has to take the equipped mark
// off a card that may sit on another.
void PopupShop::UpdateShopItemStatus() {
    for (const TabEntry& entry : _tabMap)
        if (ITabContent* page = dynamic_cast<ITabContent*>(entry.page.get())) page->UpdateItemStatus();
}

// Tabs that no longer exist are left out, so positions in the result match _tabMap only while all
// of its tabs are alive.
std::vector<TabButton*> PopupShop::tabs() const {
    std::vector<TabButton*> out;
    for (const TabEntry& entry : _tabMap)
        if (TabButton* tab = entry.tab.get()) out.push_back(tab);
    return out;
}

// Gives null for a tab that is not in the list, and also when the page is gone, so callers have to
// check the result.
ITabContent* PopupShop::PageOf(const TabButton* tab) const {
    for (const TabEntry& entry : _tabMap)
        if (entry.tab.get() == tab) return dynamic_cast<ITabContent*>(entry.page.get());
    return nullptr;
}

// Redraws the gun stage for one skin. The choice is stored first, so previewSkin() answers
// correctly even where parts of the drawn preview are missing.
void PopupShop::PreviewSkin(GunSkin skin) {
    _previewSkin = skin;
    if (engine::Image* icon = previewGunIcon.get()) icon->set_color(SkinArt::GunColor(skin));
    if (engine::Text* name = previewGunName.get()) name->set_text(SkinArt::GunTitle(skin));
    const ConfigManager* cfg = ConfigManager::Instance();
    const std::optional<GunSkinConfig> config =
        cfg ? cfg->gameCfg.gunSkinConfigGroup.GetSkinConfig(skin) : std::nullopt;
    if (engine::Text* bonus = previewGunBonus.get()) {
        // No configuration manager or no entry for the skin counts as a bonus of zero. The word
        // that follows is singular for exactly 1 and plural for any other number.
        const int bullets = config ? config->bulletBonus : 0;
        bonus->gameObject().SetActive(bullets > 0);
        bonus->set_text(ShopItem::BonusText(bullets) + (bullets == 1 ? " BULLET" : " BULLETS"));
    }
}

// Tints the strokes from boldest to faintest with one trail colour. Each stroke has 0.55 of the
// opacity before it, so three strokes get 1, 0.55 and about 0.30.
void PopupShop::PreviewTrail(BulletTrailSkin trail) {
    _previewTrail = trail;
    float alpha = 1.0f;
    for (const engine::Ref<engine::Image>& stroke : previewTrailStrokes) {
        engine::Color c = SkinArt::TrailColor(trail);
        // Replaces the colour's own opacity, so the fade depends only on the stroke's place in the
        // list.
        c.a = alpha;
        if (engine::Image* image = stroke.get()) image->set_color(c);
        // Reduced even when a stroke's image is missing, so the later ones keep their intended
        // strength.
        alpha *= 0.55f;
    }
    if (engine::Text* name = previewTrailName.get()) name->set_text(SkinArt::TrailTitle(trail));
}

void PopupShop::ChooseGunPreview() {
    SkinPreview* rig = SkinPreview::Instance();
    const bool live = rig && rig->gunSkinManager && rig->gunPreview;
    if (SkinModelView* model = previewModel.get()) {
        // The view is given the rig only when it is complete, and is cleared otherwise, so a rig
        // from an earlier showing is not kept.
        model->preview = live ? rig : nullptr;
        model->gameObject().SetActive(live);
    }
    if (engine::Image* icon = previewGunIcon.get()) icon->gameObject().SetActive(!live);
    const bool liveTrail = rig && rig->bulletTrailSkinManager && rig->bulletTrailPreview;
    if (SkinModelView* model = previewTrailModel.get()) {
        model->preview = liveTrail ? rig : nullptr;
        model->gameObject().SetActive(liveTrail);
    }
    // The strokes and the bullet together form the drawn trail, so they switch as one, opposite to
    // the live view.
    for (const engine::Ref<engine::Image>& stroke : previewTrailStrokes)
        if (stroke) stroke->gameObject().SetActive(!liveTrail);
    if (engine::Image* bullet = previewTrailBullet.get()) bullet->gameObject().SetActive(!liveTrail);
}

// Both stages are filled although only the gun stage is in view, so the trail stage is ready when
// its tab is pressed. Without a game manager the previous choices stay as they are.
void PopupShop::PreviewEquipped() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    PreviewSkin(gm->data.user.CurrentGunSkin());
    PreviewTrail(gm->data.user.CurrentBulletTrailSkin());
}

Prefab PopupShop::Layout() {
    const Prefab tabButton = TabButton::Layout();
    const Prefab gunPage = GunSkinTabContent::Layout(ShopItem::Layout());
    const Prefab trailPage = BulletTrailSkinTabContent::Layout(BulletTrailShopItem::Layout());
    // The three prefabs are captured by value because the builder runs later, once per instance,
    // when the locals of Layout are gone.
    return Prefab("PopupShop", [tabButton, gunPage, trailPage](engine::Engine& e) -> engine::GameObject& {
        engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
        PanelFrame frame = PanelFrame::Popup(e, "PopupShop", "SHOP", ShopLook::kPopupSize);
        engine::RectTransform& area = *frame.content;
        PopupShop& panel = frame.root->AddComponent<PopupShop>();
        panel.tabButtonPrefab = tabButton;
        panel.gunSkinTabContentPrefab = gunPage;
        panel.bulletTrailSkinTabContentPrefab = trailPage;

        // Laid out from the top of the content area down: preview, tabs, pages.
        const float contentHeight = ShopLook::kPopupSize.y - 150.0f - 80.0f;
        // Positions are measured from the centre of the content area, so it reaches from top down
        // to minus top.
        const float top = contentHeight * 0.5f;
        const float width = ShopLook::kPopupSize.x - 80.0f;

        engine::Image& stage =
            UiLook::RoundedBox(area.transform(), "Preview", {width, kPreviewHeight}, ShopLook::kPreviewBg, 40);
        stage.set_raycastTarget(false);
        // Placement is by centre, so half the height is taken off to bring the box's upper edge
        // level with the top of the area.
        ShopLook::Place(*stage.rectTransform(), {0.0f, top - kPreviewHeight * 0.5f});
        engine::Image& glow =
            engine::UIBuilder::CreateImage(stage.transform(), "Glow", sprites.Circle(256), {1.0f, 1.0f, 1.0f, 0.12f});
        glow.set_raycastTarget(false);
        glow.rectTransform()->set_sizeDelta({360.0f, 360.0f});
        ShopLook::Place(*glow.rectTransform(), {0.0f, 10.0f});

        // Everything that belongs to the gun preview hangs on this one rectangle, so
        // OnSelectGunTab and OnSelectBulletTrailTab can switch it with a single call.
        engine::RectTransform& gunStage = engine::UIBuilder::CreateRect(stage.transform(), "GunPreview");
        engine::UIBuilder::Stretch(gunStage);
        engine::Image& gun = engine::UIBuilder::CreateImage(gunStage.transform(), "Gun",
                                                            e.Subsystem<SkinArt>().GunSprite(), UiLook::kTextLight);
        gun.set_raycastTarget(false);
        gun.rectTransform()->set_sizeDelta({330.0f, 330.0f});
        ShopLook::Place(*gun.rectTransform(), {0.0f, 20.0f});
        // The live view is built next to the drawn gun in every instance; ChooseGunPreview leaves
        // just one of them active.
        engine::GameObject& modelGo = e.CreateGameObject("Model", &gunStage.transform());
        auto& modelRect = modelGo.AddComponent<engine::RectTransform>();
        // Between the pills along the top and the name along the bottom.
        modelRect.set_sizeDelta({width - 100.0f, 230.0f});
        ShopLook::Place(modelRect, {0.0f, -4.0f});
        panel.previewModel = &modelGo.AddComponent<SkinModelView>();
        engine::Text& gunName = UiLook::Label(gunStage.transform(), "Name", "", 56, UiLook::kTextLight);
        gunName.rectTransform()->set_sizeDelta({600.0f, 70.0f});
        ShopLook::Place(*gunName.rectTransform(), {0.0f, -kPreviewHeight * 0.5f + 50.0f});
        engine::Image& bonusPill =
            UiLook::RoundedBox(gunStage.transform(), "Bonus", {300.0f, 64.0f}, ShopLook::kBonus, 30);
        bonusPill.set_raycastTarget(false);
        ShopLook::Place(*bonusPill.rectTransform(), {width * 0.5f - 190.0f, kPreviewHeight * 0.5f - 60.0f});
        engine::Text& bonus = UiLook::Label(bonusPill.transform(), "Text", "", 38, UiLook::kTextLight);
        engine::UIBuilder::Stretch(*bonus.rectTransform());
        panel.gunPreview = &gunStage.gameObject();
        panel.previewGunIcon = &gun;
        panel.previewGunName = &gunName;
        panel.previewGunBonus = &bonus;

        engine::RectTransform& trailStage = engine::UIBuilder::CreateRect(stage.transform(), "BulletTrailPreview");
        engine::UIBuilder::Stretch(trailStage);
        // A streak that thins and fades behind the bullet, in three strokes.
        const engine::Vector2 strokes[3][2] = {{{170.0f, 60.0f}, {55.0f, 20.0f}},
                                               {{130.0f, 44.0f}, {-100.0f, 20.0f}},
                                               {{100.0f, 30.0f}, {-225.0f, 20.0f}}};
        // With these sizes the strokes span -30 to 140, -165 to -35 and -275 to -175 across,
        // leaving gaps of 5 and 10 units. The first one runs 25 units under the edge of the
        // bullet, which starts at 115. They must be added in this order, since PreviewTrail fades
        // them by position in the list.
        for (int i = 0; i < 3; ++i) {
            engine::Image& stroke = UiLook::RoundedBox(trailStage.transform(), "Streak" + std::to_string(i),
                                                       strokes[i][0], UiLook::kTextLight, 30);
            stroke.set_raycastTarget(false);
            ShopLook::Place(*stroke.rectTransform(), strokes[i][1]);
            panel.previewTrailStrokes.emplace_back(&stroke);
        }
        engine::Image& bullet =
            engine::UIBuilder::CreateImage(trailStage.transform(), "Bullet", sprites.Circle(128), {0.86f, 0.7f, 0.3f});
        bullet.set_raycastTarget(false);
        bullet.rectTransform()->set_sizeDelta({110.0f, 110.0f});
        ShopLook::Place(*bullet.rectTransform(), {170.0f, 20.0f});
        panel.previewTrailBullet = &bullet;
        engine::GameObject& trailGo = e.CreateGameObject("Model", &trailStage.transform());
        auto& trailRect = trailGo.AddComponent<engine::RectTransform>();
        // Same box as the gun's live view, so the picture does not jump when the tab changes.
        trailRect.set_sizeDelta({width - 100.0f, 230.0f});
        ShopLook::Place(trailRect, {0.0f, -4.0f});
        panel.previewTrailModel = &trailGo.AddComponent<SkinModelView>();
        // Tells this view apart from the gun's; ChooseGunPreview hands both of them the same rig.
        panel.previewTrailModel->trail = true;
        engine::Text& trailName = UiLook::Label(trailStage.transform(), "Name", "", 56, UiLook::kTextLight);
        trailName.rectTransform()->set_sizeDelta({600.0f, 70.0f});
        ShopLook::Place(*trailName.rectTransform(), {0.0f, -kPreviewHeight * 0.5f + 50.0f});
        panel.bulletTrailPreview = &trailStage.gameObject();
        panel.previewTrailName = &trailName;

        MoneyTween& counter = MoneyTween::Create(stage.transform(), "MoneyCounter");
        // Mirrors the bonus pill: the same distance from the left edge as the pill has from the
        // right, at the same height.
        ShopLook::Place(counter.gameObject(), {-width * 0.5f + 190.0f, kPreviewHeight * 0.5f - 60.0f});
        counter.transform().set_localScale({0.8f, 0.8f, 1.0f});

        // Centre of the tab row, whose upper edge lies kTabsGap below the preview box.
        const float tabsY = top - kPreviewHeight - kTabsGap - ShopLook::kTabSize.y * 0.5f;
        engine::RectTransform& tabs = engine::UIBuilder::CreateRect(area.transform(), "Tabs");
        tabs.set_sizeDelta({width, ShopLook::kTabSize.y});
        ShopLook::Place(tabs, {0.0f, tabsY});
        panel.tabButtonContainer = &tabs.transform();

        // Upper edge of the pages: the bottom of the tab row, less the gap and the 10 units by
        // which the tray sticks out.
        const float pagesTop = tabsY - ShopLook::kTabSize.y * 0.5f - kPagesGap - 10.0f;
        // Leaves 10 units free at the bottom of the area. With top at 500 and pagesTop at 0 the
        // height is 490, so the pages end at -490 while the area ends at -500.
        const float pagesHeight = pagesTop + top - 10.0f;
        // A tray under the cards, so a short page still looks laid out.
        engine::Image& tray = UiLook::RoundedBox(area.transform(), "Tray", {width + 20.0f, pagesHeight + 20.0f},
                                                 {0.36f, 0.24f, 0.14f, 0.08f}, 40);
        tray.set_raycastTarget(false);
        // Shares its centre with the pages but is 20 units larger each way, so it shows 10 units
        // on every side and its lower edge meets the bottom of the area.
        ShopLook::Place(*tray.rectTransform(), {0.0f, pagesTop - pagesHeight * 0.5f});
        engine::RectTransform& pages = engine::UIBuilder::CreateRect(area.transform(), "Pages");
        pages.set_sizeDelta({width, pagesHeight});
        ShopLook::Place(pages, {0.0f, pagesTop - pagesHeight * 0.5f});
        panel.tabContentContainer = &pages.transform();

        frame.Attach(panel);
        return *frame.root;
    });
}

}  // namespace game
