#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "game/data/GunSkin.h"

namespace engine {
class Engine;
class Sprite;
}  // namespace engine

namespace game {

// The drawn pictures of guns and maps on the progression panels: the game
// ships no image files, so a skin is the gun icon in its own colour and a map
// a tile in a colour of its theme.
class PreviewArt {
public:
    PreviewArt() = delete;

    static std::shared_ptr<const engine::Sprite> GunSprite(engine::Engine& engine);
    static engine::Color GunColor(GunSkin skin);
    // "Sniper3" -> "SNIPER 3".
    static std::string GunTitle(GunSkin skin);

    static std::shared_ptr<const engine::Sprite> MapSprite(engine::Engine& engine);
    // By the map's preview name; the same name always gives the same colour.
    static engine::Color MapColor(const std::string& preview);
    // "TownSquare" -> "TOWN SQUARE".
    static std::string MapTitle(const std::string& mapName);
};

}  // namespace game
