/*
 * Turns the data of a map into a prefab that can be instantiated repeatedly. Make copies the data
 * into a recipe, resolves pose, colour and palette names once and creates the materials, then
 * wraps the recipe in the prefab's build function. Each instantiation runs Build, which creates a
 * new object tree from that recipe, with BuildCharacter placing every hider. The recipe is only
 * read after Make, and its materials and configurations are shared by all instances.
 */
#include "game/hunt/MapTemplates.h"

#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/data/GameContent.h"
#include "game/data/HiderBody.h"
#include "game/data/MapData.h"
#include "game/hunt/Character.h"
#include "game/hunt/CharacterTemplate.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapPropBuilder.h"
#include "game/hunt/NightMap.h"

namespace game {

namespace {

using engine::Vector3;

// A spot with its pose and colour names resolved to the shared configurations,
// so that the fit lists compare by identity with what the player picks.
struct ResolvedSpot {
    // Points into MapRecipe::data, so it is valid only while that recipe lives and its spot lists
    // do not change.
    const MapData::Spot* spot = nullptr;
    std::shared_ptr<const CharacterPoseConfig> pose;
    std::shared_ptr<const CharacterMaterialConfig> colour;
    Character::PoseList poses, fitPoses;
    Character::MaterialList colours, fitColours;
};

// Everything a map template needs, resolved once and shared by its copies.
struct MapRecipe {
    // The recipe's own copy, which the resolved spots point into. Copying a MapRecipe would leave
    // the copy's spots pointing at the first one's data, so it is passed around by shared pointer
    // or reference.
    MapData data;
    HiderBody body;
    std::vector<ResolvedSpot> solo;
    // Same order and length as data.characterGroups: Build uses one index for both.
    std::vector<std::vector<ResolvedSpot>> groups;
    // Per part, in prop order: the palette colour at its shade.
    MapPropBuilder::PartMaterials partMaterials;
    std::shared_ptr<engine::Material> skybox;
    std::shared_ptr<engine::Material> nightSkybox;
};

// Looks up every name of one spot. `spot` must be an element of the recipe's data, because its
// address is kept.
ResolvedSpot Resolve(const GameContent& content, const MapData::Spot& spot) {
    ResolvedSpot r;
    r.spot = &spot;
    r.pose = content.FindPose(spot.pose);
    r.colour = content.FindMaterial(spot.colour);
    // Names without a configuration are skipped, so a list can end up shorter than its names; the
    // order is kept. With three names of which the second is unknown, the result holds the first
    // and the third.
    const auto poses = [&](const std::vector<std::string>& names, Character::PoseList& out) {
        for (const std::string& n : names)
            if (auto p = content.FindPose(n)) out.push_back(std::move(p));
    };
    const auto colours = [&](const std::vector<std::string>& names, Character::MaterialList& out) {
        for (const std::string& n : names)
            if (auto m = content.FindMaterial(n)) out.push_back(std::move(m));
    };
    poses(spot.poseConfigs, r.poses);
    poses(spot.fitPoseConfigs, r.fitPoses);
    colours(spot.materialConfigs, r.colours);
    colours(spot.fitMaterialConfigs, r.fitColours);
    return r;
}

// Creates one hider under `parent` and copies the spot's settings onto it. The lists are copied
// per character, but their entries still point to the shared configurations, which keeps
// comparison by identity working across instances.
Character& BuildCharacter(engine::Engine& engine, const MapRecipe& recipe, const ResolvedSpot& r,
                          engine::Transform& parent) {
    Character& c = CharacterTemplate::Build(engine, &parent, recipe.body);
    c.gameObject().set_name(r.spot->name);
    engine::Transform& t = c.gameObject().transform();
    // Place, angles and scale are relative to the parent holder. The scale is uniform: 1.2 becomes
    // (1.2, 1.2, 1.2).
    t.set_localPosition(r.spot->position);
    t.set_localEulerAngles(r.spot->rotation);
    t.set_localScale(Vector3::one() * r.spot->scale);
    c.canBePlayer = r.spot->canBePlayer;
    c.difficulty = r.spot->difficulty;
    c.poseConfigs = r.poses;
    c.fitPoseConfigs = r.fitPoses;
    c.materialConfigs = r.colours;
    c.fitMaterialConfigs = r.fitColours;
    c.SetPose(r.pose);
    c.SetMaterial(r.colour);
    return c;
}

// Makes one instance of the map. The root comes first, since all the other objects are created
// beneath it, and the Map component collects references to them as they are made.
engine::GameObject& Build(engine::Engine& engine, const MapRecipe& recipe) {
    const MapData& data = recipe.data;
    engine::GameObject& root = engine.CreateGameObject(data.name);
    // Built switched off: the physics then takes every body and collider in one go
    // when it is switched on, instead of re-syncing the world after each one.
    root.SetActive(false);
    Map& map = root.AddComponent<Map>();
    map.minXRot = data.minXRot;
    map.maxXRot = data.maxXRot;
    map.minYRot = data.minYRot;
    map.maxYRot = data.maxYRot;
    map.initRot = data.initRot;
    map.minRandomXRot = data.minRandomXRot;
    map.maxRandomXRot = data.maxRandomXRot;
    map.minRandomYRot = data.minRandomYRot;
    map.maxRandomYRot = data.maxRandomYRot;
    // The sky materials belong to the recipe, so changing one through a Map changes it for every
    // instance.
    map.skyboxMat = recipe.skybox;
    map.enableFog = data.enableFog;
    // The plain fields take the day look; the night values go into fields of their own, so both
    // looks stay available on the map.
    map.fogColor = data.day.fogColor;
    map.nightSkyboxMat = recipe.nightSkybox;
    map.nightFogColor = data.night.fogColor;
    map.nightLightColor = data.night.lightColor;
    map.fogStart = data.fogStart;
    map.fogEnd = data.fogEnd;

    engine::GameObject& props = engine.CreateGameObject(MapTemplates::kPropsName, &root.transform());
    // The materials are indexed by prop and part, so they fit only the same props they were made
    // from.
    MapPropBuilder::Build(engine, data.props, recipe.partMaterials, props.transform());

    engine::GameObject& spawn = engine.CreateGameObject(MapTemplates::kSpawnPointName, &root.transform());
    spawn.transform().set_localPosition(data.hunterSpawnPosition);
    spawn.transform().set_localEulerAngles(data.hunterSpawnRotation);
    map.hunterSpawnPoint = spawn.transform();

    engine::GameObject& solo = engine.CreateGameObject(MapTemplates::kCharactersName, &root.transform());
    for (const ResolvedSpot& r : recipe.solo)
        map.characters.emplace_back(BuildCharacter(engine, recipe, r, solo.transform()));

    engine::GameObject& groups = engine.CreateGameObject(MapTemplates::kGroupsName, &root.transform());
    // Walks by index because the holder's name comes from the data and its members from the
    // resolved spots. A group without members still gets a holder and an entry in the map.
    for (std::size_t g = 0; g < recipe.groups.size(); ++g) {
        engine::GameObject& holder = engine.CreateGameObject(data.characterGroups[g].name, &groups.transform());
        CharacterGroup group;
        for (const ResolvedSpot& r : recipe.groups[g])
            group.characters.emplace_back(BuildCharacter(engine, recipe, r, holder.transform()));
        map.characterGroups.push_back(std::move(group));
    }

    MapPropBuilder::BuildLights(engine, root.transform(), data.day, data.night, map);
    // Comes after the props, characters and lights, so that all of them are switched on together.
    root.SetActive(true);
    return root;
}

}  // namespace

// Does the work that is the same for every instance. The name lookups happen here, so `content`
// has to be loaded before the call, and later changes to `data` do not reach the prefab.
Prefab MapTemplates::Make(const GameContent& content, const MapData& data) {
    auto recipe = std::make_shared<MapRecipe>();
    recipe->data = data;
    recipe->body = content.hiderBody;
    // Loops over the recipe's copy and not over `data`: the resolved spots keep pointers, and the
    // caller's object may be gone by the time the prefab is built.
    for (const MapData::Spot& spot : recipe->data.characters) recipe->solo.push_back(Resolve(content, spot));
    for (const MapData::Group& group : recipe->data.characterGroups) {
        std::vector<ResolvedSpot> members;
        for (const MapData::Spot& spot : group.characters) members.push_back(Resolve(content, spot));
        recipe->groups.push_back(std::move(members));
    }

    const MapData& d = recipe->data;
    // Goes from palette name to colour name to material configuration to its colour; a gap
    // anywhere on the way gives white. It holds `content` by reference, which is fine because it
    // is used only within this call.
    const auto colourOf = [&content, &d](const std::string& name) -> engine::Color {
        if (const MapData::PaletteColour* entry = d.FindPalette(name))
            if (auto config = content.FindMaterial(entry->colour); config && config->mat) return config->mat->color;
        return engine::Color::white();
    };
    recipe->partMaterials = MapPropBuilder::Materials(d.props, colourOf);

    recipe->skybox = std::make_shared<engine::Material>(recipe->data.day.skybox.top, data.name + "Sky");
    // Map reads a sky material's emission as the colour at the horizon, so the two sky colours fit
    // in one material.
    recipe->skybox->emission = recipe->data.day.skybox.horizon;
    recipe->nightSkybox = std::make_shared<engine::Material>(recipe->data.night.skybox.top, data.name + "NightSky");
    recipe->nightSkybox->emission = recipe->data.night.skybox.horizon;

    // The function holds the recipe by shared pointer, which keeps data, spots and materials alive
    // as long as the prefab needs them. It does not hold `content`.
    return Prefab(data.name,
                  [recipe](engine::Engine& engine) -> engine::GameObject& { return Build(engine, *recipe); });
}

Prefab MapTemplates::Get(const GameContent& content, const std::string& mapPrefab) {
    const std::shared_ptr<const MapData> data = content.FindMap(mapPrefab);
    // An unknown map gives an empty Prefab. Each successful call makes a new recipe, so prefabs
    // from separate calls do not share their sky materials.
    return data ? Make(content, *data) : Prefab();
}

}  // namespace game
