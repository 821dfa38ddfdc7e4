/*
 * Reads a bonus map's JSON into BonusMapData, checking ranges, names and cross-references on the
 * way. The palette has to be read before the props, targets and rail colours, because they are
 * looked up in it by name. A map is reached either by name or through the level plan, and both
 * routes end in Read. Problems are reported on the content node they concern, and the session's
 * mode decides between stopping at the first and collecting them.
 */
#include "game/bonus/BonusMapReader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "game/data/ContentRanges.h"
#include "game/data/ContentSession.h"
#include "game/data/MapPropReader.h"

namespace game {

using engine::ContentNode;
using Bounds = engine::ContentBounds;
using Ranges = ContentRanges;

namespace {

constexpr Bounds kRailReach = Bounds::From(-100, 100);

// Applied to a name that is about to become a file name: "Range2" passes, while "a/b", "a.b" and
// the empty string do not. The unsigned char parameter matters, since std::isalnum is undefined
// for negative char values.
bool IsAlphanumeric(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Only a string that matches no kind is reported here; a missing field or another type gets no
// message from this function itself. Bullseye is then just a filler value that lets reading go on.
BonusMapData::TargetKind ReadKind(const ContentNode& node) {
    static const std::pair<const char*, BonusMapData::TargetKind> kinds[] = {
        {"Bullseye", BonusMapData::TargetKind::Bullseye},
        {"Silhouette", BonusMapData::TargetKind::Silhouette},
    };
    const ContentNode field = node.Field("kind");
    const std::string name = field.As<std::string>();
    for (const auto& [n, kind] : kinds)
        if (name == n) return kind;
    if (field.valid() && field.value().isString())
        field.Fail("unknown kind \"" + name + "\" (expected one of: Bullseye, Silhouette)");
    return BonusMapData::TargetKind::Bullseye;
}

void ReadPalette(BonusMapData& map, const ContentNode& list) {
    for (const ContentNode& node : list.Elements(Bounds::From(1).Of("colour"))) {
        BonusMapData::PaletteColour entry;
        entry.name = node.Get<std::string>("name", Bounds::NonEmpty());
        // Looked up before the entry is added, or each colour would find itself. A repeated colour
        // is reported but still appended.
        if (!entry.name.empty() && map.FindPalette(entry.name))
            node.Field("name").Fail("palette colour \"" + entry.name + "\" is listed twice");
        entry.color = node.Get<engine::Color>("color");
        // Has to follow the last Get on the node, since it judges by which fields have been read;
        // a new field must be read above it.
        node.CheckAllFieldsRead();
        map.palette.push_back(std::move(entry));
    }
}

BonusMapData::TargetSpot ReadTarget(const BonusMapData& map, const ContentNode& node) {
    BonusMapData::TargetSpot t;
    t.name = node.Get<std::string>("name", Bounds::NonEmpty());
    t.kind = ReadKind(node);
    t.position = node.Get<engine::Vector3>("position", Ranges::kMapPosition);
    // The rotation is optional, unlike the fields around it; without one the target gets a default
    // vector.
    t.rotation = node.Has("rotation") ? node.Get<engine::Vector3>("rotation", Ranges::kAngle) : engine::Vector3();
    t.size = node.Get<float>("size", Bounds::From(0.2f, 5.0f));
    // The ends of its rail, in metres from where it stands.
    t.min = node.Get<engine::Vector3>("min", kRailReach);
    t.max = node.Get<engine::Vector3>("max", kRailReach);
    t.travelTime = node.Get<float>("travelTime", Bounds::From(0.2f, 60.0f));
    t.baseRewardValue =
        node.Get<int>("baseRewardValue", Bounds::From(BonusMapReader::kMinBaseReward, BonusMapReader::kMaxBaseReward));
    // The three colour fields share one check: each pair ties a field name to the member it fills.
    // An empty name skips the palette lookup, as the NonEmpty bound already covers it.
    for (auto [field, out] :
         {std::pair{"main", &t.main}, std::pair{"second", &t.second}, std::pair{"centre", &t.centre}}) {
        *out = node.Get<std::string>(field, Bounds::NonEmpty());
        if (!out->empty() && !map.FindPalette(*out))
            node.Field(field).Fail("no colour \"" + *out + "\" in the map's palette");
    }
    node.CheckAllFieldsRead();
    return t;
}

void ReadHitFx(BonusMapData::HitFx& fx, const ContentNode& node) {
    fx.count = node.Get<int>("count", Bounds::From(1, 200));
    fx.size = node.Get<float>("size", Bounds::From(0.005f, 2.0f));
    fx.speed = node.Get<float>("speed", Bounds::From(0.0f, 50.0f));
    fx.lifetime = node.Get<float>("lifetime", Bounds::From(0.05f, 10.0f));
    fx.gravity = node.Get<float>("gravity", Bounds::From(-10.0f, 10.0f));
    node.CheckAllFieldsRead();
}

}  // namespace

// The path is relative to the content folder and nothing is checked here: "Range2" becomes
// Range2.json inside kFolder.
std::filesystem::path BonusMapReader::FileOf(const std::string& name) {
    return std::filesystem::path(kFolder) / (name + ".json");
}

BonusMapData BonusMapReader::Read(const ContentNode& root, const std::string& name) {
    BonusMapData map;
    map.name = root.Get<std::string>("name", Bounds::NonEmpty());
    // An invalid root or an empty name is left out, so that the mismatch is not added to a more
    // basic problem.
    if (root.valid() && !map.name.empty() && map.name != name)
        root.Field("name").Fail("expected \"" + name + "\", the name the level plan and the file use");
    // The result carries the requested name even when the file disagrees.
    map.name = name;
    ReadPalette(map, root.Field("palette"));

    const ContentNode spawn = root.Field("hunterSpawnPoint");
    map.hunterSpawnPosition = spawn.Get<engine::Vector3>("position", Ranges::kMapPosition);
    map.hunterSpawnRotation = spawn.Get<engine::Vector3>("rotation", Ranges::kAngle);
    spawn.CheckAllFieldsRead();
    map.initRot = root.Get<engine::Vector3>("initRot", Ranges::kAngle);
    // Equal limits are allowed: -20 and -20 pass, while a minimum of -20 with a maximum of -30 is
    // reported on the maximum. The order is compared only if both fields exist and the maximum is
    // a number, so a missing limit is not also called out of order.
    const auto range = [&](std::string_view minField, std::string_view maxField, float& lo, float& hi) {
        lo = root.Get<float>(minField, Bounds::From(-180.0f, 180.0f));
        hi = root.Get<float>(maxField, Bounds::From(-180.0f, 180.0f));
        if (root.Has(minField) && root.Has(maxField) && root.Field(maxField).value().isNumber() && hi < lo)
            root.Field(maxField).Fail("expected at least " + std::string(minField));
    };
    range("minXRot", "maxXRot", map.minXRot, map.maxXRot);
    range("minYRot", "maxYRot", map.minYRot, map.maxYRot);

    map.enableFog = root.Get<bool>("enableFog");
    map.fogStart = root.Get<float>("fogStart", Bounds::From(0.0f, 10000.0f));
    map.fogEnd = root.Get<float>("fogEnd", Bounds::From(0.0f, 10000.0f));
    // Stricter than the angle limits: with fog on, a start and end of 50 are refused, because the
    // end must lie beyond the start. With fog off the two are not compared.
    if (map.enableFog && root.Has("fogEnd") && map.fogEnd <= map.fogStart)
        root.Field("fogEnd").Fail("expected more than fogStart");
    map.day = MapPropReader::ReadLook(root.Field("day"), false);
    map.night = MapPropReader::ReadLook(root.Field("night"), true);
    map.fallTime = root.Get<float>("fallTime", Bounds::From(0.05f, 5.0f));
    ReadHitFx(map.hitFx, root.Field("hitFx"));
    // Same palette rule as for the target colours, here for the two colours that belong to the map
    // as a whole.
    for (auto [field, out] : {std::pair{"railColour", &map.railColour}, std::pair{"postColour", &map.postColour}}) {
        *out = root.Get<std::string>(field, Bounds::NonEmpty());
        if (!out->empty() && !map.FindPalette(*out))
            root.Field(field).Fail("no colour \"" + *out + "\" in the map's palette");
    }

    // Lets the prop reader check colours without knowing the bonus map type. It refers to the
    // local map, so it must not be kept beyond this function.
    const auto inPalette = [&map](const std::string& colour) { return map.FindPalette(colour) != nullptr; };
    std::set<std::string> propNames;
    const ContentNode props = root.Field("props");
    for (const ContentNode& node : props.Elements(Bounds::From(1).Of("prop"))) {
        MapData::Prop prop = MapPropReader::ReadProp(node, inPalette);
        // insert().second is false when the name was already in the set. Unnamed props are
        // skipped, otherwise two of them would count as duplicates of each other.
        if (!prop.name.empty() && !propNames.insert(prop.name).second)
            node.Field("name").Fail("prop \"" + prop.name + "\" is listed twice");
        map.props.push_back(std::move(prop));
    }

    std::set<std::string> targetNames;
    const ContentNode targets = root.Field("targets");
    // Target names have a set of their own, so a target may share its name with a prop.
    for (const ContentNode& node : targets.Elements(Bounds::From(kMinTargets).Of("target"))) {
        BonusMapData::TargetSpot t = ReadTarget(map, node);
        if (!t.name.empty() && !targetNames.insert(t.name).second)
            node.Field("name").Fail("target \"" + t.name + "\" is listed twice");
        map.targets.push_back(std::move(t));
    }
    // Comes last because every root field, including props and targets, must have been asked for
    // by now.
    root.CheckAllFieldsRead();
    return map;
}

// For callers that need a usable map: the session stops at the first problem, whereas Validate
// gathers them.
BonusMapData BonusMapReader::Load(const std::filesystem::path& contentDir, const std::string& name) {
    ContentSession session(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return Read(session.Open(FileOf(name)), name);
}

// Gives nothing, without a message of its own, when the plan has no bonus config object or no map
// name in it. A name that is malformed or has no file is reported on the plan's field, which is
// where it has to be corrected.
std::optional<BonusMapData> BonusMapReader::LoadPlanned(ContentSession& session) {
    // The plan itself is GameContent's to check: only its bonus map's name is read
    // here, and a problem met again is not listed again.
    const ContentNode planRoot = session.Open(kLevelPlanFile);
    std::optional<ContentNode> field;
    // Each test guards the next step: the root must be an object before a field is looked up in
    // it, and so must the bonus config.
    if (planRoot.valid() && planRoot.value().isObject())
        if (const auto bonus = planRoot.OptionalField("bonusLevelConfig"); bonus && bonus->value().isObject())
            field = bonus->OptionalField("bonusMapPrefab");
    if (!field || !field->value().isString() || field->value().AsString().empty()) return std::nullopt;
    const std::string name = field->value().AsString();
    // Must stay ahead of the FileOf calls below, which put the name into a path as it is.
    if (!IsAlphanumeric(name)) {
        field->Fail("expected a map name of letters and digits");
        return std::nullopt;
    }
    if (!session.Exists(FileOf(name))) {
        field->Fail("no bonus map \"" + name + "\" (" + session.NameOf(FileOf(name)) + " does not exist)");
        return std::nullopt;
    }
    return Read(session.Open(FileOf(name)), name);
}

std::vector<std::string> BonusMapReader::Validate(const std::filesystem::path& contentDir) {
    // Only the problems found after the plan's own are this reader's.
    ContentSession plan(contentDir, engine::ContentReader::Mode::Collect);
    // Opened only to count the problems the plan file brings by itself, before LoadPlanned adds
    // others to the same session.
    plan.Open(kLevelPlanFile);
    const std::size_t planProblems = plan.problems().size();
    // The map it returns is dropped; what counts here is the problems left in the session.
    LoadPlanned(plan);
    // Copies the tail of the list: with 2 problems after opening the plan and 5 at the end, the
    // last 3 are returned.
    return {plan.problems().begin() + static_cast<std::ptrdiff_t>(planProblems), plan.problems().end()};
}

}  // namespace game
