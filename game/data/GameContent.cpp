/*
 * Reads the content folder's JSON documents into one GameContent and checks them against each
 * other. A Loader makes a single pass in a fixed order: clip names, poses and colours come before
 * the documents that refer to them, and the level plan before the maps it names. Load and Validate
 * run the same pass and differ in the reader's mode, one stopping at the first error and the other
 * gathering a list. Since a gathering pass goes on after an error, the readers return fallbacks,
 * and many checks keep quiet where an earlier error already explains the trouble.
 */
#include "game/data/GameContent.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/math/Vector3.h"
#include "game/core/EnumNames.h"
#include "game/data/MapPropReader.h"

namespace game {

using engine::ContentNode;

namespace {

template <NamedEnum E>
std::string KnownNames() {
    std::string known;
    for (const auto& entry : EnumNames<E>::entries) {
        if (!known.empty()) known += ", ";
        known += entry.name;
    }
    return known;
}

// A member name, matched exactly (content is written by us, so no guessing).
template <NamedEnum E>
E ReadEnum(const ContentNode& node, E fallback) {
    // A node that is not valid gives the fallback without an error of its own. The fallback is an
    // ordinary member of the enum, so a caller that must tell it from a name really read has to
    // look the name up again, as the skin and sound readers do.
    if (!node.valid()) return fallback;
    if (!node.value().isString()) {
        node.Fail("expected a name, got " + node.value().Summary());
        return fallback;
    }
    const std::string& name = node.value().AsString();
    if (const auto value = EnumFromName<E>(name)) return *value;
    node.Fail("unknown name \"" + name + "\" (expected one of: " + KnownNames<E>() + ")");
    return fallback;
}

template <NamedEnum E>
E GetEnum(const ContentNode& node, std::string_view field, E fallback) {
    return ReadEnum(node.Field(field), fallback);
}

// Reports a value below `min` but does not raise it: with a minimum of 0, a price of -5 is an
// error and still comes back as -5 in a gathering pass. Later code in the same pass must therefore
// cope with values out of range.
int GetInt(const ContentNode& node, std::string_view field, int min) {
    const ContentNode value = node.Field(field);
    const int n = value.As<int>();
    // The minimum is tested for numbers only, so a field of another type is not called too small
    // as well.
    if (value.valid() && value.value().isNumber() && n < min)
        value.Fail("expected at least " + std::to_string(min) + ", got " + std::to_string(n));
    return n;
}

// Keeps "no text" apart from an empty text: a field that is missing or null gives nullopt, while
// "" comes back as a value.
std::optional<std::string> GetOptionalText(const ContentNode& node, std::string_view field) {
    const std::optional<ContentNode> value = node.OptionalField(field);
    if (!value) {
        node.Has(field);  // an explicit null counts as read
        return std::nullopt;
    }
    return value->As<std::string>();
}

std::vector<int> GetIntList(const ContentNode& node, std::string_view field, std::size_t minCount, int minValue) {
    const ContentNode list = node.Field(field);
    std::vector<int> values;
    const std::vector<ContentNode> elements = list.Elements();
    for (const ContentNode& element : elements) {
        const int n = element.As<int>();
        if (element.value().isNumber() && n < minValue)
            element.Fail("expected at least " + std::to_string(minValue) + ", got " + std::to_string(n));
        // A bad entry is added too, so the size matches the number of entries in the file. A list
        // of eight with one wrong entry gets an error for that entry and not a second one for
        // being too short.
        values.push_back(n);
    }
    if (list.valid() && list.value().isArray() && values.size() < minCount)
        list.Fail("expected at least " + std::to_string(minCount) + " entries, got " + std::to_string(values.size()));
    return values;
}

// An empty text passes, since there is no character to object to, so callers deal with that case
// themselves. The lambda takes unsigned char because isalnum is undefined for negative values,
// which a plain char can hold for bytes outside ASCII.
bool IsAlphanumeric(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

// The state of one pass. Beside the content being filled it keeps what later steps need for their
// checks: the clip names, whether the pose, colour and clip lists could be read at all, and the
// node of each level, so that an error found while looking at a map can be reported at the level
// that uses it. A Loader serves one Run, which moves the content out.
class GameContent::Loader {
public:
    // Splits the path into the content folder's name and the directory above it, which becomes the
    // reader's root. A trailing slash leaves filename() empty, so one more step up is needed:
    // "data/content/" and "data/content" both give the base "data" and the folder "content".
    Loader(const std::filesystem::path& contentDir, engine::ContentReader::Mode mode)
        : base_(contentDir.filename().empty() ? contentDir.parent_path().parent_path() : contentDir.parent_path()),
          folder_(contentDir.filename().empty() ? contentDir.parent_path().filename() : contentDir.filename()),
          reader_(base_, mode) {}

    // The order matters. Clip names are needed by the gun skins and the sound configuration, poses
    // and colours by the game configuration and the maps, and the level plan by LoadMaps, which
    // follows its levels. CheckLevelsFitTheirMaps needs both the plan and the loaded maps. A step
    // moved ahead of its source would find an empty library or skip its check.
    GameContent Run() {
        LoadSoundBankNames();
        LoadGameSetting();
        LoadPoses();
        LoadColours();
        LoadHiderBody();
        LoadGameConfig();
        LoadLevelPlan();
        LoadMaps();
        CheckLevelsFitTheirMaps();
        LoadGunSkins();
        LoadBulletTrails();
        LoadExtraFeatures();
        LoadSoundConfig();
        LoadUiConfig();
        return std::move(content_);
    }

    const engine::ContentReader& reader() const { return reader_; }

private:
    ContentNode Open(std::string_view file) { return reader_.Load(folder_ / std::filesystem::path(file)); }

    // Reports a clip missing from the sound bank at the field that names it. An empty name is not
    // looked up, and if the bank's list could not be read the check is off, as otherwise each clip
    // in the content would be reported missing for one fault in the bank.
    void CheckClip(const ContentNode& node, std::string_view field, const std::string& clip) {
        if (clipsKnown_ && !clip.empty() && !clips_.contains(clip))
            node.Field(field).Fail("no clip \"" + clip + "\" in " + (folder_ / "audio/sounds.json").generic_string());
    }

    // Takes just the names of the sounds. There is no check for unread fields here, because the
    // body of each sound is left unread on purpose.
    void LoadSoundBankNames() {
        const ContentNode root = Open("audio/sounds.json");
        const ContentNode sounds = root.Field("sounds");
        for (const auto& [name, sound] : sounds.Members()) clips_.insert(name);
        // An empty object still counts as known, and each clip named later is then rightly
        // missing.
        clipsKnown_ = sounds.valid() && sounds.value().isObject();
    }

    void LoadGameSetting() {
        const ContentNode root = Open("game/game_setting.json");
        QoGameSetting& s = content_.gameSetting;
        s.gameName = MapPropReader::ReadName(root, "gameName");
        s.packageName = MapPropReader::ReadName(root, "packageName");
        s.gameVersion = MapPropReader::ReadName(root, "gameVersion");
        s.bundleVersion = GetInt(root, "bundleVersion", 0);
        s.buildVersion = GetInt(root, "buildVersion", 0);
        s.appstoreId = GetOptionalText(root, "appstoreId");
        s.androidAppKey = GetOptionalText(root, "androidAppKey");
        s.admobAndroidId = GetOptionalText(root, "admobAndroidId");
        const ContentNode ids = root.Field("aoaListIds");
        for (const ContentNode& id : ids.Elements()) {
            s.aoaListIds.push_back(id.As<std::string>());
            // Looks at the entry just added, so it must follow the push_back. The type test keeps
            // an entry that is no text from being reported as empty too.
            if (id.value().isString() && s.aoaListIds.back().empty()) id.Fail("expected a non-empty text");
        }
        if (ids.valid() && ids.value().isArray() && s.aoaListIds.empty()) ids.Fail("expected at least one ad unit");
        s.firebaseEventPrefix = MapPropReader::ReadName(root, "firebaseEventPrefix");
        s.aoaOrientation = GetEnum(root, "aoaOrientation", ScreenOrientation::Portrait);
        s.appflyerAppKey = MapPropReader::ReadName(root, "appflyerAppKey");
        // Length and characters share one message: a key one letter short and a key of the right
        // length with a dash in it are reported alike. An empty key is not measured.
        if (!s.appflyerAppKey.empty() && (s.appflyerAppKey.size() != 22 || !IsAlphanumeric(s.appflyerAppKey)))
            root.Field("appflyerAppKey").Fail("expected 22 letters and digits");
        // Has to follow the last read of the object, because it goes by which fields have been
        // asked for. This is how a misspelled optional name comes to light, which the optional
        // readers would take for a field that is absent. The other readers end each object in the
        // same way.
        root.CheckAllFieldsRead();
    }

    // Builds the pose library. A pose with faults is still added under its name, so in a gathering
    // pass a map that uses it does not get a misleading "no pose" error on top. Of two poses with
    // one name both are kept, and FindPose returns the first.
    void LoadPoses() {
        const ContentNode root = Open("game/poses.json");
        posesKnown_ = IsListOf(root, "poses");
        const std::vector<std::string>& bones = HiderBonePaths();
        std::set<std::string> names;
        for (const ContentNode& node : root.Field("poses").Elements()) {
            auto pose = std::make_shared<CharacterPoseConfig>();
            pose->name = MapPropReader::ReadName(node, "name");
            if (!pose->name.empty() && !names.insert(pose->name).second)
                node.Field("name").Fail("pose \"" + pose->name + "\" is listed twice");
            pose->posePreview = MapPropReader::ReadName(node, "posePreview");
            std::map<std::string, engine::Vector3> euler;
            for (const auto& [bone, angles] : node.Field("bones").Members()) {
                // Bones are held to the full paths of HiderBonePaths, so "head" is refused where
                // "pelvis/chest/head" is meant. The pose's other bones are still read.
                if (std::find(bones.begin(), bones.end(), bone) == bones.end()) {
                    angles.Fail("unknown bone");
                    continue;
                }
                const ContentNode holder = node.Field("bones");
                // A bone gets an entry only when its three numbers could be read, so the indexing
                // below has three values to work with. Bones that the pose does not mention are
                // absent from the map rather than set to zero.
                if (auto xyz = MapPropReader::ReadNumbers(holder, bone, 3, 3))
                    euler[bone] = engine::Vector3((*xyz)[0], (*xyz)[1], (*xyz)[2]);
            }
            pose->poseAnim = engine::AnimationClip::Pose(pose->name, euler);
            node.CheckAllFieldsRead();
            content_.poseConfigs.push_back(std::move(pose));
        }
        root.CheckAllFieldsRead();
    }

    // Builds the colour library in the same way as the poses: a repeated name is reported but
    // kept, and FindMaterial returns the first. The material made here carries the colour's name
    // as well.
    void LoadColours() {
        const ContentNode root = Open("game/colours.json");
        coloursKnown_ = IsListOf(root, "materials");
        std::set<std::string> names;
        for (const ContentNode& node : root.Field("materials").Elements()) {
            auto material = std::make_shared<CharacterMaterialConfig>();
            material->name = MapPropReader::ReadName(node, "name");
            if (!material->name.empty() && !names.insert(material->name).second)
                node.Field("name").Fail("colour \"" + material->name + "\" is listed twice");
            material->matPreview = MapPropReader::ReadName(node, "matPreview");
            material->mat =
                std::make_shared<engine::Material>(MapPropReader::ReadColour(node, "color"), material->name);
            node.CheckAllFieldsRead();
            content_.materialConfigs.push_back(std::move(material));
        }
        root.CheckAllFieldsRead();
    }

    void LoadGameConfig() {
        const ContentNode root = Open("game/game_config.json");
        GameConfig& cfg = content_.gameCfg;
        cfg.maxOfflineRemindMinute = GetInt(root, "maxOfflineRemindMinute", 0);
        // Turns a pose name into the library's own shared object, so the configuration and
        // poseConfigs point to the same pose. An unknown name is reported at its field and leaves
        // the pointer null in a gathering pass.
        const auto pose = [&](std::string_view field) {
            const std::string name = MapPropReader::ReadName(root, field);
            std::shared_ptr<const CharacterPoseConfig> found = content_.FindPose(name);
            if (!name.empty() && !found) root.Field(field).Fail("no pose \"" + name + "\" in game/poses.json");
            return found;
        };
        cfg.defaultPose = pose("defaultPose");
        cfg.terrifyPose = pose("terrifyPose");
        const std::string mat = MapPropReader::ReadName(root, "defaultMat");
        // Shares the library's object too, and stays null when the name is not found.
        cfg.defaultMat = content_.FindMaterial(mat);
        if (!mat.empty() && !cfg.defaultMat)
            root.Field("defaultMat").Fail("no colour \"" + mat + "\" in game/colours.json");
        root.CheckAllFieldsRead();
    }

    // Fills the plan's maps and levels and, in step with them, levelNodes_. The map names are
    // taken as they stand here; whether their files exist is settled in LoadMaps.
    void LoadLevelPlan() {
        const ContentNode root = Open("game/level_plan.json");
        MapConfigGroup& plan = content_.gameCfg.mapCfgGroup;
        const ContentNode maps = root.Field("mapConfigs");
        for (const ContentNode& node : maps.Elements()) {
            MapConfig map;
            map.name = MapPropReader::ReadName(node, "name");
            map.mapPreview = MapPropReader::ReadName(node, "mapPreview");
            const ContentNode levels = node.Field("levelConfigs");
            for (const ContentNode& lv : levels.Elements()) {
                LevelConfig level;
                level.mapPrefab = MapPropReader::ReadName(lv, "mapPrefab");
                level.isHider = lv.Get<bool>("isHider");
                level.isNightMap = lv.Get<bool>("isNightMap");
                level.hiderCount = GetInt(lv, "hiderCount", 1);
                lv.CheckAllFieldsRead();
                // One node for each level, in file order. LoadMaps and CheckLevelsFitTheirMaps
                // walk the plan with the same two loops and a running index, so a level added to
                // the plan without its node, or the reverse, would put later errors at the wrong
                // level.
                levelNodes_.push_back(lv);
                map.levelConfigs.push_back(std::move(level));
            }
            // Only a real array is called empty. A missing or mistyped field also gives no
            // elements, but that is a different fault.
            if (levels.valid() && levels.value().isArray() && map.levelConfigs.empty())
                levels.Fail("expected at least one level");
            node.CheckAllFieldsRead();
            plan.mapConfigs.push_back(std::move(map));
        }
        // Past the last map the plan goes on from the second one.
        if (maps.valid() && maps.value().isArray() && plan.mapConfigs.size() < 2)
            maps.Fail("expected at least two maps, got " + std::to_string(plan.mapConfigs.size()));
        const ContentNode bonus = root.Field("bonusLevelConfig");
        plan.bonusLevelConfig.bonusMapPrefab = MapPropReader::ReadName(bonus, "bonusMapPrefab");
        plan.bonusLevelConfig.isNightMap = bonus.Get<bool>("isNightMap");
        plan.bonusLevelConfig.targetCount = GetInt(bonus, "targetCount", 1);
        bonus.CheckAllFieldsRead();
        root.CheckAllFieldsRead();
    }

    // Reads one configuration for each gun skin and demands that the list covers the whole enum:
    // no skin twice and none left out.
    void LoadGunSkins() {
        const ContentNode root = Open("game/gun_skins.json");
        GunSkinConfigGroup& group = content_.gameCfg.gunSkinConfigGroup;
        group.path = root.Get<std::string>("path", std::string());
        const ContentNode list = root.Field("skinConfigs");
        std::set<GunSkin> seen;
        for (const ContentNode& node : list.Elements()) {
            GunSkinConfig c;
            const ContentNode id = node.Field("id");
            // A name that is not known comes back as Sniper1. The name is therefore looked up once
            // more before the skin is marked as seen; otherwise a typing error in another entry
            // would make the real Sniper1 look like a duplicate, or hide that it is missing.
            c.id = ReadEnum(id, GunSkin::Sniper1);
            if (id.valid() && id.value().isString() && EnumFromName<GunSkin>(id.value().AsString()) &&
                !seen.insert(c.id).second)
                id.Fail("gun skin " + std::string(EnumName(c.id)) + " is listed twice");
            c.type = GetEnum(node, "type", GunType::Sniper);
            c.icon = MapPropReader::ReadName(node, "icon");
            c.unlockType = GetEnum(node, "unlockType", UnlockType::Money);
            c.price = GetInt(node, "price", 0);
            c.lvRequire = GetInt(node, "lvRequire", 0);
            c.bulletBonus = GetInt(node, "bulletBonus", 0);
            // GetInt has let 0 through for both numbers, which is fine for other unlock types.
            // With Ads both minimums rise to 1, so a price of 0 is accepted for Money and refused
            // here.
            if (c.unlockType == UnlockType::Ads) {
                // The unlock screen divides by lvRequire; an ad skin also needs ads to watch.
                if (c.lvRequire < 1 && node.Field("lvRequire").value().isNumber())
                    node.Field("lvRequire").Fail("an Ads skin needs at least 1 won level");
                if (c.price < 1 && node.Field("price").value().isNumber())
                    node.Field("price").Fail("an Ads skin needs at least 1 rewarded ad");
            }
            c.shotSound = MapPropReader::ReadName(node, "shotSound");
            CheckClip(node, "shotSound", c.shotSound);
            c.reloadSound = MapPropReader::ReadName(node, "reloadSound");
            CheckClip(node, "reloadSound", c.reloadSound);
            node.CheckAllFieldsRead();
            group.skinConfigs.push_back(std::move(c));
        }
        // Compares the names seen with the enum's own table, so a skin added to the enum fails
        // here until the content has an entry for it. Without a real list this is skipped, or each
        // skin would be reported.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : EnumNames<GunSkin>::entries)
                if (!seen.contains(entry.value)) list.Fail("no configuration for gun skin " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    // Follows the gun-skin reader, except that the default trail may be left out of the list.
    void LoadBulletTrails() {
        const ContentNode root = Open("game/bullet_trails.json");
        BulletTrailSkinConfigGroup& group = content_.gameCfg.bulletTrailSkinConfigGroup;
        group.path = root.Get<std::string>("path", std::string());
        const ContentNode list = root.Field("skinConfigs");
        std::set<BulletTrailSkin> seen;
        for (const ContentNode& node : list.Elements()) {
            BulletTrailSkinConfig c;
            const ContentNode id = node.Field("id");
            // An unknown name falls back to Default, which also selects the milder minimum of 0
            // for adsRequire below. The id must be read before that field for this reason.
            c.id = ReadEnum(id, BulletTrailSkin::Default);
            if (id.valid() && id.value().isString() && EnumFromName<BulletTrailSkin>(id.value().AsString()) &&
                !seen.insert(c.id).second)
                id.Fail("bullet trail " + std::string(EnumName(c.id)) + " is listed twice");
            c.icon = MapPropReader::ReadName(node, "icon");
            // The default trail is owned from the start; every other one costs ads.
            c.adsRequire = GetInt(node, "adsRequire", c.id == BulletTrailSkin::Default ? 0 : 1);
            node.CheckAllFieldsRead();
            group.skinConfigs.push_back(std::move(c));
        }
        // Asks for an entry for each trail but Default. A Default entry that is present is still
        // checked for being listed twice.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : EnumNames<BulletTrailSkin>::entries)
                if (entry.value != BulletTrailSkin::Default && !seen.contains(entry.value))
                    list.Fail("no configuration for bullet trail " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    // Follows the file name in the field to a second document inside the content folder and checks
    // its list of names. An empty file name ends the step and leaves nameList as it was.
    void LoadNames(ExtraFeatureConfig& cfg, const ContentNode& field) {
        const std::string file = field.As<std::string>();
        if (file.empty()) return;
        const ContentNode root = Open(file);
        const ContentNode names = root.Field("names");
        std::size_t count = 0;
        for (const ContentNode& name : names.Elements()) {
            const std::string text = name.As<std::string>();
            if (name.value().isString() && text.empty()) name.Fail("expected a non-empty name");
            // Counts entries of the file, faulty ones included, so that one bad name does not also
            // make the list look too short.
            ++count;
        }
        if (names.valid() && names.value().isArray() && count < kMinNames)
            names.Fail("expected at least " + std::to_string(kMinNames) + " names, got " + std::to_string(count));
        root.CheckAllFieldsRead();
        // The names are checked but not kept as a list: the configuration holds the whole document
        // as text, to be parsed again where it is used.
        if (root.valid()) cfg.nameList = root.value().Dump();
    }

    void LoadExtraFeatures() {
        const ContentNode root = Open("game/extra_features.json");
        ExtraFeatureConfig& cfg = content_.gameCfg.extraFeatureConfig;
        LoadGifts(cfg, root);
        cfg.freeSpinInterval = GetInt(root, "freeSpinInterval", 0);
        // Eight wheel segments, all money when no lucky-wheel skin is left.
        cfg.luckyWheelCoinRewardValues = GetIntList(root, "luckyWheelCoinRewardValues", 8, 1);
        // Nine chests: one gift and eight coin prizes.
        cfg.chestRoomCoinRewardValues = GetIntList(root, "chestRoomCoinRewardValues", 8, 1);
        LoadNames(cfg, root.Field("nameList"));
        cfg.tierConfigPath = root.Get<std::string>("tierConfigPath", std::string());
        LoadTiers(cfg, root.Field("tierConfigs"));
        LoadCurve(cfg, root.Field("rankToScoreCurve"));
        cfg.minDecreaseRankOfflineTime = GetInt(root, "minDecreaseRankOfflineTime", 0);
        cfg.decreaseRankTimeInterval = GetInt(root, "decreaseRankTimeInterval", 0);
        cfg.decreaseRankScoreOffset = GetInt(root, "decreaseRankScoreOffset", 0);
        // LoadGifts reads its fields from this same root, so the check must come after it as well
        // as after the reads above.
        root.CheckAllFieldsRead();
    }

    // The daily reward and the online and offline gifts. Their skin prizes are
    // gun skins of unlock type DailyRewardD3 / D7, whose id and gun type (the
    // shop tab) the gun-skin reader already holds to the known names.
    void LoadGifts(ExtraFeatureConfig& cfg, const ContentNode& root) {
        // At least one second, unlike the gift values below, which may be 0.
        cfg.onlineRewardInterval = GetInt(root, "onlineRewardInterval", 1);
        cfg.onlineRewardValue = GetInt(root, "onlineRewardValue", 0);
        cfg.offlineRewardMinSeconds = GetInt(root, "offlineRewardMinSeconds", 0);
        cfg.offlineRewardValue = GetInt(root, "offlineRewardValue", 0);
        cfg.offlineRewardAdsValue = GetInt(root, "offlineRewardAdsValue", 0);
        // Seven daily cells.
        cfg.dailyRewardCoinRewardValues = GetIntList(root, "dailyRewardCoinRewardValues", 7, 1);
    }

    // Reads the leaderboard tiers, whose scores must rise strictly from one entry to the next and
    // include 0. Together with the minimum of 0 this means that in valid content the first tier is
    // the one at 0, so the lowest score has a tier too.
    void LoadTiers(ExtraFeatureConfig& cfg, const ContentNode& list) {
        bool hasZero = false;
        for (const ContentNode& node : list.Elements()) {
            TierConfig tier;
            tier.tierName = MapPropReader::ReadName(node, "tierName");
            tier.scoreRequire = GetInt(node, "scoreRequire", 0);
            tier.icon = MapPropReader::ReadName(node, "icon");
            tier.rewardType = GetEnum(node, "rewardType", RewardType::Coin);
            tier.coinRewardValue = GetInt(node, "coinRewardValue", 0);
            // Compares with the entry just before, even if that one was itself reported. For the
            // scores 0, 500, 100, 200 the 100 fails, and the 200 then passes because it is above
            // 100, so one misplaced tier gives one error. Equal scores fail too.
            if (!cfg.tierConfigs.empty() && tier.scoreRequire <= cfg.tierConfigs.back().scoreRequire &&
                node.Field("scoreRequire").value().isNumber())
                node.Field("scoreRequire")
                    .Fail("tiers go up in score: expected more than " +
                          std::to_string(cfg.tierConfigs.back().scoreRequire));
            hasZero = hasZero || tier.scoreRequire == 0;
            node.CheckAllFieldsRead();
            cfg.tierConfigs.push_back(std::move(tier));
        }
        if (list.valid() && list.value().isArray() && !hasZero) list.Fail("expected a tier with scoreRequire 0");
    }

    // Reads the rank-to-score keys and hands them over only if there are at least two. Ranks start
    // at 1 and rise strictly while scores fall strictly, so no two ranks at the keys share a
    // score.
    void LoadCurve(ExtraFeatureConfig& cfg, const ContentNode& list) {
        std::vector<engine::Keyframe> keys;
        for (const ContentNode& node : list.Elements()) {
            engine::Keyframe key;
            key.time = node.Get<float>("time");
            key.value = node.Get<float>("value");
            // Order is judged only when both members are numbers, so a mistyped member is not
            // measured against its neighbour as well.
            const bool numbers = node.Field("time").value().isNumber() && node.Field("value").value().isNumber();
            if (numbers && key.time < 1.0f) node.Field("time").Fail("ranks start at 1");
            if (numbers && !keys.empty()) {
                // A key that breaks the rank order is not checked for its score. After the keys
                // (1, 5000) and (100, 1000), the key (50, 2000) is reported for its rank alone,
                // while (200, 1000) is reported for its score, which has to be less than 1000.
                if (key.time <= keys.back().time)
                    node.Field("time").Fail("ranks go up: expected more than " +
                                            engine::JsonValue(static_cast<double>(keys.back().time)).Dump());
                else if (key.value >= keys.back().value)
                    node.Field("value").Fail("scores fall with rank: expected less than " +
                                             engine::JsonValue(static_cast<double>(keys.back().value)).Dump());
            }
            node.CheckAllFieldsRead();
            keys.push_back(key);
        }
        if (!list.valid() || !list.value().isArray()) return;
        // Leaves before the curve is built, because a single key has no last segment to derive
        // anything from. The curve in the configuration then stays as it was.
        if (keys.size() < 2) {
            list.Fail("expected at least two keys");
            return;
        }
        if (keys.back().value != 0.0f) list.Fail("the last key's score must be 0");
        cfg.rankToScoreCurve = engine::AnimationCurve(keys);
        // Works on the curve stored in the configuration, so it must follow the assignment.
        // Without this call the values derived from the last segment would keep their initial 0.
        cfg.OnValidate();
    }

    // Reads the volumes, the music tracks and the effect sounds. Tracks are told apart by free
    // names, effects by members of TypeSound, and the clip of each is looked up in the sound bank.
    void LoadSoundConfig() {
        const ContentNode root = Open("game/sound_config.json");
        SoundConfig& cfg = content_.audioCfg;
        cfg.volumeBgm = MapPropReader::ReadFloat(root, "volumeBgm", 0.0f, 1.0f);
        cfg.volumeSfx = MapPropReader::ReadFloat(root, "volumeSfx", 0.0f, 1.0f);
        std::set<std::string> tracks;
        for (const ContentNode& node : root.Field("listBgm").Elements()) {
            Bgm bgm;
            bgm.name = MapPropReader::ReadName(node, "name");
            if (!bgm.name.empty() && !tracks.insert(bgm.name).second)
                node.Field("name").Fail("track \"" + bgm.name + "\" is listed twice");
            bgm.track = MapPropReader::ReadName(node, "track");
            CheckClip(node, "track", bgm.track);
            node.CheckAllFieldsRead();
            cfg.listBgm.push_back(std::move(bgm));
        }
        // The start-up sequence plays it.
        if (root.Field("listBgm").value().isArray() && !tracks.contains("BG"))
            root.Field("listBgm").Fail("expected the background track \"BG\"");
        const ContentNode list = root.Field("listSfx");
        std::set<TypeSound> seen;
        for (const ContentNode& node : list.Elements()) {
            Sfx sfx;
            const ContentNode type = node.Field("typeSound");
            // An unknown name also comes back as None, so the value alone cannot tell a typing
            // error from an entry that really says "None". The flag below settles it, and the
            // message about None is kept for the second case.
            sfx.typeSound = ReadEnum(type, TypeSound::None);
            const bool named =
                type.valid() && type.value().isString() && EnumFromName<TypeSound>(type.value().AsString());
            if (named && sfx.typeSound == TypeSound::None)
                type.Fail("None is no sound");
            else if (named && !seen.insert(sfx.typeSound).second)
                type.Fail("sound " + std::string(EnumName(sfx.typeSound)) + " is listed twice");
            sfx.audioClip = MapPropReader::ReadName(node, "audioClip");
            CheckClip(node, "audioClip", sfx.audioClip);
            node.CheckAllFieldsRead();
            cfg.listSfx.push_back(std::move(sfx));
        }
        // Each member of TypeSound except None needs a clip. An entry with a known type counts as
        // present here even if its clip was not found, as CheckClip has dealt with that.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : EnumNames<TypeSound>::entries)
                if (entry.value != TypeSound::None && !seen.contains(entry.value))
                    list.Fail("no clip for sound " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    void LoadUiConfig() {
        const ContentNode root = Open("game/ui_config.json");
        UiConfig& cfg = content_.uiConfig;
        std::set<std::string> seen;
        const ContentNode panels = root.Field("panelInstances");
        for (const ContentNode& node : panels.Elements()) {
            // An empty text and a repeated name exclude each other, so an entry gets one of the
            // two errors at most. The set takes a copy of the name, which leaves this one whole
            // for the move below.
            std::string name = node.As<std::string>();
            if (node.value().isString() && name.empty())
                node.Fail("expected a non-empty text");
            else if (!name.empty() && !seen.insert(name).second)
                node.Fail("panel \"" + name + "\" is listed twice");
            cfg.panelInstances.push_back(std::move(name));
        }
        if (panels.valid() && panels.value().isArray() && cfg.panelInstances.empty())
            panels.Fail("expected at least one panel");
        cfg.prefabScreen = MapPropReader::ReadName(root, "prefabScreen");
        cfg.prefabPopup = MapPropReader::ReadName(root, "prefabPopup");
        cfg.prefabButton = MapPropReader::ReadName(root, "prefabButton");
        root.CheckAllFieldsRead();
    }

    // HiderBody::Read gets the whole document. If that could not be opened, the body keeps its
    // constructed state.
    void LoadHiderBody() {
        const ContentNode root = Open("game/hider.json");
        if (root.valid()) content_.hiderBody = HiderBody::Read(root);
    }

    // ---- maps ----

    static bool IsListOf(const ContentNode& root, std::string_view field) {
        // Looks in the raw value with Find rather than through Field, so asking whether the list
        // is there leaves the reporting to the Field call that follows. An empty array counts as a
        // list.
        const engine::JsonValue* list = root.valid() ? root.value().Find(field) : nullptr;
        return list && list->isArray();
    }
    // A library that could not be read would make every name in the maps look
    // unknown; its own error says enough.
    bool HasPose(const std::string& name) const { return !posesKnown_ || content_.FindPose(name); }
    bool HasColour(const std::string& name) const { return !coloursKnown_ || content_.FindMaterial(name); }

    // Loads the maps that the level plan names, each once, in the order in which they first
    // appear. A file in the maps folder that no level names is not opened.
    void LoadMaps() {
        std::set<std::string> done;
        std::size_t i = 0;
        for (const MapConfig& mapCfg : content_.gameCfg.mapCfgGroup.mapConfigs)
            for (const LevelConfig& level : mapCfg.levelConfigs) {
                // The index moves on here, ahead of each `continue`, so that a skipped level does
                // not shift the nodes of those after it.
                const ContentNode node = levelNodes_[i++].Field("mapPrefab");
                const std::string& name = level.mapPrefab;
                // The name is marked as done before it is checked. Three levels on a missing map
                // therefore give one error, at the first of them.
                if (name.empty() || !done.insert(name).second) continue;
                // Tested before the name becomes part of a path: with letters and digits alone it
                // can hold no separator or dot, so the file stays directly inside game/maps.
                if (!IsAlphanumeric(name)) {
                    node.Fail("expected a map name of letters and digits");
                    continue;
                }
                const std::filesystem::path file = std::filesystem::path("game/maps") / (name + ".json");
                // The file is looked for here so that a missing map is reported at the level that
                // names it. The full path needs base_ in front, while Open adds only the folder
                // because the reader already starts from base_.
                if (!std::filesystem::exists(base_ / folder_ / file)) {
                    node.Fail("no map \"" + name + "\" (" + (folder_ / file).generic_string() + " does not exist)");
                    continue;
                }
                content_.maps.push_back(LoadMap(name, Open(file.generic_string())));
            }
    }

    // Any level may be a map's first play (a skip moves on without a win), and a
    // first play picks easy spots only: every level must be fillable from them.
    void CheckLevelsFitTheirMaps() {
        std::size_t i = 0;
        for (const MapConfig& mapCfg : content_.gameCfg.mapCfgGroup.mapConfigs)
            for (const LevelConfig& level : mapCfg.levelConfigs) {
                // Taken before the `continue` statements for the same reason as in LoadMaps: the
                // index has to count each level.
                const ContentNode& node = levelNodes_[i++];
                const std::shared_ptr<const MapData> map = content_.FindMap(level.mapPrefab);
                // A map that did not load or a count below 1 has its own error, so there is
                // nothing to compare.
                if (!map || level.hiderCount < 1) continue;
                const int solo = static_cast<int>(map->characters.size());
                // A hide level is measured against the solo spots of any difficulty. Groups do not
                // count towards it, and the rule about easy spots below does not apply.
                if (level.isHider) {
                    if (solo < level.hiderCount)
                        node.Field("hiderCount")
                            .Fail("map \"" + map->name + "\" has " + std::to_string(solo) + " solo spots, " +
                                  std::to_string(level.hiderCount) + " hiders need as many");
                    continue;
                }
                const int easy = static_cast<int>(std::count_if(map->characters.begin(), map->characters.end(),
                                                                [](const MapData::Spot& s) { return s.difficulty == 0; }));
                // A map with groups can do with one easy spot fewer. For 8 hiders it needs 7 spots
                // of difficulty 0, and 8 if it has no groups; with 6 the level is reported. A
                // level with 1 hider on a map with groups needs none.
                const int needed = level.hiderCount - (map->characterGroups.empty() ? 0 : 1);
                if (easy < needed)
                    node.Field("hiderCount")
                        .Fail("map \"" + map->name + "\" has " + std::to_string(easy) +
                              " easy solo spots (difficulty 0), a first play on it needs " + std::to_string(needed));
            }
    }

    // Reads one map file. It returns a map even when parts of it are faulty, so that a gathering
    // pass can go on to check the levels against it. The palette has to come before the props,
    // whose colours are looked up in it.
    std::shared_ptr<const MapData> LoadMap(const std::string& name, const ContentNode& root) {
        auto map = std::make_shared<MapData>();
        map->name = MapPropReader::ReadName(root, "name");
        if (root.valid() && !map->name.empty() && map->name != name)
            root.Field("name").Fail("expected \"" + name + "\", the name the level plan and the file use");
        // Set to the plan's name even when the file says otherwise, because FindMap searches by
        // the name that the levels use. After a mismatch the map is still found and its levels are
        // still checked.
        map->name = name;
        LoadPalette(*map, root.Field("palette"));

        const ContentNode spawn = root.Field("hunterSpawnPoint");
        map->hunterSpawnPosition = MapPropReader::ReadVector3(spawn, "position");
        map->hunterSpawnRotation = MapPropReader::ReadVector3(spawn, "rotation");
        spawn.CheckAllFieldsRead();
        map->initRot = MapPropReader::ReadVector3(root, "initRot");
        // Reads a pair of limits in degrees and compares them only if both are there. Equal limits
        // are allowed and pin the angle; a minimum of 20 with a maximum of -10 is reported at the
        // maximum.
        const auto range = [&](std::string_view minField, std::string_view maxField, float& lo, float& hi) {
            lo = MapPropReader::ReadFloat(root, minField, -180.0f, 180.0f);
            hi = MapPropReader::ReadFloat(root, maxField, -180.0f, 180.0f);
            if (root.Has(minField) && root.Has(maxField) && root.Field(maxField).value().isNumber() && hi < lo)
                root.Field(maxField).Fail("expected at least " + std::string(minField));
        };
        range("minXRot", "maxXRot", map->minXRot, map->maxXRot);
        range("minYRot", "maxYRot", map->minYRot, map->maxYRot);
        range("minRandomXRot", "maxRandomXRot", map->minRandomXRot, map->maxRandomXRot);
        range("minRandomYRot", "maxRandomYRot", map->minRandomYRot, map->maxRandomYRot);

        map->enableFog = root.Get<bool>("enableFog");
        map->fogStart = MapPropReader::ReadFloat(root, "fogStart", 0.0f, 10000.0f);
        map->fogEnd = MapPropReader::ReadFloat(root, "fogEnd", 0.0f, 10000.0f);
        // Both distances are read whether or not there is fog, but their order matters only with
        // it. Equal distances are refused, as the fog needs some depth to build up in.
        if (map->enableFog && root.Has("fogEnd") && map->fogEnd <= map->fogStart)
            root.Field("fogEnd").Fail("expected more than fogStart");
        map->day = MapPropReader::ReadLook(root.Field("day"), false);
        map->night = MapPropReader::ReadLook(root.Field("night"), true);

        std::set<std::string> propNames;
        // The lambda sees the map as it is when called, so it relies on LoadPalette having filled
        // the palette already.
        const auto inPalette = [&map](const std::string& colour) { return map->FindPalette(colour) != nullptr; };
        const ContentNode props = root.Field("props");
        for (const ContentNode& node : props.Elements()) {
            MapData::Prop prop = MapPropReader::ReadProp(node, inPalette);
            if (!prop.name.empty() && !propNames.insert(prop.name).second)
                node.Field("name").Fail("prop \"" + prop.name + "\" is listed twice");
            map->props.push_back(std::move(prop));
        }
        if (props.valid() && props.value().isArray() && map->props.empty()) props.Fail("expected at least one prop");

        // One set for the whole map: it is handed to the solo spots first and then to the members
        // of each group, so a group member may not reuse the name of a solo spot.
        std::set<std::string> spotNames;
        const ContentNode solo = root.Field("characters");
        for (const ContentNode& node : solo.Elements()) map->characters.push_back(LoadSpot(node, spotNames));
        // The count and the canBePlayer rule are separate checks, so a list can break both. Spots
        // inside groups help with neither.
        if (solo.valid() && solo.value().isArray()) {
            if (map->characters.size() < kMinSoloSpots)
                solo.Fail("expected at least " + std::to_string(kMinSoloSpots) + " solo spots, got " +
                          std::to_string(map->characters.size()));
            if (std::none_of(map->characters.begin(), map->characters.end(),
                             [](const MapData::Spot& s) { return s.canBePlayer; }))
                solo.Fail("expected a spot with canBePlayer for the hide levels");
        }
        const ContentNode groups = root.Field("characterGroups");
        for (const ContentNode& node : groups.Elements()) {
            MapData::Group group;
            group.name = MapPropReader::ReadName(node, "name");
            const ContentNode members = node.Field("characters");
            for (const ContentNode& member : members.Elements()) group.characters.push_back(LoadSpot(member, spotNames));
            // The size includes faulty members, since LoadSpot returns a spot in any case. A group
            // of one or of five is refused.
            if (members.valid() && members.value().isArray() &&
                (group.characters.size() < 2 || group.characters.size() > 4))
                members.Fail("expected 2 to 4 people, got " + std::to_string(group.characters.size()));
            node.CheckAllFieldsRead();
            map->characterGroups.push_back(std::move(group));
        }
        if (groups.valid() && groups.value().isArray() && map->characterGroups.size() < kMinGroups)
            groups.Fail("expected at least " + std::to_string(kMinGroups) + " groups, got " +
                        std::to_string(map->characterGroups.size()));
        root.CheckAllFieldsRead();
        return map;
    }

    // Palette entries give a map's own name to a colour of the shared library. Faulty entries are
    // added as well, so the count at the end is that of the file.
    void LoadPalette(MapData& map, const ContentNode& list) {
        for (const ContentNode& node : list.Elements()) {
            MapData::PaletteColour entry;
            entry.name = MapPropReader::ReadName(node, "name");
            // Searches the entries read so far and so must come before the push_back, or each
            // entry would find itself.
            if (!entry.name.empty() && map.FindPalette(entry.name))
                node.Field("name").Fail("palette colour \"" + entry.name + "\" is listed twice");
            entry.colour = MapPropReader::ReadName(node, "colour");
            if (!entry.colour.empty() && !HasColour(entry.colour))
                node.Field("colour").Fail("no colour \"" + entry.colour + "\" in game/colours.json");
            node.CheckAllFieldsRead();
            map.palette.push_back(std::move(entry));
        }
        if (list.valid() && list.value().isArray() && (map.palette.size() < 5 || map.palette.size() > 7))
            list.Fail("expected 5 to 7 colours, got " + std::to_string(map.palette.size()));
    }

    // Reads a list of pose or colour names, as `poses` selects, and holds them to the library. The
    // result has one element for each entry in the file, with an empty text where a name was
    // unusable: a good name, a number and an unknown name give three elements, the last two empty.
    // CheckSubset depends on this to find the entry that belongs to a name.
    std::vector<std::string> GetLibraryNames(const ContentNode& node, std::string_view field, std::size_t minCount,
                                          std::size_t maxCount, bool poses) {
        const ContentNode list = node.Field(field);
        std::vector<std::string> names;
        for (const ContentNode& element : list.Elements()) {
            std::string name = element.As<std::string>();
            if (!element.value().isString()) {
                names.emplace_back();  // keeps positions in step with the file
                continue;
            }
            if (poses ? !HasPose(name) : !HasColour(name)) {
                element.Fail(poses ? "no pose \"" + name + "\" in game/poses.json"
                                   : "no colour \"" + name + "\" in game/colours.json");
                names.emplace_back();  // reported once: not again as missing from the offered list
                continue;
            }
            // A repeated name is reported and still added, to keep the positions and the count.
            if (std::find(names.begin(), names.end(), name) != names.end())
                element.Fail("\"" + name + "\" is listed twice");
            names.push_back(std::move(name));
        }
        if (list.valid() && list.value().isArray() && (names.size() < minCount || names.size() > maxCount))
            list.Fail("expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) + " entries, got " +
                      std::to_string(names.size()));
        return names;
    }

    // Checks that the fitting names are among those offered. It fetches the elements again so that
    // an error lands on the single entry, using the equal positions that GetLibraryNames keeps.
    // Empty names are skipped, having been reported there.
    static void CheckSubset(const ContentNode& node, std::string_view field, const std::vector<std::string>& fit,
                            const std::vector<std::string>& offered, std::string_view offeredField) {
        const std::vector<ContentNode> elements = node.Field(field).Elements();
        for (std::size_t i = 0; i < fit.size() && i < elements.size(); ++i)
            if (!fit[i].empty() && std::find(offered.begin(), offered.end(), fit[i]) == offered.end())
                elements[i].Fail("\"" + fit[i] + "\" is not among " + std::string(offeredField));
    }

    // Reads one hiding place, either solo or a member of a group. `names` is shared by the calls
    // for one map and is extended by each. The spot is returned even with errors, which keeps the
    // callers' counts true to the file.
    MapData::Spot LoadSpot(const ContentNode& node, std::set<std::string>& names) {
        MapData::Spot spot;
        spot.name = MapPropReader::ReadName(node, "name");
        if (!spot.name.empty() && !names.insert(spot.name).second)
            node.Field("name").Fail("spot \"" + spot.name + "\" is listed twice");
        spot.position = MapPropReader::ReadVector3(node, "position");
        spot.rotation = MapPropReader::ReadVector3(node, "rotation");
        spot.scale = MapPropReader::ReadFloat(node, "scale", 0.5f, 1.5f);
        spot.pose = MapPropReader::ReadName(node, "pose");
        if (!spot.pose.empty() && !HasPose(spot.pose))
            node.Field("pose").Fail("no pose \"" + spot.pose + "\" in game/poses.json");
        spot.colour = MapPropReader::ReadName(node, "colour");
        if (!spot.colour.empty() && !HasColour(spot.colour))
            node.Field("colour").Fail("no colour \"" + spot.colour + "\" in game/colours.json");
        // Four to six poses are offered and one or two of them fit. Both lists must be read before
        // CheckSubset compares them; the colours below follow the same pattern.
        spot.poseConfigs = GetLibraryNames(node, "poseConfigs", 4, 6, true);
        spot.fitPoseConfigs = GetLibraryNames(node, "fitPoseConfigs", 1, 2, true);
        CheckSubset(node, "fitPoseConfigs", spot.fitPoseConfigs, spot.poseConfigs, "poseConfigs");
        spot.materialConfigs = GetLibraryNames(node, "materialConfigs", 4, 6, false);
        spot.fitMaterialConfigs = GetLibraryNames(node, "fitMaterialConfigs", 1, 2, false);
        CheckSubset(node, "fitMaterialConfigs", spot.fitMaterialConfigs, spot.materialConfigs, "materialConfigs");
        // 0 means easy: CheckLevelsFitTheirMaps counts the spots with exactly this value. There is
        // no upper limit here.
        spot.difficulty = GetInt(node, "difficulty", 0);
        spot.canBePlayer = node.Get<bool>("canBePlayer");
        node.CheckAllFieldsRead();
        return spot;
    }

    // Counts entries in the map's own list. People inside groups are not included.
    static constexpr std::size_t kMinSoloSpots = 12;
    static constexpr std::size_t kMinGroups = 2;

    // Members are initialised in the order of their declaration, and reader_ is built from base_,
    // so base_ has to stay above it.
    std::filesystem::path base_;
    std::filesystem::path folder_;
    engine::ContentReader reader_;
    GameContent content_;
    // Runs parallel to the levels of the plan, counted across the maps: if the first map has 3
    // levels, index 3 is the first level of the second map.
    std::vector<ContentNode> levelNodes_;
    // Set while the library is read and false until then. False means "do not judge names", not
    // "no names", so HasPose accepts anything if the list was unreadable.
    bool posesKnown_ = false;
    bool coloursKnown_ = false;
    std::set<std::string, std::less<>> clips_;
    bool clipsKnown_ = false;
};

// An exact search from the front, giving null when nothing matches. The pointer returned shares
// ownership, so the pose outlives the GameContent if someone still holds it. The two searches
// below work alike.
std::shared_ptr<const CharacterPoseConfig> GameContent::FindPose(std::string_view name) const {
    auto it = std::find_if(poseConfigs.begin(), poseConfigs.end(), [&](const auto& p) { return p->name == name; });
    return it == poseConfigs.end() ? nullptr : *it;
}

std::shared_ptr<const CharacterMaterialConfig> GameContent::FindMaterial(std::string_view name) const {
    auto it =
        std::find_if(materialConfigs.begin(), materialConfigs.end(), [&](const auto& m) { return m->name == name; });
    return it == materialConfigs.end() ? nullptr : *it;
}

std::shared_ptr<const MapData> GameContent::FindMap(std::string_view name) const {
    auto it = std::find_if(maps.begin(), maps.end(), [&](const auto& m) { return m->name == name; });
    return it == maps.end() ? nullptr : *it;
}

GameContent GameContent::Load(const std::filesystem::path& contentDir) {
    Loader loader(contentDir, engine::ContentReader::Mode::StopAtFirst);
    return loader.Run();
}

// Runs the whole pass for its errors and drops the content it built. The list is returned by
// value, so it outlives the loader.
std::vector<std::string> GameContent::Validate(const std::filesystem::path& contentDir) {
    Loader loader(contentDir, engine::ContentReader::Mode::Collect);
    loader.Run();
    return loader.reader().errors();
}

// The bones a pose may turn, each written as its path from the pelvis with slashes between parent
// and child. The list is built on the first call and lives until the program ends, so callers may
// keep the reference.
const std::vector<std::string>& GameContent::HiderBonePaths() {
    static const std::vector<std::string> paths = {
        "pelvis",
        "pelvis/chest",
        "pelvis/chest/head",
        "pelvis/chest/upperArm.L",
        "pelvis/chest/upperArm.L/lowerArm.L",
        "pelvis/chest/upperArm.R",
        "pelvis/chest/upperArm.R/lowerArm.R",
        "pelvis/upperLeg.L",
        "pelvis/upperLeg.L/lowerLeg.L",
        "pelvis/upperLeg.R",
        "pelvis/upperLeg.R/lowerLeg.R",
    };
    return paths;
}

}  // namespace game
