/*
 * Turns optional fields of tuning objects into checked floats, whole numbers, colours and vectors.
 * A Read call finds its field through ReadField, which hands the node to the matching value form
 * and assigns only a value that passed. Range and Above take their number from FloatOf, while
 * Colour and Vector take theirs from FloatsOf, which runs Range on each element. Wrong bounds and
 * lengths are reported through the node's Fail, and an empty optional carries the refusal back up.
 */
#include "game/data/TuningFields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/ContentNode.h"

namespace game {

namespace {

using engine::ContentNode;

// The node as a float. A wrong type, or a number past a float's range, is
// reported by the node itself; either gives nothing.
std::optional<float> FloatOf(const ContentNode& value) {
    if (!value.valid()) return std::nullopt;
    const float f = value.As<float>();
    const engine::JsonValue& raw = value.value();
    // As returns a plain float even after a report, so the raw value is tested again to tell a
    // refusal from a result: 1e39 is past the float maximum of about 3.4e38 and gives nothing.
    if (!raw.isNumber() || std::fabs(raw.AsDouble()) > static_cast<double>(std::numeric_limits<float>::max()))
        return std::nullopt;
    return f;
}

// The elements of an array of numbers, each from `min` to `max`; nothing after the first report.
std::optional<std::vector<float>> FloatsOf(const ContentNode& value, std::string_view shape, float min, float max) {
    if (!value.valid()) return std::nullopt;
    if (!value.value().isArray()) {
        value.Fail("expected " + std::string(shape) + ", got " + value.value().Summary());
        return std::nullopt;
    }
    std::vector<float> out;
    for (const ContentNode& element : value.Elements()) {
        // Range reports on the element's own node, so the message belongs to the wrong element and
        // not to the whole array.
        const std::optional<float> f = TuningFields::Range(element, min, max);
        if (!f) return std::nullopt;
        out.push_back(*f);
    }
    return out;
}

template <class T, class Reader>
void ReadField(const ContentNode& node, std::string_view field, T& out, Reader read) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    // A default the caller put in `out` survives a refused value, because only a filled optional
    // is assigned.
    if (const auto v = read(*value)) out = *v;
}

}  // namespace

std::string TuningFields::Number(float f) {
    // The shortest form of a float takes at most about 15 characters, so 32 always suffice and the
    // error code needs no check. to_chars writes no terminator, hence the string is built from the
    // end pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), f);
    return std::string(text, result.ptr);
}

std::optional<float> TuningFields::Range(const ContentNode& value, float min, float max) {
    const std::optional<float> f = FloatOf(value);
    if (!f) return std::nullopt;
    // Negating the whole test also refuses NaN, for which both comparisons are false; `f < min ||
    // f > max` would let it through.
    if (!(*f >= min && *f <= max)) {
        value.Fail((max == kNoLimit ? "expected a number of at least " + Number(min)
                                    : "expected a number from " + Number(min) + " to " + Number(max)) +
                   ", got " + value.value().Summary());
        return std::nullopt;
    }
    return f;
}

std::optional<float> TuningFields::Above(const ContentNode& value, float bound, float max) {
    const std::optional<float> f = FloatOf(value);
    if (!f) return std::nullopt;
    // The bound itself is refused: with bound 0, the value 0 fails and 0.01 passes.
    if (!(*f > bound && *f <= max)) {
        value.Fail("expected a number above " + Number(bound) + (max == kNoLimit ? "" : " and at most " + Number(max)) +
                   ", got " + value.value().Summary());
        return std::nullopt;
    }
    return f;
}

std::optional<int> TuningFields::Whole(const ContentNode& value, int min, int max) {
    if (!value.valid()) return std::nullopt;
    // Read wide, so a count far out of range is told as such rather than as too large for an int.
    const std::int64_t n = value.As<std::int64_t>();
    const engine::JsonValue& raw = value.value();
    // A fraction differs from its truncation (2.5 against 2) and gives nothing, while 3.0 passes
    // this test. 0x1p63 is 2 to the power 63, the first double too large for an int64.
    if (!raw.isNumber() || raw.AsDouble() != std::trunc(raw.AsDouble()) || std::fabs(raw.AsDouble()) >= 0x1p63)
        return std::nullopt;
    if (n < min || n > max) {
        value.Fail((max == kNoCount ? "expected a whole number of at least " + std::to_string(min)
                                    : "expected a whole number from " + std::to_string(min) + " to " +
                                          std::to_string(max)) +
                   ", got " + raw.Summary());
        return std::nullopt;
    }
    // The cast loses nothing, since n now lies between two ints.
    return static_cast<int>(n);
}

std::optional<engine::Color> TuningFields::Colour(const ContentNode& value) {
    const std::optional<std::vector<float>> c = FloatsOf(value, "[r, g, b] or [r, g, b, a]", 0.0f, 1.0f);
    if (!c) return std::nullopt;
    // The length is checked after the elements, so [0.5, 2] is reported for its 2, which is above
    // 1, and not for having two numbers.
    if (c->size() != 3 && c->size() != 4) {
        value.Fail("expected 3 or 4 numbers, got " + std::to_string(c->size()));
        return std::nullopt;
    }
    return engine::Color((*c)[0], (*c)[1], (*c)[2], c->size() == 4 ? (*c)[3] : 1.0f);
}

std::optional<engine::Vector3> TuningFields::Vector(const ContentNode& value) {
    // Infinite bounds let every finite component through, negative ones included.
    const std::optional<std::vector<float>> v = FloatsOf(value, "[x, y, z]", -kNoLimit, kNoLimit);
    if (!v) return std::nullopt;
    if (v->size() != 3) {
        value.Fail("expected 3 numbers [x, y, z], got " + std::to_string(v->size()));
        return std::nullopt;
    }
    return engine::Vector3{(*v)[0], (*v)[1], (*v)[2]};
}

void TuningFields::ReadRange(const ContentNode& node, std::string_view field, float min, float max, float& out) {
    ReadField(node, field, out, [&](const ContentNode& v) { return Range(v, min, max); });
}

void TuningFields::ReadAbove(const ContentNode& node, std::string_view field, float bound, float& out) {
    ReadAbove(node, field, bound, kNoLimit, out);
}

void TuningFields::ReadAbove(const ContentNode& node, std::string_view field, float bound, float max, float& out) {
    ReadField(node, field, out, [&](const ContentNode& v) { return Above(v, bound, max); });
}

void TuningFields::ReadWhole(const ContentNode& node, std::string_view field, int min, int max, int& out) {
    ReadField(node, field, out, [&](const ContentNode& v) { return Whole(v, min, max); });
}

void TuningFields::ReadColour(const ContentNode& node, std::string_view field, engine::Color& out) {
    ReadField(node, field, out, [](const ContentNode& v) { return Colour(v); });
}

void TuningFields::ReadVector(const ContentNode& node, std::string_view field, engine::Vector3& out) {
    ReadField(node, field, out, [](const ContentNode& v) { return Vector(v); });
}

}  // namespace game
