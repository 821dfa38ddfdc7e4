#pragma once

#include <functional>
#include <string>

#include "game/data/MapData.h"

namespace engine {
class ContentNode;
}

namespace game {

// The records every kind of map shares: props and the day and night looks.
// A failed read reports through the node's reader and gives a plain value.
class MapPropReader {
public:
    MapPropReader() = delete;

    // A prop and its parts; `hasColour` says whether a part's colour name is in
    // the map's palette.
    static MapData::Prop ReadProp(const engine::ContentNode& node,
                                  const std::function<bool(const std::string&)>& hasColour);
    // A day look, or a night one (which also has scopedLightIntensity).
    static MapData::Look ReadLook(const engine::ContentNode& node, bool night);
};

}  // namespace game
