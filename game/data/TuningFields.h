#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ContentNode;
}

namespace game {

// The checked readers behind the tuning files' optional fields (sizes, limits,
// counts, colours, offsets), so every file words its problems the same way.
//
// The value forms take the field's node and give nothing after a report (a wrong
// type is reported by the node, a value out of bounds here) and, silently, for a
// broken node. The Read forms take an optional field of an object: `out` keeps
// its value when the field is absent, null or wrong.
class TuningFields {
public:
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    static constexpr int kNoCount = std::numeric_limits<int>::max();

    // A number from `min` to `max` (no upper end with kNoLimit).
    static std::optional<float> Range(const engine::ContentNode& value, float min, float max = kNoLimit);
    // A number above `bound` and at most `max`.
    static std::optional<float> Above(const engine::ContentNode& value, float bound, float max = kNoLimit);
    // A whole number from `min` to `max` (no upper end with kNoCount).
    static std::optional<int> Whole(const engine::ContentNode& value, int min, int max = kNoCount);
    // [r, g, b] or [r, g, b, a], each 0..1; alpha 1 when left out.
    static std::optional<engine::Color> Colour(const engine::ContentNode& value);
    // [x, y, z].
    static std::optional<engine::Vector3> Vector(const engine::ContentNode& value);

    static void ReadRange(const engine::ContentNode& node, std::string_view field, float min, float max, float& out);
    static void ReadAbove(const engine::ContentNode& node, std::string_view field, float bound, float& out);
    static void ReadAbove(const engine::ContentNode& node, std::string_view field, float bound, float max,
                          float& out);
    static void ReadWhole(const engine::ContentNode& node, std::string_view field, int min, int max, int& out);
    static void ReadColour(const engine::ContentNode& node, std::string_view field, engine::Color& out);
    static void ReadVector(const engine::ContentNode& node, std::string_view field, engine::Vector3& out);

    // The shortest text that reads back as the same float (0.08, 30, 1.5), for
    // the loaders' own messages about fields that disagree.
    static std::string Number(float f);
};

}  // namespace game
