#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class GunSkinConfigGroup;
class ITabContent;
class SkinModelView;
class TabButton;
class UserData;

// The shop: one tab per gun type and one for the bullet trails, a preview of
// the pressed item above them. Rebuilt from the configuration and the record
// at every showing, with the first tab chosen.
class PopupShop : public UIPanel {
public:
    static inline engine::Ref<PopupShop> Instance;

    static constexpr const char* kTrailTabTitle = "Trail";

    Prefab tabButtonPrefab;
    Prefab gunSkinTabContentPrefab;
    Prefab bulletTrailSkinTabContentPrefab;
    engine::Ref<engine::Transform> tabButtonContainer;
    engine::Ref<engine::Transform> tabContentContainer;
    engine::Ref<engine::GameObject> gunPreview;
    engine::Ref<engine::GameObject> bulletTrailPreview;
    // The drawn preview: the pressed skin or trail, its name and bonus.
    engine::Ref<engine::Image> previewGunIcon;
    engine::Ref<engine::Text> previewGunName;
    engine::Ref<engine::Text> previewGunBonus;
    // The scene's 3-D preview drawn into the box; the drawn icon stands in
    // where the scene has no preview.
    engine::Ref<SkinModelView> previewModel;
    engine::Ref<SkinModelView> previewTrailModel;
    engine::Ref<engine::Image> previewTrailBullet;
    // The trail's strokes, boldest first.
    std::vector<engine::Ref<engine::Image>> previewTrailStrokes;
    engine::Ref<engine::Text> previewTrailName;

    static PopupShop* Show();
    static Prefab Layout();
    // Money covers the cheapest coin skin not owned yet.
    static bool CanBuySkin();

    UiPanelType GetId() const override { return UiPanelType::PopupShop; }
    void OnDisappear() override;
    // Once out of sight the pages go: a closed shop holds no items, and the
    // next opening builds them anew without clearing the old ones first.
    void Hide() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void SelectTab(TabButton* tab);
    void OnSelectGunTab();
    void OnSelectBulletTrailTab();
    // Every page refreshes its items.
    void UpdateShopItemStatus();

    // The tabs in order, and the page of each.
    std::vector<TabButton*> tabs() const;
    ITabContent* PageOf(const TabButton* tab) const;
    GunSkin previewSkin() const { return _previewSkin; }
    BulletTrailSkin previewTrail() const { return _previewTrail; }

private:
    struct TabEntry {
        engine::Ref<TabButton> tab;
        engine::Ref<engine::Component> page;
    };

    void Init();
    void ClearPages();
    void AddTab(const std::string& title, engine::Component& page, bool gunTab);
    void PreviewSkin(GunSkin skin);
    void PreviewTrail(BulletTrailSkin trail);
    void PreviewEquipped();
    void ChooseGunPreview();

    std::vector<TabEntry> _tabMap;
    GunSkin _previewSkin = GunSkin::Sniper1;
    BulletTrailSkin _previewTrail = BulletTrailSkin::Default;
};

}  // namespace game
