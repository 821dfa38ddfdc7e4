/*
 * Turns prop records into scene objects and sets up the map's light. Materials must run first: it
 * returns a table indexed by prop and part, and Build walks the same records with the same indices
 * to pick each part's material. Build makes a holder object per prop, hangs the primitives under
 * it and calls AddCollider for the parts that want one. BuildLights works separately, linking one
 * light to both the day look and the NightMap it stores in the map.
 */
#include "game/hunt/MapPropBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/hunt/Map.h"
#include "game/hunt/NightMap.h"

namespace game {

namespace {

using engine::PrimitiveType;
using engine::Vector3;

// Shades above 1 brighten, and each channel is capped at 1: 0.8 at shade 1.5 would be 1.2 and
// becomes 1. Alpha is kept.
engine::Color Shaded(const engine::Color& c, float shade) {
    return {std::min(1.0f, c.r * shade), std::min(1.0f, c.g * shade), std::min(1.0f, c.b * shade), c.a};
}

}  // namespace

MapPropBuilder::PartMaterials MapPropBuilder::Materials(
    const std::vector<MapData::Prop>& props, const std::function<engine::Color(const std::string&)>& colourOf) {
    PartMaterials out;
    // Keyed by palette name and exact shade, so 0.9 and 0.91 of one colour are two materials.
    std::map<std::pair<std::string, float>, std::shared_ptr<engine::Material>> made;
    for (const MapData::Prop& prop : props) {
        // A prop without parts still gets an empty entry; otherwise the indices of later props
        // would shift against those in Build.
        std::vector<std::shared_ptr<engine::Material>>& parts = out.emplace_back();
        for (const MapData::Part& part : prop.parts) {
            // The reference is to the map's own slot, so filling it below also stores the material
            // for later parts with the same key.
            std::shared_ptr<engine::Material>& mat = made[{part.colour, part.shade}];
            if (!mat) {
                const engine::Color colour = colourOf ? colourOf(part.colour) : engine::Color::white();
                mat = std::make_shared<engine::Material>(Shaded(colour, part.shade), part.colour);
            }
            parts.push_back(mat);
        }
    }
    return out;
}

void MapPropBuilder::AddCollider(engine::GameObject& object, const MapData::Part& part) {
    const Vector3& s = part.scale;
    // Equal within 2% of the larger value: 1 and 1.02 pass (0.02 against 0.0204), 1 and 1.03 do
    // not (0.03 against 0.0206).
    const auto near = [](float a, float b) { return std::abs(a - b) <= 0.02f * std::max(std::abs(a), std::abs(b)); };
    switch (part.shape) {
        case PrimitiveType::Sphere:
            // A stretched sphere fails this test and gets the unit box at the end of the method.
            if (near(s.x, s.y) && near(s.y, s.z)) {
                object.AddComponent<engine::SphereCollider>().set_radius(0.5f);
                return;
            }
            break;
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            // A capsule only fits an upright round part; a flat disc would become a ball.
            if (near(s.x, s.z) && 2.0f * s.y >= s.x) {
                // The sizes are those of the unscaled primitive, 2 high and 1 wide. Scale (1, 0.5,
                // 1) passes since 2 * 0.5 >= 1; scale (1, 0.1, 1) is 0.2 high and takes the box
                // below.
                auto& capsule = object.AddComponent<engine::CapsuleCollider>();
                capsule.set_radius(0.5f);
                capsule.set_height(2.0f);
                return;
            }
            object.AddComponent<engine::BoxCollider>().set_size({1.0f, 2.0f, 1.0f});
            return;
        case PrimitiveType::Plane:
            // A plane has no thickness of its own, so the box is given a thin one across its 10 by
            // 10 face.
            object.AddComponent<engine::BoxCollider>().set_size({10.0f, 0.02f, 10.0f});
            return;
        case PrimitiveType::Quad:
            object.AddComponent<engine::BoxCollider>().set_size({1.0f, 1.0f, 0.02f});
            return;
        default:
            break;
    }
    object.AddComponent<engine::BoxCollider>().set_size({1.0f, 1.0f, 1.0f});
}

void MapPropBuilder::Build(engine::Engine& engine, const std::vector<MapData::Prop>& props,
                           const PartMaterials& materials, engine::Transform& parent) {
    for (std::size_t i = 0; i < props.size(); ++i) {
        const MapData::Prop& prop = props[i];
        engine::GameObject& holder = engine.CreateGameObject(prop.name, &parent);
        // The holder takes position and rotation but no scale, so part offsets are plain distances
        // in the prop's space and one part's scale does not affect its siblings.
        holder.transform().set_localPosition(prop.position);
        holder.transform().set_localEulerAngles(prop.rotation);
        for (std::size_t j = 0; j < prop.parts.size(); ++j) {
            const MapData::Part& part = prop.parts[j];
            engine::MeshRenderer& r =
                engine::MeshRenderer::CreatePrimitive(engine, part.shape, part.colour, &holder.transform());
            engine::Transform& t = r.gameObject().transform();
            t.set_localPosition(part.position);
            t.set_localEulerAngles(part.rotation);
            t.set_localScale(part.scale);
            // A part the table does not cover keeps the material CreatePrimitive gave it, so a
            // short or empty table is allowed.
            if (i < materials.size() && j < materials[i].size()) r.set_sharedMaterial(materials[i][j]);
            if (part.collider) AddCollider(r.gameObject(), part);
        }
    }
}

void MapPropBuilder::BuildLights(engine::Engine& engine, engine::Transform& root, const MapData::Look& day,
                                 const MapData::Look& night, Map& map) {
    engine::GameObject& lightObject = engine.CreateGameObject(kMapLightName, &root);
    lightObject.transform().set_localEulerAngles(day.lightRotation);
    engine::Light& light = lightObject.AddComponent<engine::Light>();
    light.set_color(day.lightColor);
    light.set_intensity(day.lightIntensity);

    // Switched on by night levels only: on a day level it would darken the bare view.
    engine::GameObject& nightObject = engine.CreateGameObject(kNightMapName, &root);
    nightObject.SetActive(false);
    NightMap& nightMap = nightObject.AddComponent<NightMap>();
    // NightMap refers to the same light that carries the day look, not to a second one; night
    // levels and the scope change its intensity in place.
    nightMap.mapLight = light;
    nightMap.lightIntensity = night.lightIntensity;
    nightMap.scopedLightIntensity = night.scopedLightIntensity;
    map.nightMap = nightMap;
}

}  // namespace game
