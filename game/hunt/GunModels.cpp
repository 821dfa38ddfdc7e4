/*
 * Reads the gun models, skins, bullet trails and effect settings from a content file into a
 * GunModels, checking them on the way. Load stops at the first problem, Validate gathers the
 * problems into a list, and LoadOrDefault replaces a failed load with plain built-in guns. These
 * share Read, which therefore has to carry on sensibly after a reported problem: helpers return
 * defaults or skip the bad entry. Read takes gun types before skins, because a skin is checked
 * against the model of its type.
 */
#include "game/hunt/GunModels.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "game/data/ContentRanges.h"
#include "game/data/ContentSession.h"

namespace game {

namespace {

using engine::ContentNode;
using Bounds = engine::ContentBounds;
using Ranges = ContentRanges;

// A breathing curve's times, values and tangents.
constexpr Bounds kCurveNumber = Bounds::From(-1000, 1000);
// Metres of the gun's sway and of the reload's drop.
constexpr Bounds kSway = Bounds::From(0, 0.5);
// Cycles per second, or how much faster than that.
constexpr Bounds kRate = Bounds::From(0, 20);
// Degrees of a small turn of the gun.
constexpr Bounds kTilt = Bounds::From(-180, 180);
// Seconds of a gun animation or a particle's life.
constexpr Bounds kShortSeconds = Bounds::Above(0, 10);
// Metres of a particle or the bullet.
constexpr Bounds kSmallSize = Bounds::Above(0, 2);
// Metres per second of a particle.
constexpr Bounds kParticleSpeed = Bounds::From(0, 50);

// Bright magenta, so that a part whose colour name is not in the palette stands out on screen.
constexpr engine::Color kUnknownColor{1.0f, 0.0f, 1.0f, 1.0f};

struct ShapeName {
    std::string_view name;
    engine::PrimitiveType type;
};
// The spellings accepted in a part's "shape" field. A shape missing from this table is reported as
// unknown, even if the engine can draw it.
constexpr ShapeName kShapes[] = {
    {"Cube", engine::PrimitiveType::Cube},       {"Sphere", engine::PrimitiveType::Sphere},
    {"Capsule", engine::PrimitiveType::Capsule}, {"Cylinder", engine::PrimitiveType::Cylinder},
    {"Cone", engine::PrimitiveType::Cone},       {"Ring", engine::PrimitiveType::Ring},
};

// True only for an object. An invalid node gives false without a message of its own; a value of
// another kind is reported here.
bool ExpectObject(const ContentNode& node) {
    if (!node.valid()) return false;
    if (node.value().isObject()) return true;
    node.Fail("expected an object, got " + node.value().Summary());
    return false;
}

// [[time, value], ...] or [[time, value, inTangent, outTangent], ...].
std::vector<engine::Keyframe> ReadCurve(const ContentNode& node, std::string_view field) {
    // A missing field gives an empty curve. A bad key is reported and left out, and the keys after
    // it are still read.
    std::vector<engine::Keyframe> keys;
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return keys;
    if (!value->value().isArray()) {
        value->Fail("expected an array of keys, got " + value->value().Summary());
        return keys;
    }
    for (const ContentNode& key : value->Elements()) {
        if (!key.value().isArray()) {
            key.Fail("expected an array of numbers, got " + key.value().Summary());
            continue;
        }
        const std::vector<ContentNode> numbers = key.Elements(Bounds::From(2, 4).Of("numbers"));
        // Keeps a key of the wrong size from reaching the indexing below when reading goes on
        // after a problem.
        if (numbers.size() < 2 || numbers.size() > 4) continue;
        std::vector<float> n;
        for (const ContentNode& number : numbers) n.push_back(number.As<float>(kCurveNumber));
        // Three numbers lie within the 2 to 4 allowed above but would give an inTangent without
        // its outTangent.
        if (n.size() == 3) {
            key.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        keys.push_back(n.size() == 4 ? engine::Keyframe(n[0], n[1], n[2], n[3]) : engine::Keyframe(n[0], n[1]));
    }
    return keys;
}

// Reads one primitive of a gun. After a problem it still returns a part, with defaults for what
// could not be read, so the rest of the list is checked too.
GunModels::Part ReadPart(const ContentNode& node) {
    GunModels::Part part;
    if (!ExpectObject(node)) return part;
    part.name = node.Get<std::string>("name", std::string());
    const std::string shape = node.Get<std::string>("shape", std::string("Cube"));
    const auto* found =
        std::find_if(std::begin(kShapes), std::end(kShapes), [&](const ShapeName& s) { return s.name == shape; });
    if (found == std::end(kShapes)) {
        std::string known;
        // Lists the accepted names in the message, separated by commas: Cube, Sphere, Capsule and
        // so on.
        for (const ShapeName& s : kShapes) known += (known.empty() ? "" : ", ") + std::string(s.name);
        node.Field("shape").Fail("unknown shape \"" + shape + "\" (known: " + known + ")");
    } else {
        part.shape = found->type;
    }
    node.Read("position", part.position, Ranges::kNearOffset);
    node.Read("rotation", part.rotation, Ranges::kAngle);
    node.Read("scale", part.scale, Ranges::kGunPartScale);
    // A string such as "body" is kept as a name and looked up later in each skin's palette;
    // anything else is read as a fixed colour, which is the same for every skin.
    if (const std::optional<ContentNode> color = node.OptionalField("color")) {
        if (color->value().isString()) {
            part.color = color->As<std::string>();
        } else {
            part.rgba = color->As<engine::Color>();
        }
    } else {
        node.Fail("a part needs a color: a palette name or [r, g, b]");
    }
    // Comes after the last read of this node, so that only fields no one asked for are left to
    // report.
    node.CheckAllFieldsRead();
    return part;
}

// `required` picks how a missing list is treated: a gun type must have parts, while a skin may
// leave them out and use its type's parts alone.
std::vector<GunModels::Part> ReadParts(const ContentNode& node, std::string_view field, bool required) {
    std::vector<GunModels::Part> parts;
    std::optional<ContentNode> list =
        required ? std::optional<ContentNode>(node.Field(field)) : node.OptionalField(field);
    if (!list || !list->valid()) return parts;
    if (!list->value().isArray()) {
        list->Fail("expected an array of parts, got " + list->value().Summary());
        return parts;
    }
    for (const ContentNode& element : list->Elements()) parts.push_back(ReadPart(element));
    return parts;
}

// Reports parts whose colour name the skin's palette lacks. Parts with a fixed colour are skipped,
// since they never consult the palette.
void CheckPalette(const std::vector<GunModels::Part>& parts, const GunModels::SkinModel& skin, const ContentNode& at,
                  std::string_view where) {
    for (const GunModels::Part& part : parts)
        if (!part.rgba && !skin.palette.contains(part.color))
            at.Fail("skin " + std::string(engine::EnumName(skin.id)) + ": " + std::string(where) + " part \"" +
                    part.name + "\" names colour \"" + part.color + "\", which its palette lacks");
}

}  // namespace

// Returns the first match, or null. The pointer goes into `skins`, so it is good only as long as
// that vector is neither changed nor destroyed.
const GunModels::SkinModel* GunModels::FindSkin(GunSkin id) const {
    auto found = std::find_if(skins.begin(), skins.end(), [id](const SkinModel& s) { return s.id == id; });
    return found == skins.end() ? nullptr : &*found;
}

const GunModels::TrailLook* GunModels::FindTrail(BulletTrailSkin id) const {
    auto found = std::find_if(trails.begin(), trails.end(), [id](const TrailLook& t) { return t.id == id; });
    return found == trails.end() ? nullptr : &*found;
}

// A fixed colour wins over the palette; a name found in neither place gives kUnknownColor.
engine::Color GunModels::ColorOf(const Part& part, const SkinModel& skin) {
    if (part.rgba) return *part.rgba;
    auto found = skin.palette.find(part.color);
    return found == skin.palette.end() ? kUnknownColor : found->second;
}

// Fills a GunModels that starts out with its default values. The sections up to "bullet" are
// optional and keep those defaults when absent; "types", "skins" and "trails" are asked for as
// required fields.
GunModels GunModels::Read(const ContentNode& root) {
    GunModels m;
    if (!ExpectObject(root)) return m;
    root.Read("gunOffset", m.gunOffset, Ranges::kNearOffset);

    if (const auto b = root.OptionalField("breathing"); b && ExpectObject(*b)) {
        m.breathing.verticalCurve = ReadCurve(*b, "verticalCurve");
        m.breathing.horizontalCurve = ReadCurve(*b, "horizontalCurve");
        // The member's present value is passed as the fallback, so leaving a field out keeps the
        // default set in the struct.
        m.breathing.amplitude = b->Get<float>("amplitude", m.breathing.amplitude, kSway);
        m.breathing.frequency = b->Get<float>("frequency", m.breathing.frequency, kRate);
        m.breathing.rotationAmplitude = b->Get<float>("rotationAmplitude", m.breathing.rotationAmplitude, kTilt);
        m.breathing.phaseShift = b->Get<float>("phaseShift", m.breathing.phaseShift, kCurveNumber);
        m.breathing.horizontalAmplitude = b->Get<float>("horizontalAmplitude", m.breathing.horizontalAmplitude, kSway);
        m.breathing.motionSpeed = b->Get<float>("motionSpeed", m.breathing.motionSpeed, kRate);
        b->CheckAllFieldsRead();
    }
    if (const auto r = root.OptionalField("recoil"); r && ExpectObject(*r)) {
        r->Read("direction", m.recoil.direction, Bounds::From(-1, 1));
        r->Read("amplitude", m.recoil.amplitude, Bounds::Above(0, 1));
        r->Read("frequency", m.recoil.frequency, Bounds::Above(0, 100));
        r->Read("duration", m.recoil.duration, kShortSeconds);
        r->Read("decay", m.recoil.decay, Bounds::Above(0, 100));
        r->CheckAllFieldsRead();
    }
    if (const auto h = root.OptionalField("hitFx"); h && ExpectObject(*h)) {
        h->Read("color", m.hitFx.color);
        h->Read("count", m.hitFx.count, Ranges::kBurstCount);
        h->Read("speed", m.hitFx.speed, Bounds::Above(0, kParticleSpeed.max));
        h->Read("size", m.hitFx.size, kSmallSize);
        h->Read("lifetime", m.hitFx.lifetime, kShortSeconds);
        m.hitFx.gravity = h->Get<float>("gravity", m.hitFx.gravity, Bounds::From(-10, 10));
        h->CheckAllFieldsRead();
    }
    if (const auto c = root.OptionalField("reload"); c && ExpectObject(*c)) {
        c->Read("length", m.reload.length, kShortSeconds);
        // Checked against the length below.
        m.reload.soundAt = c->Get<float>("soundAt", m.reload.soundAt);
        m.reload.dipAngle = c->Get<float>("dipAngle", m.reload.dipAngle, kTilt);
        m.reload.rollAngle = c->Get<float>("rollAngle", m.reload.rollAngle, kTilt);
        // Unlike the sway amplitudes, the drop may be negative: -0.5 to 0.5 metres.
        m.reload.drop = c->Get<float>("drop", m.reload.drop, Bounds::From(-kSway.max, kSway.max));
        // Needs both values, so it follows their reads. With a length of 1.5, a sound at 1.2 or at
        // exactly 1.5 passes, and one at 1.8 or -0.1 is reported.
        if (m.reload.soundAt < 0.0f || m.reload.soundAt > m.reload.length)
            c->Field("soundAt").Fail("the reload sound must fall within the clip's length");
        c->CheckAllFieldsRead();
    }
    if (const auto b = root.OptionalField("bullet"); b && ExpectObject(*b)) {
        b->Read("length", m.bullet.length, kSmallSize);
        b->Read("radius", m.bullet.radius, Bounds::Above(0, 0.5));
        b->Read("color", m.bullet.color);
        b->Read("cameraOffset", m.bullet.cameraOffset, Ranges::kNearOffset);
        b->Read("fieldOfView", m.bullet.fieldOfView, Bounds::Above(0, 179));
        b->Read("cameraStopShort", m.bullet.cameraStopShort, Bounds::From(0.0f, 20.0f));
        b->Read("trailCutoff", m.bullet.trailCutoff, Bounds::From(0.0f, 20.0f));
        b->CheckAllFieldsRead();
    }

    const ContentNode types = root.Field("types");
    if (ExpectObject(types)) {
        for (const auto& [name, node] : types.Members()) {
            const auto type = engine::EnumFromName<GunType>(name);
            if (!type) {
                // The entry is skipped, as there is no GunType to file it under.
                node.Fail("unknown gun type \"" + name + "\"");
                continue;
            }
            TypeModel model;
            if (ExpectObject(node)) {
                model.parts = ReadParts(node, "parts", true);
                node.Read("muzzle", model.muzzle, Ranges::kNearOffset);
                node.CheckAllFieldsRead();
            }
            // Stored even when the node was not an object, so that the skins of this type do not
            // each add a "no model" message to the one already given.
            m.types[*type] = std::move(model);
        }
    }

    const ContentNode skins = root.Field("skins");
    // Skins met so far; it serves the check for duplicates here and the check for gaps after the
    // loop.
    std::set<GunSkin> seenSkins;
    for (const ContentNode& node : skins.Elements()) {
        SkinModel skin;
        if (!ExpectObject(node)) continue;
        const ContentNode id = node.Field("id");
        skin.id = id.As<GunSkin>();
        // Only an id that really names a skin is counted. Otherwise the value As gives for a bad
        // id could pass for a listed skin, causing a false duplicate or hiding a gap. A repeated
        // skin is reported but still added, and FindSkin finds the earlier one.
        if (id.valid() && id.value().isString() && engine::EnumFromName<GunSkin>(id.value().AsString()) &&
            !seenSkins.insert(skin.id).second)
            id.Fail("gun skin " + std::string(engine::EnumName(skin.id)) + " is listed twice");
        skin.type = node.Get<GunType>("type");
        if (const auto palette = node.OptionalField("palette"); palette && ExpectObject(*palette))
            for (const auto& [colorName, value] : palette->Members())
                skin.palette[colorName] = value.As<engine::Color>();
        skin.parts = ReadParts(node, "parts", false);
        // Left empty when the field is absent, which keeps "no muzzle of its own" apart from a
        // muzzle at the origin.
        if (node.Has("muzzle")) {
            engine::Vector3 muzzle;
            node.Read("muzzle", muzzle, Ranges::kNearOffset);
            skin.muzzle = muzzle;
        }
        if (const auto bc = node.OptionalField("bulletColor")) skin.bulletColor = bc->As<engine::Color>();
        node.CheckAllFieldsRead();
        auto type = m.types.find(skin.type);
        if (type == m.types.end()) {
            node.Field("type").Fail("no model for gun type " + std::string(engine::EnumName(skin.type)));
        } else {
            // A type's parts are shared by its skins but coloured from each skin's palette, so
            // they are checked again for every skin. A type with a part coloured "grip" obliges
            // each of its skins to define "grip".
            CheckPalette(type->second.parts, skin, node, "type");
        }
        CheckPalette(skin.parts, skin, node, "skin");
        m.skins.push_back(std::move(skin));
    }
    // Each GunSkin value must have an entry. The check is skipped when "skins" is no array, where
    // it would only add one message per skin to the real problem.
    if (skins.valid() && skins.value().isArray())
        for (const auto& entry : engine::EnumEntries<GunSkin>())
            if (!seenSkins.contains(entry.value)) skins.Fail("no model for gun skin " + std::string(entry.name));

    const ContentNode trails = root.Field("trails");
    // Trails follow the same scheme as skins: duplicates are caught in the loop, gaps after it.
    std::set<BulletTrailSkin> seenTrails;
    for (const ContentNode& node : trails.Elements()) {
        TrailLook trail;
        if (!ExpectObject(node)) continue;
        const ContentNode id = node.Field("id");
        trail.id = id.As<BulletTrailSkin>();
        if (id.valid() && id.value().isString() && engine::EnumFromName<BulletTrailSkin>(id.value().AsString()) &&
            !seenTrails.insert(trail.id).second)
            id.Fail("bullet trail " + std::string(engine::EnumName(trail.id)) + " is listed twice");
        node.Read("color", trail.color);
        node.Read("endColor", trail.endColor);
        node.Read("size", trail.size, kSmallSize);
        trail.endSize = node.Get<float>("endSize", trail.endSize, Bounds::From(0, kSmallSize.max));
        // A lifetime of 0.5 with a rate of 200 keeps about 100 particles alive.
        node.Read("lifetime", trail.lifetime, kShortSeconds);
        // Particles per second: with the lifetime, how many are alive at once.
        node.Read("rate", trail.rate, Bounds::Above(0, 1000));
        trail.speed = node.Get<float>("speed", trail.speed, kParticleSpeed);
        // Degrees of the cone the particles leave in.
        trail.spread = node.Get<float>("spread", trail.spread, Bounds::From(0, 180));
        node.CheckAllFieldsRead();
        m.trails.push_back(trail);
    }
    // As with skins, a missing trail is reported only if the list itself is an array.
    if (trails.valid() && trails.value().isArray())
        for (const auto& entry : engine::EnumEntries<BulletTrailSkin>())
            if (!seenTrails.contains(entry.value)) trails.Fail("no look for bullet trail " + std::string(entry.name));

    // Last of all, when each known section has been asked for; doing it earlier would report
    // sections still to be read.
    root.CheckAllFieldsRead();
    return m;
}

GunModels GunModels::Load(const std::filesystem::path& contentDir) {
    // In this mode the first problem ends the load with a ContentError, so a returned GunModels
    // has passed the checks above.
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return Read(session.Open(kFile));
}

// Turns an empty path or a ContentError into a log line and plain guns, so the game can go on.
// Other exceptions still reach the caller.
GunModels GunModels::LoadOrDefault(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) {
        engine::Log::Error(std::string("GunTemplate: no content folder for ") + kFile + "; plain guns are shown");
        return Fallback();
    }
    try {
        return Load(contentDir);
    } catch (const engine::ContentError& error) {
        engine::Log::Error(std::string("GunTemplate: ") + error.what() + "; plain guns are shown");
        return Fallback();
    }
}

std::vector<std::string> GunModels::Validate(const std::filesystem::path& contentDir) {
    // Here reading goes on after a problem. The half-filled GunModels is thrown away and only the
    // messages are returned.
    ContentSession session(contentDir, engine::ContentReader::Mode::Collect);
    Read(session.Open(kFile));
    return session.problems();
}

// Makes an entry for every gun type, skin and trail, so lookups by a listed id succeed just as
// with a loaded file. What is not set here, such as breathing and recoil, keeps its struct
// default.
GunModels GunModels::Fallback() {
    GunModels m;
    for (const auto& entry : engine::EnumEntries<GunType>()) {
        TypeModel model;
        // One box, 0.5 long and centred at z = 0.2, so it runs from -0.05 to 0.45; the muzzle at
        // 0.46 lies just in front of it. Its colour is the name "body", which each skin's palette
        // below defines.
        model.parts.push_back(
            {"Body", engine::PrimitiveType::Cube, {0.0f, 0.0f, 0.2f}, {}, {0.06f, 0.08f, 0.5f}, "body", std::nullopt});
        model.muzzle = {0.0f, 0.0f, 0.46f};
        m.types[entry.value] = std::move(model);
    }
    for (const auto& entry : engine::EnumEntries<GunSkin>()) {
        SkinModel skin;
        skin.id = entry.value;
        const int n = static_cast<int>(entry.value);
        // Relies on the order of GunSkin: snipers up to Sniper5, then rifles up to Rifle5, then
        // SMGs up to Smg4, and pistols after that. A skin added outside its group's range would
        // get the wrong type here.
        skin.type = n <= static_cast<int>(GunSkin::Sniper5)  ? GunType::Sniper
                    : n <= static_cast<int>(GunSkin::Rifle5) ? GunType::Rifle
                    : n <= static_cast<int>(GunSkin::Smg4)   ? GunType::SMG
                                                             : GunType::Pistol;
        skin.palette["body"] = engine::Color(0.45f, 0.45f, 0.48f, 1.0f);
        m.skins.push_back(std::move(skin));
    }
    for (const auto& entry : engine::EnumEntries<BulletTrailSkin>()) {
        // Apart from the id, the look is the default TrailLook.
        TrailLook trail;
        trail.id = entry.value;
        m.trails.push_back(trail);
    }
    return m;
}

}  // namespace game
