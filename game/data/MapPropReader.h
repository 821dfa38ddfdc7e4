#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "game/data/MapData.h"

namespace engine {
class ContentNode;
}

namespace game {

// The parts of a content file that every kind of map (and the other game
// files) shares: props, the day and night looks, numbers, vectors, colours and
// names. A failed read reports through the node's reader and gives a plain value.
class MapPropReader {
public:
    MapPropReader() = delete;

    // A prop and its parts; `hasColour` says whether a part's colour name is in
    // the map's palette.
    static MapData::Prop ReadProp(const engine::ContentNode& node,
                                  const std::function<bool(const std::string&)>& hasColour);
    // A day look, or a night one (which also has scopedLightIntensity).
    static MapData::Look ReadLook(const engine::ContentNode& node, bool night);

    // An array of `minCount` to `maxCount` numbers; nothing when unreadable.
    static std::optional<std::vector<float>> ReadNumbers(const engine::ContentNode& node, std::string_view field,
                                                         std::size_t minCount, std::size_t maxCount);
    // [x, y, z]; zero when unreadable.
    static engine::Vector3 ReadVector3(const engine::ContentNode& node, std::string_view field);
    // [r, g, b] or [r, g, b, a], each 0..1; white when unreadable.
    static engine::Color ReadColour(const engine::ContentNode& node, std::string_view field);
    // A number from `min` to `max`.
    static float ReadFloat(const engine::ContentNode& node, std::string_view field, float min, float max);
    // A text that is not empty.
    static std::string ReadName(const engine::ContentNode& node, std::string_view field);
};

}  // namespace game
