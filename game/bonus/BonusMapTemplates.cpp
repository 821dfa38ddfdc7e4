/*
 * Turns a bonus map record into a prefab that can be instantiated many times. Make copies the
 * record into a Recipe and resolves its materials, skies and splinter effects there once. The
 * prefab's function holds that Recipe and hands it to Build, which creates a fresh object tree on
 * each call while the copies share the Recipe's materials. Get puts file loading in front of Make
 * and turns an exception into a log line and an empty Prefab.
 */
#include "game/bonus/BonusMapTemplates.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/bonus/BonusMapReader.h"
#include "game/bonus/RangeTargetTemplate.h"
#include "game/bonus/ShootingRangeTarget.h"
#include "game/data/BonusMapData.h"
#include "game/hunt/BonusMap.h"
#include "game/hunt/MapPropBuilder.h"
#include "game/hunt/NightMap.h"
#include "game/hunt/Target.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr engine::Color kLabelBox{0.05f, 0.06f, 0.1f, 0.55f};
constexpr engine::Vector2 kLabelSize{260.0f, 110.0f};
constexpr int kLabelFontSize = 72;

// Everything a bonus map template needs, resolved once and shared by its copies.
struct Recipe {
    // The recipe's own copy, so the caller's record may be gone by the time a map is instantiated.
    BonusMapData data;
    MapPropBuilder::PartMaterials partMaterials;
    // Palette name -> its paint, and the splinters of a target of that main colour.
    std::map<std::string, std::shared_ptr<engine::Material>> paints;
    // Keyed by the palette name of a target's main colour, not by target, so targets painted alike
    // share one effect.
    std::map<std::string, Prefab> hitFx;
    std::shared_ptr<engine::Material> skybox, nightSkybox;
};

// A name the palette lacks gives white, so there is always a colour to build a material or an
// effect from.
engine::Color ColourOf(const BonusMapData& data, const std::string& name) {
    const BonusMapData::PaletteColour* entry = data.FindPalette(name);
    return entry ? entry->color : engine::Color::white();
}

// A name without a paint gives null, unlike ColourOf, which falls back to white. The lookup uses
// find because the recipe is const here and shared by every copy of the map; it must not gain
// entries while one is built.
std::shared_ptr<engine::Material> Paint(const Recipe& recipe, const std::string& name) {
    const auto it = recipe.paints.find(name);
    return it == recipe.paints.end() ? nullptr : it->second;
}

// A "+money" label that Target::NotifMoney moves over the hit point and fades.
void Label(engine::Transform& canvas, Target& target) {
    // The label hangs under the canvas shared by the whole map, not under its target, so the
    // target's name goes into the object's name to tell the labels apart.
    engine::RectTransform& rect = engine::UIBuilder::CreateRect(canvas, target.gameObject().name() + "Money");
    rect.set_sizeDelta(kLabelSize);
    engine::CanvasGroup& group = rect.gameObject().AddComponent<engine::CanvasGroup>();
    group.set_blocksRaycasts(false);
    engine::Image& box = UiLook::RoundedBox(rect.transform(), "Box", kLabelSize, kLabelBox, 40);
    box.set_raycastTarget(false);
    engine::Text& text = UiLook::Label(rect.transform(), "MoneyText", "", kLabelFontSize, UiLook::kCoin);
    engine::UIBuilder::Stretch(*text.rectTransform());
    // These two links are how the target reaches its label, as nothing in the hierarchy connects
    // them.
    target.moneyNotifCanvasGroup = group;
    target.moneyText = text;
}

engine::GameObject& Build(engine::Engine& engine, const Recipe& recipe) {
    const BonusMapData& data = recipe.data;
    engine::GameObject& root = engine.CreateGameObject(data.name);
    // Built switched off, so the physics takes every collider in one go and the
    // targets wake with their labels wired.
    root.SetActive(false);
    BonusMap& map = root.AddComponent<BonusMap>();
    map.minXRot = data.minXRot;
    map.maxXRot = data.maxXRot;
    map.minYRot = data.minYRot;
    map.maxYRot = data.maxYRot;
    map.initRot = data.initRot;
    map.skyboxMat = recipe.skybox;
    map.nightSkyboxMat = recipe.nightSkybox;
    map.enableFog = data.enableFog;
    // Day and night values are both handed over; nothing here picks between them, so one recipe
    // serves either kind of level.
    map.fogColor = data.day.fogColor;
    map.nightFogColor = data.night.fogColor;
    map.nightLightColor = data.night.lightColor;
    map.fogStart = data.fogStart;
    map.fogEnd = data.fogEnd;

    engine::GameObject& props = engine.CreateGameObject(BonusMapTemplates::kPropsName, &root.transform());
    MapPropBuilder::Build(engine, data.props, recipe.partMaterials, props.transform());

    engine::GameObject& spawn = engine.CreateGameObject(BonusMapTemplates::kSpawnPointName, &root.transform());
    spawn.transform().set_localPosition(data.hunterSpawnPosition);
    spawn.transform().set_localEulerAngles(data.hunterSpawnRotation);
    // The map refers to the transform itself, so the spawn point's position and rotation must stay
    // on this object and not on a child.
    map.hunterSpawnPoint = spawn.transform();

    engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine, BonusMapTemplates::kLabelCanvasName,
                                                             BonusMapTemplates::kLabelSortingOrder, &root.transform());
    canvas.set_referenceResolution(UiLook::kReference);
    // Labels keep the size of the screens' text in any window.
    canvas.set_screenMatchMode(engine::Canvas::ScreenMatchMode::Expand);

    engine::GameObject& targets = engine.CreateGameObject(BonusMapTemplates::kTargetsName, &root.transform());
    for (const BonusMapData::TargetSpot& spot : data.targets) {
        RangeTargetTemplate::Paints paints;
        paints.main = Paint(recipe, spot.main);
        paints.second = Paint(recipe, spot.second);
        paints.centre = Paint(recipe, spot.centre);
        // The rail and post colours belong to the map and are the same for each target, while the
        // three paints above are chosen per target.
        paints.rail = Paint(recipe, data.railColour);
        paints.dark = Paint(recipe, data.postColour);
        // Make enters an effect for the main colour of each target in the record, so this finds
        // one; the empty Prefab covers a recipe without it.
        const auto fx = recipe.hitFx.find(spot.main);
        ShootingRangeTarget& range = RangeTargetTemplate::Build(
            engine, targets.transform(), spot, paints, data.fallTime, fx == recipe.hitFx.end() ? Prefab() : fx->second);
        if (Target* target = range.target.get()) {
            Label(canvas.transform(), *target);
            // Targets are added in the order of the record, the same order in which their objects
            // and labels are created.
            map.targets.emplace_back(target);
        }
    }

    MapPropBuilder::BuildLights(engine, root.transform(), data.day, data.night, map);
    // Must stay last. RangeTargetTemplate::Build has already put each target's own active flag
    // back, but the targets remain inactive in the hierarchy until this root is switched on.
    root.SetActive(true);
    return root;
}

}  // namespace

Prefab BonusMapTemplates::Make(const BonusMapData& data) {
    auto recipe = std::make_shared<Recipe>();
    recipe->data = data;
    // From here on the copy is read, not the argument, so what is resolved below matches what
    // Build will read later.
    const BonusMapData& d = recipe->data;
    recipe->partMaterials =
        MapPropBuilder::Materials(d.props, [&d](const std::string& name) { return ColourOf(d, name); });
    // A palette name listed twice keeps the paint of its later entry.
    for (const BonusMapData::PaletteColour& entry : d.palette)
        recipe->paints[entry.name] = std::make_shared<engine::Material>(entry.color, entry.name);
    // One effect per distinct main colour: five targets painted in two main colours make two
    // effects.
    for (const BonusMapData::TargetSpot& spot : d.targets)
        if (!recipe->hitFx.contains(spot.main))
            recipe->hitFx[spot.main] = RangeTargetTemplate::HitFx(d.hitFx, ColourOf(d, spot.main));

    // A sky has two colours but travels as one material: the base colour carries the top of the
    // sky and the emission carries the horizon. The night sky below is packed the same way.
    recipe->skybox = std::make_shared<engine::Material>(d.day.skybox.top, d.name + "Sky");
    recipe->skybox->emission = d.day.skybox.horizon;
    recipe->nightSkybox = std::make_shared<engine::Material>(d.night.skybox.top, d.name + "NightSky");
    recipe->nightSkybox->emission = d.night.skybox.horizon;

    // The shared pointer is captured by value, so the recipe lives as long as any copy of this
    // function does. Build receives it as const, which keeps one instance from altering the next.
    return Prefab(d.name, [recipe](engine::Engine& engine) -> engine::GameObject& { return Build(engine, *recipe); });
}

// Make runs inside the try as well, so a failure while resolving materials ends in the same empty
// Prefab as a file that cannot be read. Callers need to check for an empty result, not catch.
Prefab BonusMapTemplates::Get(const std::filesystem::path& contentDir, const std::string& bonusMapPrefab) {
    try {
        return Make(BonusMapReader::Load(contentDir, bonusMapPrefab));
    } catch (const std::exception& e) {
        engine::Log::Error("[BonusMapTemplates] no bonus map '" + bonusMapPrefab + "': " + e.what());
        return Prefab();
    }
}

}  // namespace game
