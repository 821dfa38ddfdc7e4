/*
 * Reads props and day or night looks out of content nodes, checking values on the way. ReadProp
 * and ReadLook are built from the small field readers, and vectors and colours both go through
 * ReadNumbers. A bad value is reported on its node and reading carries on with a fallback or the
 * value as read, so one pass can report several problems. CheckAllFieldsRead comes last for a
 * node, after the reads of its fields.
 */
#include "game/data/MapPropReader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/JsonValue.h"
#include "engine/render/PrimitiveMesh.h"

namespace game {

using engine::ContentNode;

namespace {

std::optional<engine::PrimitiveType> ShapeFromName(const std::string& name) {
    static const std::pair<const char*, engine::PrimitiveType> shapes[] = {
        {"Sphere", engine::PrimitiveType::Sphere}, {"Capsule", engine::PrimitiveType::Capsule},
        {"Cylinder", engine::PrimitiveType::Cylinder}, {"Cube", engine::PrimitiveType::Cube},
        {"Plane", engine::PrimitiveType::Plane}, {"Quad", engine::PrimitiveType::Quad},
        {"Cone", engine::PrimitiveType::Cone},
    };
    for (const auto& [n, shape] : shapes)
        if (name == n) return shape;
    // The caller reports the unknown name, since it holds the node; the list in its message has to
    // match the table above.
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<float>> MapPropReader::ReadNumbers(const ContentNode& node, std::string_view field,
                                                            std::size_t minCount, std::size_t maxCount) {
    const ContentNode value = node.Field(field);
    if (!value.valid()) return std::nullopt;
    if (!value.value().isArray()) {
        value.Fail("expected an array, got " + value.value().Summary());
        return std::nullopt;
    }
    std::vector<float> numbers;
    // One bad element doesn't stop the loop, so As sees the remaining elements too. The array is
    // then dropped without a further message about its length.
    bool ok = true;
    for (const ContentNode& element : value.Elements()) {
        numbers.push_back(element.As<float>());
        ok = ok && element.value().isNumber();
    }
    if (!ok) return std::nullopt;
    if (numbers.size() < minCount || numbers.size() > maxCount) {
        // A fixed length gives "expected 3 numbers", a range such as a colour's gives "expected 3
        // to 4 numbers".
        value.Fail(minCount == maxCount
                       ? "expected " + std::to_string(minCount) + " numbers"
                       : "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " numbers");
        return std::nullopt;
    }
    return numbers;
}

engine::Vector3 MapPropReader::ReadVector3(const ContentNode& node, std::string_view field) {
    if (auto xyz = ReadNumbers(node, field, 3, 3)) return {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
    return {};
}

engine::Color MapPropReader::ReadColour(const ContentNode& node, std::string_view field) {
    auto rgba = ReadNumbers(node, field, 3, 4);
    if (!rgba) return engine::Color::white();
    // An out-of-range channel is reported but not clamped; the colour is still returned as read.
    // Three numbers give an alpha of 1.
    if (std::any_of(rgba->begin(), rgba->end(), [](float c) { return c < 0.0f || c > 1.0f; }))
        node.Field(field).Fail("expected values from 0 to 1");
    return {(*rgba)[0], (*rgba)[1], (*rgba)[2], rgba->size() == 4 ? (*rgba)[3] : 1.0f};
}

float MapPropReader::ReadFloat(const ContentNode& node, std::string_view field, float min, float max) {
    const ContentNode value = node.Field(field);
    const float f = value.As<float>();
    // Both bounds are allowed. The range is tested only for a real number, so a missing or
    // mistyped field doesn't get a second message, and a value outside the range is returned
    // unclamped.
    if (value.valid() && value.value().isNumber() && (f < min || f > max))
        value.Fail("expected a number from " + engine::JsonValue(static_cast<double>(min)).Dump() + " to " +
                   engine::JsonValue(static_cast<double>(max)).Dump() + ", got " + value.value().Summary());
    return f;
}

std::string MapPropReader::ReadName(const ContentNode& node, std::string_view field) {
    const ContentNode value = node.Field(field);
    std::string text = value.As<std::string>();
    // Only a text that is present but empty is reported here; a missing or mistyped field is left
    // to As.
    if (value.valid() && value.value().isString() && text.empty()) value.Fail("expected a non-empty text");
    return text;
}

MapData::Look MapPropReader::ReadLook(const ContentNode& node, bool night) {
    MapData::Look look;
    const ContentNode sky = node.Field("skybox");
    look.skybox.top = ReadColour(sky, "top");
    look.skybox.horizon = ReadColour(sky, "horizon");
    // The sky is a node of its own, so it needs its own check besides the one on the look.
    sky.CheckAllFieldsRead();
    look.fogColor = ReadColour(node, "fogColor");
    look.lightColor = ReadColour(node, "lightColor");
    look.lightRotation = ReadVector3(node, "lightRotation");
    look.lightIntensity = ReadFloat(node, "lightIntensity", 0.0f, 8.0f);
    // A day look takes its normal intensity for the scope and leaves scopedLightIntensity unread,
    // so the field doesn't count as read in the check below.
    look.scopedLightIntensity = night ? ReadFloat(node, "scopedLightIntensity", 0.0f, 8.0f) : look.lightIntensity;
    node.CheckAllFieldsRead();
    return look;
}

MapData::Prop MapPropReader::ReadProp(const ContentNode& node,
                                      const std::function<bool(const std::string&)>& hasColour) {
    MapData::Prop prop;
    prop.name = ReadName(node, "name");
    prop.position = ReadVector3(node, "position");
    prop.rotation = node.Has("rotation") ? ReadVector3(node, "rotation") : engine::Vector3();
    const ContentNode parts = node.Field("parts");
    for (const ContentNode& p : parts.Elements()) {
        MapData::Part part;
        const std::string shape = p.Get<std::string>("shape");
        // After an unknown shape the part stays a Cube and its other fields are still read and
        // checked. The message is kept for texts, so a missing or non-text shape isn't reported
        // twice.
        if (const auto found = ShapeFromName(shape))
            part.shape = *found;
        else if (p.Field("shape").valid() && p.Field("shape").value().isString())
            p.Field("shape").Fail("unknown shape \"" + shape +
                                  "\" (expected one of: Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone)");
        part.position = ReadVector3(p, "position");
        part.rotation = p.Has("rotation") ? ReadVector3(p, "rotation") : engine::Vector3();
        part.scale = ReadVector3(p, "scale");
        part.colour = ReadName(p, "colour");
        // An empty name was already dealt with by ReadName. An empty hasColour function switches
        // the palette check off; calling it would throw.
        if (!part.colour.empty() && hasColour && !hasColour(part.colour))
            p.Field("colour").Fail("no colour \"" + part.colour + "\" in the map's palette");
        // Without the field the part keeps its default shade of 1.
        if (p.Has("shade")) part.shade = ReadFloat(p, "shade", 0.1f, 2.0f);
        part.collider = p.Get<bool>("collider", true);
        p.CheckAllFieldsRead();
        prop.parts.push_back(std::move(part));
    }
    // Only a real array with no elements is reported here; a missing or mistyped "parts" also
    // leaves the prop empty, but that is a different problem.
    if (parts.valid() && parts.value().isArray() && prop.parts.empty()) parts.Fail("expected at least one part");
    node.CheckAllFieldsRead();
    return prop;
}

}  // namespace game
