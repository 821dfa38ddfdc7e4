// Map templates built from the real content: the Map tree they make and whether
// the maps play well from the hunter's perch (checked in the physics world).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayer.h"
#include "game/data/GameContent.h"
#include "game/hunt/Character.h"
#include "game/hunt/Map.h"
#include "game/hunt/MapTemplates.h"
#include "game/hunt/NightMap.h"

namespace {

using engine::Vector3;
using game::Character;
using game::MapData;
using game::MapTemplates;

const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

const game::GameContent& Content() {
    static const game::GameContent content = game::GameContent::Load(kContent);
    return content;
}

// Each map built once, alone in an engine of its own, for the tests that only look.
struct BuiltMap {
    std::string name;
    std::unique_ptr<engine::Engine> engine;
    game::Map* map = nullptr;
};

class HuntMapsTemplate : public ::testing::Test {
protected:
    // Engines go in the reverse order of their making, so that the current
    // engine they hand back on the way is always a live one.
    static void TearDownTestSuite() {
        while (!built_.empty()) built_.pop_back();
    }

    game::Map& Build(const std::string& name) {
        auto it = std::find_if(built_.begin(), built_.end(), [&](const BuiltMap& b) { return b.name == name; });
        if (it == built_.end()) {
            BuiltMap b{name, std::make_unique<engine::Engine>(), nullptr};
            game::GameLayer::Register(*b.engine);
            const game::Prefab prefab = MapTemplates::Get(Content(), name);
            EXPECT_TRUE(prefab) << name;
            EXPECT_EQ(prefab.name(), name);
            engine::GameObject* root = prefab.Instantiate(*b.engine);
            engine::Physics::SyncTransforms(*b.engine);
            b.map = root->GetComponent<game::Map>();
            built_.push_back(std::move(b));
            it = built_.end() - 1;
        }
        current_ = it->engine.get();
        return *it->map;
    }

    // Every character of the map, solo ones first.
    static std::vector<Character*> Everyone(const game::Map& map) {
        std::vector<Character*> all;
        for (const auto& c : map.Characters()) all.push_back(c.get());
        for (const auto& g : map.CharacterGroups())
            for (const auto& c : g.characters) all.push_back(c.get());
        return all;
    }

    // What a ray from the hunter's eye meets first on its way to `target`, when
    // that is not `character` (scenery, or another hider, in front); empty when it is.
    std::string Blocker(const Vector3& eye, const Vector3& target, const Character& character) {
        const Vector3 to = target - eye;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(*current_, eye, to.normalized(), hit, to.magnitude() + 1.0f,
                                      engine::Physics::AllLayers))
            return "nothing hit";
        const engine::GameObject& go = hit.collider->gameObject();
        if (go.GetComponentInParent<Character>() == &character) return {};
        const engine::Transform* holder = go.transform().parent();
        return (holder ? holder->gameObject().name() + "/" : std::string()) + go.name();
    }

    // The engine of the map Build returned last.
    engine::Engine* current_ = nullptr;
    static inline std::vector<BuiltMap> built_;
};

std::vector<std::string> MapNames() {
    std::vector<std::string> names;
    for (const auto& map : Content().maps) names.push_back(map->name);
    return names;
}

TEST_F(HuntMapsTemplate, UnknownMapGivesAnEmptyTemplate) {
    engine::Engine engine;
    const game::Prefab none = MapTemplates::Get(Content(), "Atlantis");
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Instantiate(engine), nullptr);
}

// The Map tree holds exactly what the record says.
TEST_F(HuntMapsTemplate, BuiltMapCarriesItsRecord) {
    for (const std::string& name : MapNames()) {
        SCOPED_TRACE(name);
        const MapData& data = *Content().FindMap(name);
        game::Map& map = Build(name);
        EXPECT_EQ(map.gameObject().name(), name + "(Clone)");
        EXPECT_FLOAT_EQ(map.MinXRot(), data.minXRot);
        EXPECT_FLOAT_EQ(map.MaxXRot(), data.maxXRot);
        EXPECT_FLOAT_EQ(map.MinYRot(), data.minYRot);
        EXPECT_FLOAT_EQ(map.MaxYRot(), data.maxYRot);
        EXPECT_EQ(map.InitRot(), data.initRot);
        EXPECT_FLOAT_EQ(map.minRandomYRot, data.minRandomYRot);
        EXPECT_FLOAT_EQ(map.maxRandomXRot, data.maxRandomXRot);
        EXPECT_EQ(map.enableFog, data.enableFog);
        EXPECT_EQ(map.fogColor, data.day.fogColor);
        EXPECT_FLOAT_EQ(map.fogStart, data.fogStart);
        EXPECT_FLOAT_EQ(map.fogEnd, data.fogEnd);
        ASSERT_NE(map.skyboxMat, nullptr);
        EXPECT_EQ(map.skyboxMat->color, data.day.skybox.top);
        EXPECT_EQ(map.skyboxMat->emission, data.day.skybox.horizon);
        ASSERT_NE(map.HunterSpawnPoint(), nullptr);
        EXPECT_EQ(map.HunterSpawnPoint()->position(), data.hunterSpawnPosition);
        EXPECT_TRUE(map.HunterSpawnPoint()->IsChildOf(map.transform()));

        // Characters: named, placed, posed and coloured as authored, with their
        // lists made of the shared library entries (identity matters for the fit).
        ASSERT_EQ(map.Characters().size(), data.characters.size());
        ASSERT_EQ(map.CharacterGroups().size(), data.characterGroups.size());
        std::vector<const MapData::Spot*> spots;
        for (const MapData::Spot& s : data.characters) spots.push_back(&s);
        for (const MapData::Group& g : data.characterGroups) {
            for (const MapData::Spot& s : g.characters) spots.push_back(&s);
        }
        for (std::size_t g = 0; g < data.characterGroups.size(); ++g)
            EXPECT_EQ(map.CharacterGroups()[g].characters.size(), data.characterGroups[g].characters.size());
        const std::vector<Character*> all = Everyone(map);
        ASSERT_EQ(all.size(), spots.size());
        std::set<const Character*> distinct(all.begin(), all.end());
        EXPECT_EQ(distinct.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            const Character& c = *all[i];
            const MapData::Spot& s = *spots[i];
            SCOPED_TRACE(s.name);
            EXPECT_EQ(c.gameObject().name(), s.name);
            EXPECT_TRUE(c.gameObject().activeInHierarchy());
            EXPECT_TRUE(c.transform().IsChildOf(map.transform()));
            EXPECT_EQ(c.transform().position(), s.position);
            EXPECT_FLOAT_EQ(c.transform().localScale().x, s.scale);
            EXPECT_EQ(c.CanBePlayer(), s.canBePlayer);
            EXPECT_EQ(c.Difficulty(), s.difficulty);
            EXPECT_EQ(c.PoseConfig(), Content().FindPose(s.pose));
            EXPECT_EQ(c.MaterialConfig(), Content().FindMaterial(s.colour));
            ASSERT_EQ(c.PoseConfigs().size(), s.poseConfigs.size());
            for (std::size_t k = 0; k < s.poseConfigs.size(); ++k)
                EXPECT_EQ(c.PoseConfigs()[k], Content().FindPose(s.poseConfigs[k]));
            ASSERT_EQ(c.FitPoseConfigs().size(), s.fitPoseConfigs.size());
            for (std::size_t k = 0; k < s.fitPoseConfigs.size(); ++k)
                EXPECT_EQ(c.FitPoseConfigs()[k], Content().FindPose(s.fitPoseConfigs[k]));
            ASSERT_EQ(c.MaterialConfigs().size(), s.materialConfigs.size());
            for (std::size_t k = 0; k < s.materialConfigs.size(); ++k)
                EXPECT_EQ(c.MaterialConfigs()[k], Content().FindMaterial(s.materialConfigs[k]));
            ASSERT_EQ(c.FitMaterialConfigs().size(), s.fitMaterialConfigs.size());
            for (std::size_t k = 0; k < s.fitMaterialConfigs.size(); ++k)
                EXPECT_EQ(c.FitMaterialConfigs()[k], Content().FindMaterial(s.fitMaterialConfigs[k]));
            // What the hunter sees is worn by every body part.
            for (const auto& r : c.rend) EXPECT_EQ(r->sharedMaterial(), Content().FindMaterial(s.colour)->mat);
            // Shots kill it: every collider of the body is on the Target layer.
            const auto colliders = c.gameObject().GetComponentsInChildren<engine::Collider>(true);
            EXPECT_EQ(colliders.size(), 11u);
            for (const engine::Collider* col : colliders)
                EXPECT_EQ(col->gameObject().layer(), game::GameLayer::Target()) << col->gameObject().name();
        }

        // Props: one object per prop, every part drawn in its palette colour and
        // (unless left out) stopping shots on the default layer.
        engine::Transform* props = map.transform().Find(MapTemplates::kPropsName);
        ASSERT_NE(props, nullptr);
        ASSERT_EQ(props->childCount(), static_cast<int>(data.props.size()));
        for (int i = 0; i < props->childCount(); ++i) {
            const MapData::Prop& prop = data.props[static_cast<std::size_t>(i)];
            engine::Transform& holder = *props->GetChild(i);
            EXPECT_EQ(holder.gameObject().name(), prop.name);
            ASSERT_EQ(holder.childCount(), static_cast<int>(prop.parts.size())) << prop.name;
            for (int j = 0; j < holder.childCount(); ++j) {
                const MapData::Part& part = prop.parts[static_cast<std::size_t>(j)];
                engine::GameObject& go = holder.GetChild(j)->gameObject();
                const engine::MeshRenderer* r = go.GetComponent<engine::MeshRenderer>();
                ASSERT_NE(r, nullptr);
                const auto palette = Content().FindMaterial(data.FindPalette(part.colour)->colour);
                const engine::Color want(std::min(1.0f, palette->mat->color.r * part.shade),
                                         std::min(1.0f, palette->mat->color.g * part.shade),
                                         std::min(1.0f, palette->mat->color.b * part.shade));
                EXPECT_EQ(r->sharedMaterial()->color, want) << prop.name << " part " << j;
                const engine::Collider* col = go.GetComponent<engine::Collider>();
                EXPECT_EQ(col != nullptr, part.collider) << prop.name << " part " << j;
                EXPECT_EQ(go.layer(), 0);
            }
        }

        // The map's light, and the night behaviour waiting on an inactive object.
        engine::Transform* light = map.transform().Find(MapTemplates::kMapLightName);
        ASSERT_NE(light, nullptr);
        engine::Light* sun = light->gameObject().GetComponent<engine::Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_FLOAT_EQ(sun->intensity(), data.day.lightIntensity);
        EXPECT_EQ(sun->color(), data.day.lightColor);
        engine::Transform* night = map.transform().Find(MapTemplates::kNightMapName);
        ASSERT_NE(night, nullptr);
        EXPECT_FALSE(night->gameObject().activeSelf());
        const game::NightMap* nm = night->gameObject().GetComponent<game::NightMap>();
        ASSERT_NE(nm, nullptr);
        EXPECT_EQ(nm->mapLight.get(), sun);
        EXPECT_FLOAT_EQ(nm->lightIntensity, data.night.lightIntensity);
        EXPECT_FLOAT_EQ(nm->scopedLightIntensity, data.night.scopedLightIntensity);
    }
}

TEST_F(HuntMapsTemplate, CopiesOfATemplateAreIndependent) {
    engine::Engine engine;
    game::GameLayer::Register(engine);
    const game::Prefab prefab = MapTemplates::Get(Content(), "Farm");
    // Apart, so that the physics has no overlapping bodies to sort out.
    engine::GameObject* a = prefab.Instantiate(engine);
    engine::GameObject* b = prefab.Instantiate(engine, {500, 0, 0}, engine::Quaternion::identity());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    game::Map& first = *a->GetComponent<game::Map>();
    game::Map& second = *b->GetComponent<game::Map>();
    ASSERT_FALSE(first.Characters().empty());
    EXPECT_NE(first.Characters()[0].get(), second.Characters()[0].get());
    first.Characters()[0]->gameObject().SetActive(false);
    EXPECT_TRUE(second.Characters()[0]->gameObject().activeSelf());
    // The template outlives the content it came from.
    engine::GameObject* c = nullptr;
    {
        const game::Prefab copy = MapTemplates::Make(Content(), *Content().FindMap("Park"));
        c = copy.Instantiate(engine, {-500, 0, 0}, engine::Quaternion::identity());
    }
    EXPECT_NE(c, nullptr);
}

// Enough easy spots that any level of the plan can be a first play on its map
// (the round then picks difficulty 0 only; a group takes one place).
TEST_F(HuntMapsTemplate, EveryLevelCanBeFilledOnAFirstPlay) {
    std::map<std::string, game::Map*> built;
    for (const auto& mapCfg : Content().gameCfg.mapCfgGroup.mapConfigs) {
        for (const auto& level : mapCfg.levelConfigs) {
            SCOPED_TRACE(mapCfg.name + " on " + level.mapPrefab);
            game::Map*& found = built[level.mapPrefab];
            if (!found) found = &Build(level.mapPrefab);
            const game::Map& map = *found;
            EXPECT_GE(map.Characters().size(), 12u);
            EXPECT_GE(map.CharacterGroups().size(), 2u);
            for (const auto& g : map.CharacterGroups()) {
                EXPECT_GE(g.characters.size(), 2u);
                EXPECT_LE(g.characters.size(), 4u);
            }
            const auto easy = std::count_if(map.Characters().begin(), map.Characters().end(),
                                            [](const auto& c) { return c->Difficulty() == 0; });
            const auto players = std::count_if(map.Characters().begin(), map.Characters().end(),
                                               [](const auto& c) { return c->CanBePlayer(); });
            EXPECT_GE(players, 1);
            if (level.isHider)
                EXPECT_GE(static_cast<int>(map.Characters().size()), level.hiderCount);
            else
                EXPECT_GE(static_cast<int>(easy), level.hiderCount - 1);
        }
    }
}

// From the spawn point: every hider lies inside the view's bounds, easy ones show
// their chest to a straight shot, and no hider is walled in completely.
TEST_F(HuntMapsTemplate, HidersAreInViewAndFindableFromThePerch) {
    for (const std::string& name : MapNames()) {
        SCOPED_TRACE(name);
        game::Map& map = Build(name);
        const Vector3 eye = map.HunterSpawnPoint()->position();
        const Vector3 init = map.InitRot();
        for (Character* c : Everyone(map)) {
            SCOPED_TRACE(c->gameObject().name());
            const Vector3 chest = c->Chest()->position();
            const Vector3 to = chest - eye;
            const float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
            const float pitch = std::atan2(-to.y, std::hypot(to.x, to.z)) * engine::Mathf::Rad2Deg;
            EXPECT_GE(yaw, init.y + map.MinYRot());
            EXPECT_LE(yaw, init.y + map.MaxYRot());
            EXPECT_GE(pitch, init.x + map.MinXRot());
            EXPECT_LE(pitch, init.x + map.MaxXRot());
            engine::Transform* head = c->transform().Find("pelvis/chest/head");
            ASSERT_NE(head, nullptr);
            const Vector3 headCentre = head->GetChild(0)->position();
            const std::string chestBlocker = Blocker(eye, chest, *c);
            if (c->Difficulty() == 0) {
                EXPECT_EQ(chestBlocker, "") << c->gameObject().name() << ": the chest of an easy hider is hidden";
            } else if (!chestBlocker.empty()) {
                EXPECT_EQ(Blocker(eye, headCentre, *c), "") << c->gameObject().name() << ": nothing of it shows";
            }
        }
    }
}

// The lowest point of a collider in world space.
float Bottom(const engine::Collider& col) {
    const engine::Transform& t = col.transform();
    const float scale = t.lossyScale().y;
    if (const auto* s = dynamic_cast<const engine::SphereCollider*>(&col))
        return t.TransformPoint(s->center()).y - s->radius() * scale;
    if (const auto* c = dynamic_cast<const engine::CapsuleCollider*>(&col)) {
        Vector3 axis;
        axis[c->direction()] = std::max(0.0f, c->height() * 0.5f - c->radius());
        const float a = t.TransformPoint(c->center() + axis).y, b = t.TransformPoint(c->center() - axis).y;
        return std::min(a, b) - c->radius() * scale;
    }
    return t.position().y;
}

// Posed hiders rest on what is under them: not floating, not sunk into it.
TEST_F(HuntMapsTemplate, HidersRestOnTheSurfaceUnderThem) {
    for (const std::string& name : MapNames()) {
        SCOPED_TRACE(name);
        game::Map& map = Build(name);
        const int scenery = ~(1 << game::GameLayer::Target());
        for (Character* c : Everyone(map)) {
            SCOPED_TRACE(c->gameObject().name());
            float lowest = engine::Mathf::Infinity;
            const engine::Collider* low = nullptr;
            for (const engine::Collider* col : c->gameObject().GetComponentsInChildren<engine::Collider>())
                if (const float b = Bottom(*col); b < lowest) {
                    lowest = b;
                    low = col;
                }
            ASSERT_NE(low, nullptr);
            // A sitter rests on the seat of the trousers; the shins may hang lower.
            const bool sitting = c->PoseConfig() && c->PoseConfig()->name == "Sit";
            const engine::Collider* rest =
                sitting ? c->transform().Find("pelvis")->gameObject().GetComponent<engine::Collider>() : low;
            const float bottom = Bottom(*rest);
            const Vector3 at = rest->transform().position();
            // A fat ray, so that a rail or a roof ridge under the hider counts.
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::SphereCast(*current_, Vector3(at.x, bottom + 0.5f, at.z), 0.12f,
                                                    Vector3::down(), hit, 10.0f, scenery))
                << "nothing under the hider";
            EXPECT_NEAR(bottom, hit.point.y, 0.12f) << "resting on " << hit.collider->gameObject().name();
        }
    }
}

}  // namespace
