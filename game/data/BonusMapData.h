#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/MapData.h"

namespace game {

// One bonus map as authored in content/game/bonus_maps/<name>.json: the range's
// scenery (props in the hunt maps' form), the hunter's stand and view, the day and
// night looks, and the targets on their rails. BonusMapTemplates builds it.
struct BonusMapData {
    // A colour of the map's palette, given directly: targets want bright paint
    // that the hiders' colour library does not have.
    struct PaletteColour {
        std::string name;
        engine::Color color;
    };

    enum class TargetKind { Bullseye, Silhouette };

    // One target and its rail. The rail ends and the body are placed relative to
    // the target, which stands on the ground; its +Z looks away from the hunter.
    struct TargetSpot {
        std::string name;
        TargetKind kind = TargetKind::Bullseye;
        engine::Vector3 position;
        engine::Vector3 rotation;  // Euler degrees
        // Height of the body (board or silhouette) in metres.
        float size = 1.0f;
        // The rail's ends, relative to the target.
        engine::Vector3 min, max;
        // Seconds of one run from min to max at speed factor 1.
        float travelTime = 2.0f;
        int baseRewardValue = 10;
        // Palette names: the body, its second paint (rings, the silhouette's
        // zone), and the centre (the bullseye, the head).
        std::string main, second, centre;
    };

    // The splinters a hit knocks off a target (in the target's main colour).
    struct HitFx {
        int count = 14;
        float size = 0.1f;
        float speed = 4.0f;
        float lifetime = 0.6f;
        float gravity = 1.0f;
    };

    std::string name;  // also the file name and the level plan's bonusMapPrefab
    std::vector<PaletteColour> palette;

    engine::Vector3 hunterSpawnPosition;
    engine::Vector3 hunterSpawnRotation;
    // Pitch (X) and yaw (Y) bounds of the view, degrees, relative to initRot.
    float minXRot = 0.0f, maxXRot = 0.0f, minYRot = 0.0f, maxYRot = 0.0f;
    engine::Vector3 initRot;

    bool enableFog = true;
    float fogStart = 0.0f, fogEnd = 100.0f;
    MapData::Look day, night;
    // Seconds a hit target takes to fall back.
    float fallTime = 0.45f;
    // Palette names of every target's rail and trolley, and of its post and the board's back.
    std::string railColour, postColour;
    HitFx hitFx;

    std::vector<MapData::Prop> props;
    std::vector<TargetSpot> targets;

    // Nothing for an unknown palette name.
    const PaletteColour* FindPalette(const std::string& paletteName) const {
        for (const PaletteColour& p : palette)
            if (p.name == paletteName) return &p;
        return nullptr;
    }
};

}  // namespace game
