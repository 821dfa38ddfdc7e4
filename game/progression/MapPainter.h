#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

struct MapData;

// A small picture of a map as the hunter first sees it from the perch: the day
// sky, then every prop part drawn from the map's own record, lit by the map's
// light and faded into its fog, nearest in front. No image file: the picture
// is painted from the same data the level is built from.
class MapPainter {
public:
    MapPainter() = delete;

    static constexpr float kFieldOfView = 60.0f;

    // `colourOf` turns a palette name of the map into its colour.
    static std::shared_ptr<engine::Texture> Paint(const MapData& map,
                                                  const std::function<engine::Color(const std::string&)>& colourOf,
                                                  int width, int height);
};

}  // namespace game
