/*
 * Reads a map's props and its day and night looks from JSON into MapData records. Both readers
 * report problems on the node concerned and still return a record, so a caller has to go by the
 * reports and not by the result. Shape names are resolved here through a table, while colours stay
 * names and are only checked through the caller's callback.
 */
#include "game/data/MapPropReader.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/data/ContentRanges.h"

namespace game {

using engine::ContentNode;

namespace {

std::optional<engine::PrimitiveType> ShapeFromName(const std::string& name) {
    // The match is exact, so "cube" finds nothing. A new shape needs a row here and its name in
    // the message in ReadProp.
    static const std::pair<const char*, engine::PrimitiveType> shapes[] = {
        {"Sphere", engine::PrimitiveType::Sphere},     {"Capsule", engine::PrimitiveType::Capsule},
        {"Cylinder", engine::PrimitiveType::Cylinder}, {"Cube", engine::PrimitiveType::Cube},
        {"Plane", engine::PrimitiveType::Plane},       {"Quad", engine::PrimitiveType::Quad},
        {"Cone", engine::PrimitiveType::Cone},
    };
    for (const auto& [n, shape] : shapes)
        if (name == n) return shape;
    return std::nullopt;
}

}  // namespace

MapData::Look MapPropReader::ReadLook(const ContentNode& node, bool night) {
    MapData::Look look;
    const ContentNode sky = node.Field("skybox");
    look.skybox.top = sky.Get<engine::Color>("top");
    look.skybox.horizon = sky.Get<engine::Color>("horizon");
    sky.CheckAllFieldsRead();
    look.fogColor = node.Get<engine::Color>("fogColor");
    look.lightColor = node.Get<engine::Color>("lightColor");
    look.lightRotation = node.Get<engine::Vector3>("lightRotation", ContentRanges::kAngle);
    look.lightIntensity = node.Get<float>("lightIntensity", engine::ContentBounds::From(0.0f, 8.0f));
    // By day the scoped value is a copy, so a lightIntensity of 1.2 gives 1.2 for both. The field
    // itself is not read then, and one given in a day look is left over for the check below.
    look.scopedLightIntensity =
        night ? node.Get<float>("scopedLightIntensity", engine::ContentBounds::From(0.0f, 8.0f)) : look.lightIntensity;
    node.CheckAllFieldsRead();
    return look;
}

MapData::Prop MapPropReader::ReadProp(const ContentNode& node,
                                      const std::function<bool(const std::string&)>& hasColour) {
    MapData::Prop prop;
    prop.name = node.Get<std::string>("name", engine::ContentBounds::NonEmpty());
    prop.position = node.Get<engine::Vector3>("position", ContentRanges::kMapPosition);
    prop.rotation =
        node.Has("rotation") ? node.Get<engine::Vector3>("rotation", ContentRanges::kAngle) : engine::Vector3();
    const ContentNode parts = node.Field("parts");
    for (const ContentNode& p : parts.Elements(engine::ContentBounds::From(1).Of("part"))) {
        MapData::Part part;
        const std::string shape = p.Get<std::string>("shape");
        // An unknown shape leaves the part a Cube. The message is given only when the field is
        // there and is a string, since Get reports a missing or wrongly typed one itself.
        if (const auto found = ShapeFromName(shape))
            part.shape = *found;
        else if (p.Field("shape").valid() && p.Field("shape").value().isString())
            p.Field("shape").Fail("unknown shape \"" + shape +
                                  "\" (expected one of: Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone)");
        // From the prop's own place.
        part.position = p.Get<engine::Vector3>("position", ContentRanges::kMapPosition);
        part.rotation =
            p.Has("rotation") ? p.Get<engine::Vector3>("rotation", ContentRanges::kAngle) : engine::Vector3();
        part.scale = p.Get<engine::Vector3>("scale", ContentRanges::kMapPartScale);
        part.colour = p.Get<std::string>("colour", engine::ContentBounds::NonEmpty());
        // An empty name has already been reported by the NonEmpty read. hasColour is tested before
        // the call because calling an empty std::function throws; without one, colours go
        // unchecked.
        if (!part.colour.empty() && hasColour && !hasColour(part.colour))
            p.Field("colour").Fail("no colour \"" + part.colour + "\" in the map's palette");
        // Read only when present, so that Part's own default of 1.0 stands otherwise.
        if (p.Has("shade")) part.shade = p.Get<float>("shade", engine::ContentBounds::From(0.1f, 2.0f));
        part.collider = p.Get<bool>("collider", true);
        p.CheckAllFieldsRead();
        prop.parts.push_back(std::move(part));
    }
    node.CheckAllFieldsRead();
    return prop;
}

}  // namespace game
