#include "game/hunt/GunModels.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/assets/JsonValue.h"
#include "game/core/EnumNames.h"

namespace game {

namespace {

using engine::ContentNode;

constexpr engine::Color kUnknownColor{1.0f, 0.0f, 1.0f, 1.0f};

struct ShapeName {
    std::string_view name;
    engine::PrimitiveType type;
};
constexpr ShapeName kShapes[] = {
    {"Cube", engine::PrimitiveType::Cube},       {"Sphere", engine::PrimitiveType::Sphere},
    {"Capsule", engine::PrimitiveType::Capsule}, {"Cylinder", engine::PrimitiveType::Cylinder},
    {"Cone", engine::PrimitiveType::Cone},       {"Ring", engine::PrimitiveType::Ring},
};

// `count` numbers (or `count` to `maxCount`); nothing after a report.
std::optional<std::vector<float>> Numbers(const ContentNode& node, std::size_t count, std::size_t maxCount) {
    if (!node.value().isArray()) {
        node.Fail("expected an array of numbers, got " + node.value().Summary());
        return std::nullopt;
    }
    std::vector<float> out;
    for (const ContentNode& element : node.Elements()) {
        if (!element.value().isNumber()) {
            element.Fail("expected a number, got " + element.value().Summary());
            return std::nullopt;
        }
        out.push_back(element.As<float>());
    }
    if (out.size() < count || out.size() > maxCount) {
        node.Fail("expected " + std::to_string(count) + (maxCount > count ? " or " + std::to_string(maxCount) : "") +
                  " numbers, got " + std::to_string(out.size()));
        return std::nullopt;
    }
    return out;
}

void ReadVector(const ContentNode& node, std::string_view field, engine::Vector3& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    if (auto xyz = Numbers(*value, 3, 3)) out = {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
}

std::optional<engine::Color> ColorValue(const ContentNode& value) {
    auto rgba = Numbers(value, 3, 4);
    if (!rgba) return std::nullopt;
    if (std::any_of(rgba->begin(), rgba->end(), [](float c) { return c < 0.0f || c > 1.0f; })) {
        value.Fail("expected values from 0 to 1");
        return std::nullopt;
    }
    return engine::Color((*rgba)[0], (*rgba)[1], (*rgba)[2], rgba->size() == 4 ? (*rgba)[3] : 1.0f);
}

void ReadColor(const ContentNode& node, std::string_view field, engine::Color& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    if (auto c = ColorValue(*value)) out = *c;
}

void ReadPositive(const ContentNode& node, std::string_view field, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    if (!value->value().isNumber()) return;
    if (f <= 0.0f) {
        value->Fail("expected a number above 0, got " + value->value().Summary());
        return;
    }
    out = f;
}

void ReadNumber(const ContentNode& node, std::string_view field, float& out) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return;
    const float f = value->As<float>();
    if (value->value().isNumber()) out = f;
}

bool ExpectObject(const ContentNode& node) {
    if (!node.valid()) return false;
    if (node.value().isObject()) return true;
    node.Fail("expected an object, got " + node.value().Summary());
    return false;
}

// [[time, value], ...] or [[time, value, inTangent, outTangent], ...].
std::vector<engine::Keyframe> ReadCurve(const ContentNode& node, std::string_view field) {
    std::vector<engine::Keyframe> keys;
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) return keys;
    if (!value->value().isArray()) {
        value->Fail("expected an array of keys, got " + value->value().Summary());
        return keys;
    }
    for (const ContentNode& key : value->Elements()) {
        auto n = Numbers(key, 2, 4);
        if (!n) continue;
        if (n->size() == 3) {
            key.Fail("expected [time, value] or [time, value, inTangent, outTangent]");
            continue;
        }
        keys.push_back(n->size() == 4 ? engine::Keyframe((*n)[0], (*n)[1], (*n)[2], (*n)[3])
                                      : engine::Keyframe((*n)[0], (*n)[1]));
    }
    return keys;
}

GunModels::Part ReadPart(const ContentNode& node) {
    GunModels::Part part;
    if (!ExpectObject(node)) return part;
    part.name = node.Get<std::string>("name", std::string());
    const std::string shape = node.Get<std::string>("shape", std::string("Cube"));
    const auto* found =
        std::find_if(std::begin(kShapes), std::end(kShapes), [&](const ShapeName& s) { return s.name == shape; });
    if (found == std::end(kShapes)) {
        std::string known;
        for (const ShapeName& s : kShapes) known += (known.empty() ? "" : ", ") + std::string(s.name);
        node.Field("shape").Fail("unknown shape \"" + shape + "\" (known: " + known + ")");
    } else {
        part.shape = found->type;
    }
    ReadVector(node, "position", part.position);
    ReadVector(node, "rotation", part.rotation);
    ReadVector(node, "scale", part.scale);
    if (const std::optional<ContentNode> color = node.OptionalField("color")) {
        if (color->value().isString()) {
            part.color = color->As<std::string>();
        } else {
            part.rgba = ColorValue(*color);
        }
    } else {
        node.Fail("a part needs a color: a palette name or [r, g, b]");
    }
    node.CheckAllFieldsRead();
    return part;
}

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

void CheckPalette(const std::vector<GunModels::Part>& parts, const GunModels::SkinModel& skin, const ContentNode& at,
                  std::string_view where) {
    for (const GunModels::Part& part : parts)
        if (!part.rgba && !skin.palette.contains(part.color))
            at.Fail("skin " + std::string(EnumName(skin.id)) + ": " + std::string(where) + " part \"" + part.name +
                    "\" names colour \"" + part.color + "\", which its palette lacks");
}

}  // namespace

const GunModels::SkinModel* GunModels::FindSkin(GunSkin id) const {
    auto found = std::find_if(skins.begin(), skins.end(), [id](const SkinModel& s) { return s.id == id; });
    return found == skins.end() ? nullptr : &*found;
}

const GunModels::TrailLook* GunModels::FindTrail(BulletTrailSkin id) const {
    auto found = std::find_if(trails.begin(), trails.end(), [id](const TrailLook& t) { return t.id == id; });
    return found == trails.end() ? nullptr : &*found;
}

engine::Color GunModels::ColorOf(const Part& part, const SkinModel& skin) {
    if (part.rgba) return *part.rgba;
    auto found = skin.palette.find(part.color);
    return found == skin.palette.end() ? kUnknownColor : found->second;
}

GunModels GunModels::Read(const ContentNode& root) {
    GunModels m;
    if (!ExpectObject(root)) return m;
    ReadVector(root, "gunOffset", m.gunOffset);

    if (const auto b = root.OptionalField("breathing"); b && ExpectObject(*b)) {
        m.breathing.verticalCurve = ReadCurve(*b, "verticalCurve");
        m.breathing.horizontalCurve = ReadCurve(*b, "horizontalCurve");
        ReadNumber(*b, "amplitude", m.breathing.amplitude);
        ReadNumber(*b, "frequency", m.breathing.frequency);
        ReadNumber(*b, "rotationAmplitude", m.breathing.rotationAmplitude);
        ReadNumber(*b, "phaseShift", m.breathing.phaseShift);
        ReadNumber(*b, "horizontalAmplitude", m.breathing.horizontalAmplitude);
        ReadNumber(*b, "motionSpeed", m.breathing.motionSpeed);
        b->CheckAllFieldsRead();
    }
    if (const auto r = root.OptionalField("recoil"); r && ExpectObject(*r)) {
        ReadVector(*r, "direction", m.recoil.direction);
        ReadPositive(*r, "amplitude", m.recoil.amplitude);
        ReadPositive(*r, "frequency", m.recoil.frequency);
        ReadPositive(*r, "duration", m.recoil.duration);
        ReadPositive(*r, "decay", m.recoil.decay);
        r->CheckAllFieldsRead();
    }
    if (const auto h = root.OptionalField("hitFx"); h && ExpectObject(*h)) {
        ReadColor(*h, "color", m.hitFx.color);
        if (const auto count = h->OptionalField("count")) {
            const int n = count->As<int>();
            if (count->value().isNumber()) {
                if (n < 1)
                    count->Fail("expected at least 1 particle");
                else
                    m.hitFx.count = n;
            }
        }
        ReadPositive(*h, "speed", m.hitFx.speed);
        ReadPositive(*h, "size", m.hitFx.size);
        ReadPositive(*h, "lifetime", m.hitFx.lifetime);
        ReadNumber(*h, "gravity", m.hitFx.gravity);
        h->CheckAllFieldsRead();
    }
    if (const auto c = root.OptionalField("reload"); c && ExpectObject(*c)) {
        ReadPositive(*c, "length", m.reload.length);
        ReadNumber(*c, "soundAt", m.reload.soundAt);
        ReadNumber(*c, "dipAngle", m.reload.dipAngle);
        ReadNumber(*c, "rollAngle", m.reload.rollAngle);
        ReadNumber(*c, "drop", m.reload.drop);
        if (m.reload.soundAt < 0.0f || m.reload.soundAt > m.reload.length)
            c->Field("soundAt").Fail("the reload sound must fall within the clip's length");
        c->CheckAllFieldsRead();
    }
    if (const auto b = root.OptionalField("bullet"); b && ExpectObject(*b)) {
        ReadPositive(*b, "length", m.bullet.length);
        ReadPositive(*b, "radius", m.bullet.radius);
        ReadColor(*b, "color", m.bullet.color);
        ReadVector(*b, "cameraOffset", m.bullet.cameraOffset);
        ReadPositive(*b, "fieldOfView", m.bullet.fieldOfView);
        b->CheckAllFieldsRead();
    }

    const ContentNode types = root.Field("types");
    if (ExpectObject(types)) {
        for (const auto& [name, node] : types.Members()) {
            const auto type = EnumFromName<GunType>(name);
            if (!type) {
                node.Fail("unknown gun type \"" + name + "\"");
                continue;
            }
            TypeModel model;
            if (ExpectObject(node)) {
                model.parts = ReadParts(node, "parts", true);
                ReadVector(node, "muzzle", model.muzzle);
                node.CheckAllFieldsRead();
            }
            m.types[*type] = std::move(model);
        }
    }

    const ContentNode skins = root.Field("skins");
    std::set<GunSkin> seenSkins;
    for (const ContentNode& node : skins.Elements()) {
        SkinModel skin;
        if (!ExpectObject(node)) continue;
        const ContentNode id = node.Field("id");
        skin.id = id.As<GunSkin>();
        if (id.valid() && id.value().isString() && EnumFromName<GunSkin>(id.value().AsString()) &&
            !seenSkins.insert(skin.id).second)
            id.Fail("gun skin " + std::string(EnumName(skin.id)) + " is listed twice");
        skin.type = node.Get<GunType>("type");
        if (const auto palette = node.OptionalField("palette"); palette && ExpectObject(*palette))
            for (const auto& [colorName, value] : palette->Members())
                if (auto c = ColorValue(value)) skin.palette[colorName] = *c;
        skin.parts = ReadParts(node, "parts", false);
        if (node.Has("muzzle")) {
            engine::Vector3 muzzle;
            ReadVector(node, "muzzle", muzzle);
            skin.muzzle = muzzle;
        }
        if (const auto bc = node.OptionalField("bulletColor")) skin.bulletColor = ColorValue(*bc);
        node.CheckAllFieldsRead();
        auto type = m.types.find(skin.type);
        if (type == m.types.end()) {
            node.Field("type").Fail("no model for gun type " + std::string(EnumName(skin.type)));
        } else {
            CheckPalette(type->second.parts, skin, node, "type");
        }
        CheckPalette(skin.parts, skin, node, "skin");
        m.skins.push_back(std::move(skin));
    }
    if (skins.valid() && skins.value().isArray())
        for (const auto& entry : EnumNames<GunSkin>::entries)
            if (!seenSkins.contains(entry.value)) skins.Fail("no model for gun skin " + std::string(entry.name));

    const ContentNode trails = root.Field("trails");
    std::set<BulletTrailSkin> seenTrails;
    for (const ContentNode& node : trails.Elements()) {
        TrailLook trail;
        if (!ExpectObject(node)) continue;
        const ContentNode id = node.Field("id");
        trail.id = id.As<BulletTrailSkin>();
        if (id.valid() && id.value().isString() && EnumFromName<BulletTrailSkin>(id.value().AsString()) &&
            !seenTrails.insert(trail.id).second)
            id.Fail("bullet trail " + std::string(EnumName(trail.id)) + " is listed twice");
        ReadColor(node, "color", trail.color);
        ReadColor(node, "endColor", trail.endColor);
        ReadPositive(node, "size", trail.size);
        ReadNumber(node, "endSize", trail.endSize);
        ReadPositive(node, "lifetime", trail.lifetime);
        ReadPositive(node, "rate", trail.rate);
        ReadNumber(node, "speed", trail.speed);
        ReadNumber(node, "spread", trail.spread);
        node.CheckAllFieldsRead();
        m.trails.push_back(trail);
    }
    if (trails.valid() && trails.value().isArray())
        for (const auto& entry : EnumNames<BulletTrailSkin>::entries)
            if (!seenTrails.contains(entry.value)) trails.Fail("no look for bullet trail " + std::string(entry.name));

    root.CheckAllFieldsRead();
    return m;
}

GunModels GunModels::Load(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir);
    return Read(reader.Load(kFile));
}

std::vector<std::string> GunModels::Validate(const std::filesystem::path& contentDir) {
    engine::ContentReader reader(contentDir, engine::ContentReader::Mode::Collect);
    Read(reader.Load(kFile));
    return reader.errors();
}

GunModels GunModels::Fallback() {
    GunModels m;
    for (const auto& entry : EnumNames<GunType>::entries) {
        TypeModel model;
        model.parts.push_back(
            {"Body", engine::PrimitiveType::Cube, {0.0f, 0.0f, 0.2f}, {}, {0.06f, 0.08f, 0.5f}, "body", std::nullopt});
        model.muzzle = {0.0f, 0.0f, 0.46f};
        m.types[entry.value] = std::move(model);
    }
    for (const auto& entry : EnumNames<GunSkin>::entries) {
        SkinModel skin;
        skin.id = entry.value;
        const int n = static_cast<int>(entry.value);
        skin.type = n <= static_cast<int>(GunSkin::Sniper5)  ? GunType::Sniper
                    : n <= static_cast<int>(GunSkin::Rifle5) ? GunType::Rifle
                    : n <= static_cast<int>(GunSkin::Smg4)   ? GunType::SMG
                                                             : GunType::Pistol;
        skin.palette["body"] = engine::Color(0.45f, 0.45f, 0.48f, 1.0f);
        m.skins.push_back(std::move(skin));
    }
    for (const auto& entry : EnumNames<BulletTrailSkin>::entries) {
        TrailLook trail;
        trail.id = entry.value;
        m.trails.push_back(trail);
    }
    return m;
}

}  // namespace game
