/*
 * Shows the popup for a newly unlocked map, with a picture painted from the map's own record.
 * Layout builds the panel and links its widgets; Show obtains the panel, records it in Instance,
 * lets it appear and passes the MapConfig to Init. Init looks up the record through FindMapData,
 * has MapPainter paint it with colours from the game content, and keeps the sprite in _pictures
 * under the map's name. Later calls that find the sprite there skip the painting.
 */
#include "game/progression/PopupUnlockMap.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameEnvironment.h"
#include "game/data/CharacterMaterialConfig.h"
#include "game/data/GameContent.h"
#include "game/data/MapData.h"
#include "game/progression/ConfettiFx.h"
#include "game/progression/MapPainter.h"
#include "game/progression/PreviewArt.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the popup's layout, portrait 1080 x 1920, from the content's centre ---

// Half the picture's size on the layout: sharp enough, quick to paint.
constexpr int kPicturePixelsWidth = 256;
// 256 by 176 has nearly the same proportions as the 500 by 344 picture on the layout, about 1.45,
// so the image isn't visibly stretched. Change both together.
constexpr int kPicturePixelsHeight = 176;

// Every element of the popup where it sits, in drawing order.
struct UnlockMapLayout {
    engine::Vector2 window{900.0f, 1000.0f};
    UiBox mapFrame{{"MapFrame", UiSpot::kCentre, {0.0f, 150.0f}, {560.0f, 400.0f}}, UiLook::kPanelRim, 48};
    // The empty position centres the tile in its frame, and the picture in the tile. The sizes
    // leave 15 of the rim around the tile, then 15 of the tile beside the picture and 13 above and
    // below it.
    UiSpot mapIcon{"MapIcon", UiSpot::kCentre, {}, {530.0f, 370.0f}};
    UiSpot mapPicture{"MapPicture", UiSpot::kCentre, {}, {500.0f, 344.0f}};
    UiLabel mapName{
        {"MapName", UiSpot::kCentre, {0.0f, -115.0f}, {800.0f, 100.0f}}, "", UiLook::kTitleSize, UiLook::kTextDark};
    UiLabel hint{{"Hint", UiSpot::kCentre, {0.0f, -185.0f}, {800.0f, 70.0f}},
                 "Next map unlocked!",
                 UiLook::kBodySize - 8,
                 UiLook::kTextDark};
    UiSpot ok{"OkButton", UiSpot::kCentre, {0.0f, -300.0f}, {420.0f, 140.0f}};
    // On the popup's root, above the window.
    UiSpot confetti{"Confetti", UiSpot::kCentre, {0.0f, 400.0f}};
};
constexpr UnlockMapLayout kLayout{};

// Nests frame, tile and picture as parent and child, so they move together and the picture is
// drawn on top. The picture starts without a sprite; Init supplies one or hides it.
void BuildMapTile(PopupUnlockMap& panel, engine::Transform& content) {
    engine::Engine& e = content.engine();
    engine::Image& frameRim = kLayout.mapFrame.Build(content);
    engine::Image& map =
        UiLook::Picture(frameRim.transform(), kLayout.mapIcon, PreviewArt::MapSprite(e), UiLook::kButton);
    map.set_type(engine::Image::Type::Sliced);
    panel.mapIcon = &map;
    panel.mapPicture = &UiLook::Picture(map.transform(), kLayout.mapPicture, nullptr);
}

// The map's record by its level plan name; none when the content has no such map.
std::shared_ptr<const MapData> FindMapData(const MapConfig& map) {
    const GameEnvironment* env = GameEnvironment::Current();
    if (!env || !env->content) return nullptr;
    // The first level's mapPrefab names the record. A map without levels is looked up by its own
    // name instead.
    const std::string& name = map.levelConfigs.empty() ? map.name : map.levelConfigs.front().mapPrefab;
    return env->content->FindMap(name);
}

}  // namespace

// Gives null without a GUIManager or when the panel is of another type; Instance then follows the
// result of the cast. Init comes last because it starts the confetti and fills widgets on a panel
// that has already appeared.
PopupUnlockMap* PopupUnlockMap::Show(const MapConfig& map) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupUnlockMap*>(gui->NewPanel(UiPanelType::PopupUnlockMap));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(map);
    return panel;
}

void PopupUnlockMap::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void PopupUnlockMap::Init(const MapConfig& map) {
    _map = map.name;
    // The tile is tinted even when a picture will cover most of it: its edge stays visible, and it
    // is the fallback when no picture can be painted.
    if (engine::Image* icon = mapIcon.get()) icon->set_color(PreviewArt::MapColor(map.mapPreview));
    if (engine::Image* picture = mapPicture.get()) {
        // A reference into the cache, so assigning to it below stores the sprite. A map seen for
        // the first time gets an empty entry, and if no record is found the entry stays empty and
        // the search is repeated on the next call.
        std::shared_ptr<const engine::Sprite>& sprite = _pictures[map.name];
        if (!sprite) {
            if (const std::shared_ptr<const MapData> data = FindMapData(map)) {
                // Current() and its content need no check here: FindMapData returns a record only
                // when both exist.
                const GameContent& content = *GameEnvironment::Current()->content;
                // Resolves a palette name in two steps, to a material name and then to that
                // material's colour. If the entry, the config or its material is missing, the part
                // turns white instead of stopping the picture. The captures are references, which
                // is fine because Paint is called within this block.
                const auto colourOf = [&content, &data](const std::string& name) -> engine::Color {
                    if (const MapData::PaletteColour* entry = data->FindPalette(name))
                        if (auto config = content.FindMaterial(entry->colour); config && config->mat)
                            return config->mat->color;
                    return engine::Color::white();
                };
                sprite = engine::Sprite::Create(
                    MapPainter::Paint(*data, colourOf, kPicturePixelsWidth, kPicturePixelsHeight), {},
                    "MapPicture" + map.name);
            }
        }
        // Without a record the tile's own colour stands in.
        picture->set_sprite(sprite);
        // Hides the picture when there is no sprite, so the tinted tile shows through, and
        // switches it on again when the same panel later gets one.
        picture->gameObject().SetActive(sprite != nullptr);
    }
    // The title is derived from the map's name and doesn't depend on whether a record was found.
    if (engine::Text* name = mapName.get()) name->set_text(PreviewArt::MapTitle(map.name));
    if (ConfettiFx* fx = confetti.get()) fx->Play();
}

Prefab PopupUnlockMap::Layout() {
    return Prefab("PopupUnlockMap", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupUnlockMap", "NEW MAP!", kLayout.window);
        engine::Transform& content = frame.content->transform();
        PopupUnlockMap& panel = frame.root->AddComponent<PopupUnlockMap>();
        panel.openSound = TypeSound::ItemUnlock;

        // Tile, name, hint and button are created in drawing order. The hint keeps its fixed text,
        // so unlike the name it isn't linked to the panel.
        BuildMapTile(panel, content);
        panel.mapName = &kLayout.mapName.Build(content);
        kLayout.hint.Build(content);
        QoButton& ok = QoButton::Create(content, kLayout.ok.name, "GREAT!", kLayout.ok.size);
        kLayout.ok.Apply(ok.gameObject());

        // Placed on the root after the frame is built, which puts the confetti above the window
        // instead of inside its content.
        ConfettiFx& fx = ConfettiFx::Create(frame.root->transform(), kLayout.confetti.name);
        kLayout.confetti.Apply(fx.gameObject());
        panel.confetti = &fx;

        frame.Attach(panel);
        ok.onClick.AddListener(&panel, &UIPanel::Close);
        return *frame.root;
    });
}

}  // namespace game
