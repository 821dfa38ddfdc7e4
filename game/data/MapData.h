#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"

namespace game {

// One map as authored in content/game/maps/<name>.json: what MapTemplates builds
// the Map tree from. Poses and colours are held by name (entries of the pose and
// colour libraries); GameContent checks that they exist.
struct MapData {
    // A colour of the map's palette. Palette colours are entries of the colour
    // library, so hiders wearing them blend into the props of the same colour.
    struct PaletteColour {
        std::string name;    // what parts call it ("Grass")
        std::string colour;  // library entry ("GrassGreen")
    };

    // One primitive of a prop, placed relative to the prop.
    struct Part {
        engine::PrimitiveType shape = engine::PrimitiveType::Cube;
        engine::Vector3 position;
        engine::Vector3 rotation;  // Euler degrees
        engine::Vector3 scale = engine::Vector3::one();
        std::string colour;  // a palette name
        // Brightness factor on the palette colour (darker roofs, windows).
        float shade = 1.0f;
        // Scenery stops shots; small trim may leave it out.
        bool collider = true;
    };

    // A piece of scenery: a house, a tree, a fence run...
    struct Prop {
        std::string name;
        engine::Vector3 position;
        engine::Vector3 rotation;
        std::vector<Part> parts;
    };

    // A hiding spot: a placed character and what blends in there.
    struct Spot {
        std::string name;
        engine::Vector3 position;  // the character's root, at its feet
        engine::Vector3 rotation;
        float scale = 1.0f;
        // What the hunter sees.
        std::string pose;
        std::string colour;
        // Offered to a player hiding here, and the ones that blend in.
        std::vector<std::string> poseConfigs, fitPoseConfigs;
        std::vector<std::string> materialConfigs, fitMaterialConfigs;
        int difficulty = 0;  // 0: seen through the scope at a glance
        bool canBePlayer = false;
    };

    struct Group {
        std::string name;
        std::vector<Spot> characters;
    };

    // A vertical gradient: the top, and the horizon and below.
    struct Sky {
        engine::Color top, horizon;
    };

    // Day or night lighting of the map.
    struct Look {
        Sky skybox;
        engine::Color fogColor;
        engine::Color lightColor = engine::Color::white();
        engine::Vector3 lightRotation{50.0f, -30.0f, 0.0f};
        float lightIntensity = 1.0f;
        // Night only: the light while looking through the scope.
        float scopedLightIntensity = 1.0f;
    };

    std::string name;  // also the file name and the level plan's mapPrefab
    std::vector<PaletteColour> palette;

    engine::Vector3 hunterSpawnPosition;
    engine::Vector3 hunterSpawnRotation;
    // Pitch (X) and yaw (Y) bounds of the view, degrees, relative to initRot.
    float minXRot = 0.0f, maxXRot = 0.0f, minYRot = 0.0f, maxYRot = 0.0f;
    engine::Vector3 initRot;
    // Where the bot hunter aims when it misses on purpose.
    float minRandomXRot = 0.0f, maxRandomXRot = 0.0f, minRandomYRot = 0.0f, maxRandomYRot = 0.0f;

    bool enableFog = true;
    float fogStart = 0.0f, fogEnd = 100.0f;
    Look day, night;

    std::vector<Prop> props;
    std::vector<Spot> characters;
    std::vector<Group> characterGroups;

    // Nothing for an unknown palette name.
    const PaletteColour* FindPalette(const std::string& paletteName) const {
        for (const PaletteColour& p : palette)
            if (p.name == paletteName) return &p;
        return nullptr;
    }
};

}  // namespace game
