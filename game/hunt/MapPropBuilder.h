#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "game/data/MapData.h"

namespace engine {
class Engine;
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class Map;

// Builds a map's scenery from its prop records: one primitive per part, with a
// collider close to its shape unless the part has none. Shared by every kind of map.
class MapPropBuilder {
public:
    MapPropBuilder() = delete;

    // Per prop, per part: the material it wears.
    using PartMaterials = std::vector<std::vector<std::shared_ptr<engine::Material>>>;

    // A material per part from the colour of its palette name, darkened or
    // brightened by its shade; parts of one colour and shade share one.
    static PartMaterials Materials(const std::vector<MapData::Prop>& props,
                                   const std::function<engine::Color(const std::string&)>& colourOf);
    // The props as children of `parent`, each wearing its material.
    static void Build(engine::Engine& engine, const std::vector<MapData::Prop>& props, const PartMaterials& materials,
                      engine::Transform& parent);
    // A collider close to the part's shape, in the part's own (unscaled) space.
    static void AddCollider(engine::GameObject& object, const MapData::Part& part);

    static constexpr const char* kMapLightName = "MapLight";
    static constexpr const char* kNightMapName = "NightMap";
    // The map's key light in its day look, and under `root` an inactive
    // NightMap with the night intensities, which night levels switch on.
    static void BuildLights(engine::Engine& engine, engine::Transform& root, const MapData::Look& day,
                            const MapData::Look& night, Map& map);
};

}  // namespace game
