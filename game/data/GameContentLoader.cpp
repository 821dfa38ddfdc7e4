/*
 * Turns the JSON files under the content folder into one GameContent, checking values and the
 * references between files on the way. Steps() is a table pairing files with small functions that
 * fill parts of one shared Impl. Later steps lean on what earlier ones left there: clip names, the
 * pose and colour libraries, the level plan with its JSON nodes. A problem is reported by calling
 * Fail on the node it concerns, and reading then goes on, so one run can gather several problems.
 * After the last step content() shows the result and Take() moves it out.
 */
#include "game/data/GameContentLoader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/EnumNames.h"
#include "engine/math/Vector3.h"
#include "game/data/ContentRanges.h"
#include "game/data/ControlSettings.h"
#include "game/data/MapPropReader.h"

namespace game {

using engine::ContentNode;
using Bounds = engine::ContentBounds;
using Ranges = ContentRanges;

namespace {

// The stores' own limit on a version code.
constexpr Bounds kVersionCode = Bounds::From(0, 2100000000);
// A level's hiders; the maps hold about twenty solo spots.
constexpr Bounds kHiderCount = Bounds::From(1, 50);
// Targets a bonus level picks from its map.
constexpr Bounds kTargetCount = Bounds::From(1, 100);
// A prize of the wheel, the chest room or the daily gift: never nothing.
constexpr Bounds kPrize = Bounds::From(1, ContentRanges::kCoins.max);
// Extra bullets a gun skin gives.
constexpr Bounds kBulletBonus = Bounds::From(0, 50);
// How much harder than easy (0) a spot is.
constexpr Bounds kDifficulty = Bounds::From(0, 10);
// Ranks and scores of the leaderboard's curve; their low ends have messages of their own.
constexpr Bounds kRank = Bounds::From(-Bounds::kNone, 10000000);
// With the low end open, a negative score passes this bound, but LoadCurve still catches it:
// scores must fall from key to key and end at 0, so with the keys 500, -1, 0 the last one is
// reported for not being below -1.
constexpr Bounds kCurveScore = Bounds::From(-Bounds::kNone, ContentRanges::kScore.max);

// Looks at the JSON value itself, not at what Get returned for it. A field that holds no number
// gives false.
bool IsZero(const ContentNode& field) { return field.value().isNumber() && field.value().AsDouble() == 0; }

// The parameter is unsigned char because std::isalnum is undefined for negative values, which a
// plain char can have for bytes outside ASCII. Empty text gives true, so callers test for it
// first.
bool IsAlphanumeric(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

// Holds the state the steps share. The members are public because the functions in Steps() reach
// them through impl_, and an enclosing class has no special access to the private members of a
// nested one.
class GameContentLoader::Impl {
public:
    explicit Impl(ContentSession& session) : session_(session) {}

    // Only referenced, not owned: the session must outlive the loader, whose steps open their
    // files through it.
    ContentSession& session_;
    // Filled piece by piece and also read back while loading: later steps resolve names through
    // its FindPose, FindMaterial and FindMap.
    GameContent content_;
    // One node per level, in plan order across all maps, kept so that later checks can point at
    // the level that caused a problem. LoadMaps and CheckLevelsFitTheirMaps repeat the plan's
    // nested loops with a running index: if the first map has 3 levels, the second map's first
    // level is entry 3. Adding a level without its node, or the reverse, would put messages on the
    // wrong level.
    std::vector<ContentNode> levelNodes_;
    // Set by LoadPoses when the file holds a "poses" array. While it is false HasPose accepts any
    // name; coloursKnown_ does the same for HasColour.
    bool posesKnown_ = false;
    bool coloursKnown_ = false;
    std::set<std::string, std::less<>> clips_;
    // Kept apart from clips_ being empty. A readable bank without sounds is known, and then every
    // clip name given is an error; a bank that could not be read turns the check off.
    bool clipsKnown_ = false;

    // The least a map must list whatever its levels ask for. A level may want up to 50 hiders, so
    // its own count is compared with its map in CheckLevelsFitTheirMaps.
    static constexpr std::size_t kMinSoloSpots = 12;
    static constexpr std::size_t kMinGroups = 2;

    ContentNode Open(std::string_view file) { return session_.Open(std::filesystem::path(file)); }

    // Stays silent on an empty name, because the callers read it with a NonEmpty bound that covers
    // that case, and on any name when the sound bank could not be read. Otherwise the message goes
    // to the field that named the clip.
    void CheckClip(const ContentNode& node, std::string_view field, const std::string& clip) {
        if (clipsKnown_ && !clip.empty() && !clips_.contains(clip))
            node.Field(field).Fail("no clip \"" + clip + "\" in " + session_.NameOf("audio/sounds.json"));
    }

    // Collects only the keys of "sounds"; what a sound consists of is not looked at, and other
    // fields of the file raise nothing here. It has to run before LoadGunSkins and
    // LoadSoundConfig: with clipsKnown_ still false, CheckClip would let every clip name through.
    void LoadSoundBankNames() {
        const ContentNode root = Open("audio/sounds.json");
        const ContentNode sounds = root.Field("sounds");
        for (const auto& [name, sound] : sounds.Members()) clips_.insert(name);
        clipsKnown_ = sounds.valid() && sounds.value().isObject();
    }

    void LoadGameSetting() {
        const ContentNode root = Open("game/game_setting.json");
        QoGameSetting& s = content_.gameSetting;
        s.gameName = root.Get<std::string>("gameName", Bounds::NonEmpty());
        s.packageName = root.Get<std::string>("packageName", Bounds::NonEmpty());
        s.gameVersion = root.Get<std::string>("gameVersion", Bounds::NonEmpty());
        s.bundleVersion = root.Get<int>("bundleVersion", kVersionCode);
        s.buildVersion = root.Get<int>("buildVersion", kVersionCode);
        // The nullopt default makes this field and the next two optional: one left out stays unset
        // instead of becoming a problem.
        s.appstoreId = root.Get<std::optional<std::string>>("appstoreId", std::nullopt);
        s.androidAppKey = root.Get<std::optional<std::string>>("androidAppKey", std::nullopt);
        s.admobAndroidId = root.Get<std::optional<std::string>>("admobAndroidId", std::nullopt);
        s.aoaListIds = root.List<std::string>("aoaListIds", Bounds::From(1).Of("ad unit"), Bounds::NonEmpty());
        s.firebaseEventPrefix = root.Get<std::string>("firebaseEventPrefix", Bounds::NonEmpty());
        s.aoaOrientation = root.Field("aoaOrientation").AsOr(ScreenOrientation::Portrait);
        s.appflyerAppKey = root.Get<std::string>("appflyerAppKey", Bounds::NonEmpty());
        // The length must be exactly 22: a key of 21 letters fails, and so does one of 22
        // characters with a hyphen among them. An empty key is left to the NonEmpty bound, so it
        // does not get two messages.
        if (!s.appflyerAppKey.empty() && (s.appflyerAppKey.size() != 22 || !IsAlphanumeric(s.appflyerAppKey)))
            root.Field("appflyerAppKey").Fail("expected 22 letters and digits");
        // Has to come after the last read of the node, as it judges which fields have been read by
        // then. A field added to the file needs its read above this line.
        root.CheckAllFieldsRead();
    }

    // Builds the library that the game config and the maps refer to by name. A repeated name is
    // reported but its entry is still added. Entries with an empty name stay out of the duplicate
    // check, so two of them do not also count as repeats of each other.
    void LoadPoses() {
        const ContentNode root = Open("game/poses.json");
        // Depends only on the array being there, not on its entries: one bad pose does not switch
        // off the name checks in the maps.
        posesKnown_ = IsListOf(root, "poses");
        const std::vector<std::string>& bones = GameContent::HiderBonePaths();
        std::set<std::string> names;
        for (const ContentNode& node : root.Field("poses").Elements()) {
            auto pose = std::make_shared<CharacterPoseConfig>();
            pose->name = node.Get<std::string>("name", Bounds::NonEmpty());
            if (!pose->name.empty() && !names.insert(pose->name).second)
                node.Field("name").Fail("pose \"" + pose->name + "\" is listed twice");
            pose->posePreview = node.Get<std::string>("posePreview", Bounds::NonEmpty());
            // Holds only the bones the file names, so a pose need not list all of
            // HiderBonePaths().
            std::map<std::string, engine::Vector3> euler;
            for (const auto& [bone, angles] : node.Field("bones").Members()) {
                // An unknown bone is reported and left out, so the clip built below is given only
                // paths from HiderBonePaths().
                if (std::find(bones.begin(), bones.end(), bone) == bones.end()) {
                    angles.Fail("unknown bone");
                    continue;
                }
                euler[bone] = angles.As<engine::Vector3>(Ranges::kAngle);
            }
            pose->poseAnim = engine::AnimationClip::Pose(pose->name, euler);
            node.CheckAllFieldsRead();
            // From here on the entry is reached through a pointer to const, so code that gets a
            // pose from the library cannot change it for the others.
            content_.poseConfigs.push_back(std::move(pose));
        }
        root.CheckAllFieldsRead();
    }

    // Works like LoadPoses: repeated names are reported but kept, and coloursKnown_ tells later
    // steps whether names can be checked at all.
    void LoadColours() {
        const ContentNode root = Open("game/colours.json");
        coloursKnown_ = IsListOf(root, "materials");
        std::set<std::string> names;
        for (const ContentNode& node : root.Field("materials").Elements()) {
            auto material = std::make_shared<CharacterMaterialConfig>();
            material->name = node.Get<std::string>("name", Bounds::NonEmpty());
            if (!material->name.empty() && !names.insert(material->name).second)
                node.Field("name").Fail("colour \"" + material->name + "\" is listed twice");
            material->matPreview = node.Get<std::string>("matPreview", Bounds::NonEmpty());
            // One engine::Material is made per entry and held by a shared pointer, so everything
            // that looks this colour up gets the same material, labelled with the entry's name.
            material->mat = std::make_shared<engine::Material>(node.Get<engine::Color>("color"), material->name);
            node.CheckAllFieldsRead();
            content_.materialConfigs.push_back(std::move(material));
        }
        root.CheckAllFieldsRead();
    }

    // Needs both libraries loaded first: the pose and colour names are turned into pointers to
    // library entries right here, and no later step resolves them again.
    void LoadGameConfig() {
        const ContentNode root = Open("game/game_config.json");
        GameConfig& cfg = content_.gameCfg;
        // Up to a month away.
        cfg.maxOfflineRemindMinute = root.Get<int>("maxOfflineRemindMinute", Bounds::From(0, 30 * 24 * 60));
        cfg.lookSensitivitySteps = root.List<float>("lookSensitivitySteps", Bounds::From(1).Of("steps"),
                                                    Bounds::From(ControlSettings::kSlowest, ControlSettings::kFastest));
        // Equal neighbours count as sorted: 1, 1, 2 passes and 2, 1 does not. A list with no step
        // or a single one is sorted too, so a list that is too short gets only the message about
        // its count.
        if (!std::is_sorted(cfg.lookSensitivitySteps.begin(), cfg.lookSensitivitySteps.end()))
            root.Field("lookSensitivitySteps").Fail("the steps run from the slowest to the fastest");
        // Reads a pose name and returns the library entry for it, sharing ownership with
        // poseConfigs. The result is null when the name is empty or unknown, and only the unknown
        // name is reported here, since the bound covers the empty one.
        const auto pose = [&](std::string_view field) {
            const std::string name = root.Get<std::string>(field, Bounds::NonEmpty());
            std::shared_ptr<const CharacterPoseConfig> found = content_.FindPose(name);
            if (!name.empty() && !found) root.Field(field).Fail("no pose \"" + name + "\" in game/poses.json");
            return found;
        };
        cfg.defaultPose = pose("defaultPose");
        cfg.terrifyPose = pose("terrifyPose");
        const std::string mat = root.Get<std::string>("defaultMat", Bounds::NonEmpty());
        cfg.defaultMat = content_.FindMaterial(mat);
        if (!mat.empty() && !cfg.defaultMat)
            root.Field("defaultMat").Fail("no colour \"" + mat + "\" in game/colours.json");
        root.CheckAllFieldsRead();
    }

    // Records the plan without opening any map: mapPrefab is only a name at this point, and
    // LoadMaps finds the file for it in the next step. Levels and their nodes are collected side
    // by side for the checks that follow.
    void LoadLevelPlan() {
        const ContentNode root = Open("game/level_plan.json");
        MapConfigGroup& plan = content_.gameCfg.mapCfgGroup;
        // Past the last map the plan goes on from the second one.
        const ContentNode maps = root.Field("mapConfigs");
        for (const ContentNode& node : maps.Elements(Bounds::From(2).Of("maps"))) {
            MapConfig map;
            map.name = node.Get<std::string>("name", Bounds::NonEmpty());
            map.mapPreview = node.Get<std::string>("mapPreview", Bounds::NonEmpty());
            const ContentNode levels = node.Field("levelConfigs");
            for (const ContentNode& lv : levels.Elements(Bounds::From(1).Of("level"))) {
                LevelConfig level;
                level.mapPrefab = lv.Get<std::string>("mapPrefab", Bounds::NonEmpty());
                level.isHider = lv.Get<bool>("isHider");
                level.isNightMap = lv.Get<bool>("isNightMap");
                level.hiderCount = lv.Get<int>("hiderCount", kHiderCount);
                lv.CheckAllFieldsRead();
                // Added for every level, even one with faulty fields, because the pairing with
                // levelConfigs goes by position alone.
                levelNodes_.push_back(lv);
                map.levelConfigs.push_back(std::move(level));
            }
            node.CheckAllFieldsRead();
            plan.mapConfigs.push_back(std::move(map));
        }
        const ContentNode bonus = root.Field("bonusLevelConfig");
        plan.bonusLevelConfig.bonusMapPrefab = bonus.Get<std::string>("bonusMapPrefab", Bounds::NonEmpty());
        plan.bonusLevelConfig.isNightMap = bonus.Get<bool>("isNightMap");
        plan.bonusLevelConfig.targetCount = bonus.Get<int>("targetCount", kTargetCount);
        bonus.CheckAllFieldsRead();
        root.CheckAllFieldsRead();
    }

    // Reads the skins one by one, then compares the ids seen with the GunSkin enum, so the file
    // must configure each gun skin exactly once. A value added to the enum therefore needs an
    // entry here before the content loads without a problem.
    void LoadGunSkins() {
        const ContentNode root = Open("game/gun_skins.json");
        GunSkinConfigGroup& group = content_.gameCfg.gunSkinConfigGroup;
        group.path = root.Get<std::string>("path", std::string());
        const ContentNode list = root.Field("skinConfigs");
        std::set<GunSkin> seen;
        for (const ContentNode& node : list.Elements()) {
            GunSkinConfig c;
            const ContentNode id = node.Field("id");
            // An id that cannot be read also becomes Sniper1, so c.id alone does not tell whether
            // the file named that skin.
            c.id = id.AsOr(GunSkin::Sniper1);
            // Counts an id only when the file's own text is the name of a gun skin. Counting the
            // Sniper1 fallback would report a duplicate that is not in the file, or hide that
            // Sniper1 has no entry.
            if (id.valid() && id.value().isString() && engine::EnumFromName<GunSkin>(id.value().AsString()) &&
                !seen.insert(c.id).second)
                id.Fail("gun skin " + std::string(engine::EnumName(c.id)) + " is listed twice");
            c.type = node.Field("type").AsOr(GunType::Sniper);
            c.icon = node.Get<std::string>("icon", Bounds::NonEmpty());
            // Read before the price, whose range depends on it: the same number is a count of ads
            // for an Ads skin and an amount of coins otherwise.
            c.unlockType = node.Field("unlockType").AsOr(UnlockType::Money);
            // Coins, or for an Ads skin rewarded ads.
            c.price = node.Get<int>("price", c.unlockType == UnlockType::Ads ? Ranges::kAds : Ranges::kCoins);
            c.lvRequire = node.Get<int>("lvRequire", Ranges::kLevels);
            c.bulletBonus = node.Get<int>("bulletBonus", kBulletBonus);
            if (c.unlockType == UnlockType::Ads) {
                // The unlock screen divides by lvRequire; an ad skin also needs ads to watch.
                // The file's own 0, not the 0 an out-of-range value falls back to: that one has its message.
                if (c.lvRequire < 1 && IsZero(node.Field("lvRequire")))
                    node.Field("lvRequire").Fail("an Ads skin needs at least 1 won level");
                if (c.price < 1 && IsZero(node.Field("price")))
                    node.Field("price").Fail("an Ads skin needs at least 1 rewarded ad");
            }
            c.shotSound = node.Get<std::string>("shotSound", Bounds::NonEmpty());
            CheckClip(node, "shotSound", c.shotSound);
            c.reloadSound = node.Get<std::string>("reloadSound", Bounds::NonEmpty());
            CheckClip(node, "reloadSound", c.reloadSound);
            node.CheckAllFieldsRead();
            group.skinConfigs.push_back(std::move(c));
        }
        // Runs only when the list is a real array. An empty array gives one message per gun skin,
        // whereas a list that is absent or of another type has its own problem and is not followed
        // by a row of these.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : engine::EnumEntries<GunSkin>())
                if (!seen.contains(entry.value)) list.Fail("no configuration for gun skin " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    // Follows LoadGunSkins, except that the Default trail may be left out of the file and may cost
    // nothing.
    void LoadBulletTrails() {
        const ContentNode root = Open("game/bullet_trails.json");
        BulletTrailSkinConfigGroup& group = content_.gameCfg.bulletTrailSkinConfigGroup;
        group.path = root.Get<std::string>("path", std::string());
        const ContentNode list = root.Field("skinConfigs");
        std::set<BulletTrailSkin> seen;
        for (const ContentNode& node : list.Elements()) {
            BulletTrailSkinConfig c;
            const ContentNode id = node.Field("id");
            // An unreadable id is treated as Default, which also lets adsRequire be 0 below; a bad
            // id thus does not cause a second message about the price.
            c.id = id.AsOr(BulletTrailSkin::Default);
            if (id.valid() && id.value().isString() && engine::EnumFromName<BulletTrailSkin>(id.value().AsString()) &&
                !seen.insert(c.id).second)
                id.Fail("bullet trail " + std::string(engine::EnumName(c.id)) + " is listed twice");
            c.icon = node.Get<std::string>("icon", Bounds::NonEmpty());
            // The default trail is owned from the start; every other one costs ads.
            c.adsRequire =
                node.Get<int>("adsRequire", Bounds::From(c.id == BulletTrailSkin::Default ? 0 : 1, Ranges::kAds.max));
            node.CheckAllFieldsRead();
            group.skinConfigs.push_back(std::move(c));
        }
        // Each trail but Default needs an entry. As with the gun skins, this is skipped when the
        // list itself could not be read.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : engine::EnumEntries<BulletTrailSkin>())
                if (entry.value != BulletTrailSkin::Default && !seen.contains(entry.value))
                    list.Fail("no configuration for bullet trail " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    // Follows the file name in the field to a second JSON file, checks that file, and keeps its
    // text in cfg. With an empty file name it returns at once and nameList stays as it was.
    void LoadNames(ExtraFeatureConfig& cfg, const ContentNode& field) {
        const std::string file = field.As<std::string>();
        if (file.empty()) return;
        const ContentNode root = Open(file);
        // Called for its checks alone, the count and the non-empty entries; the list it returns is
        // dropped.
        root.List<std::string>("names", Bounds::From(GameContent::kMinNames).Of("names"), Bounds::NonEmpty());
        root.CheckAllFieldsRead();
        // Stores the whole document as JSON text and not just the array, so whoever parses
        // nameList has to look under "names" again.
        if (root.valid()) cfg.nameList = root.value().Dump();
    }

    // Reads the plain values itself and passes the names file, the tiers and the score curve to
    // helpers that write into the same cfg. The sizes given to the lists below are minimums with
    // no upper limit, while each prize in them is at least 1.
    void LoadExtraFeatures() {
        const ContentNode root = Open("game/extra_features.json");
        ExtraFeatureConfig& cfg = content_.gameCfg.extraFeatureConfig;
        // Seconds of play, up to a day.
        cfg.onlineRewardInterval = root.Get<int>("onlineRewardInterval", Bounds::From(1, 24 * 3600));
        cfg.onlineRewardValue = root.Get<int>("onlineRewardValue", Ranges::kCoins);
        // The offline gift: how long away before it opens, and what it pays.
        cfg.offlineRewardMinSeconds = root.Get<int>("offlineRewardMinSeconds", Ranges::kWaitSeconds);
        cfg.offlineRewardValue = root.Get<int>("offlineRewardValue", Ranges::kCoins);
        cfg.offlineRewardAdsValue = root.Get<int>("offlineRewardAdsValue", Ranges::kCoins);
        cfg.freeSpinInterval = root.Get<int>("freeSpinInterval", Ranges::kWaitSeconds);
        // Eight wheel segments, all money when no lucky-wheel skin is left.
        cfg.luckyWheelCoinRewardValues = root.List<int>("luckyWheelCoinRewardValues", Bounds::From(8), kPrize);
        // Nine chests: one gift and eight coin prizes.
        cfg.chestRoomCoinRewardValues = root.List<int>("chestRoomCoinRewardValues", Bounds::From(8), kPrize);
        // Seven daily cells.
        cfg.dailyRewardCoinRewardValues = root.List<int>("dailyRewardCoinRewardValues", Bounds::From(7), kPrize);
        LoadNames(cfg, root.Field("nameList"));
        cfg.tierConfigPath = root.Get<std::string>("tierConfigPath", std::string());
        LoadTiers(cfg, root.Field("tierConfigs"));
        LoadCurve(cfg, root.Field("rankToScoreCurve"));
        cfg.minDecreaseRankOfflineTime = root.Get<int>("minDecreaseRankOfflineTime", Ranges::kWaitSeconds);
        cfg.decreaseRankTimeInterval = root.Get<int>("decreaseRankTimeInterval", Ranges::kWaitSeconds);
        cfg.decreaseRankScoreOffset = root.Get<int>("decreaseRankScoreOffset", Ranges::kScore);
        root.CheckAllFieldsRead();
    }

    // Reads the tiers in file order, which must also be the order of rising scores. Each tier is
    // compared with the last one stored, so a tier must be added to cfg only after its own check.
    void LoadTiers(ExtraFeatureConfig& cfg, const ContentNode& list) {
        bool hasZero = false;
        for (const ContentNode& node : list.Elements()) {
            TierConfig tier;
            tier.tierName = node.Get<std::string>("tierName", Bounds::NonEmpty());
            tier.scoreRequire = node.Get<int>("scoreRequire", Ranges::kScore);
            tier.icon = node.Get<std::string>("icon", Bounds::NonEmpty());
            tier.rewardType = node.Field("rewardType").AsOr(RewardType::Coin);
            tier.coinRewardValue = node.Get<int>("coinRewardValue", Ranges::kCoins);
            // Strictly rising: after 0 and 100 another 100 is reported. A tier out of order is
            // still stored, so in 0, 200, 100, 150 only the 100 is reported, and 150 is then
            // measured against 100. The isNumber test keeps a scoreRequire that is not a number
            // from also being called too low.
            if (!cfg.tierConfigs.empty() && tier.scoreRequire <= cfg.tierConfigs.back().scoreRequire &&
                node.Field("scoreRequire").value().isNumber())
                node.Field("scoreRequire")
                    .Fail("tiers go up in score: expected more than " +
                          std::to_string(cfg.tierConfigs.back().scoreRequire));
            // Remembers whether some tier starts at 0; without one, a score below the lowest tier
            // would belong to no tier.
            hasZero = hasZero || tier.scoreRequire == 0;
            node.CheckAllFieldsRead();
            cfg.tierConfigs.push_back(std::move(tier));
        }
        if (list.valid() && list.value().isArray() && !hasZero) list.Fail("expected a tier with scoreRequire 0");
    }

    // Builds the curve from leaderboard rank to score. Ranks start at 1 or more and rise, scores
    // fall, and the last score is 0: the keys (1, 5000), (100, 800), (1000, 0) pass. Because both
    // comparisons are strict, no two keys share a rank or a score.
    void LoadCurve(ExtraFeatureConfig& cfg, const ContentNode& list) {
        std::vector<engine::Keyframe> keys;
        const std::vector<ContentNode> nodes = list.Elements(Bounds::From(2).Of("keys"));
        for (const ContentNode& node : nodes) {
            engine::Keyframe key;
            key.time = node.Get<float>("time", kRank);
            key.value = node.Get<float>("value", kCurveScore);
            // Get already covers a time or value that is not a number; comparing whatever it
            // returned instead would only add misleading messages about order.
            const bool numbers = node.Field("time").value().isNumber() && node.Field("value").value().isNumber();
            if (numbers && key.time < 1.0f) node.Field("time").Fail("ranks start at 1");
            // The first key has nothing to be compared with. For the others a wrong rank hides a
            // wrong score, so a misplaced key gets one message about its order and not two.
            if (numbers && !keys.empty()) {
                // The number is printed through JsonValue because std::to_string would write 10 as
                // 10.000000.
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
        // Too few keys are already covered by the bound on Elements. Leaving here avoids calling
        // back() on an empty vector, which is undefined, and leaves the curve in cfg untouched
        // without calling OnValidate.
        if (keys.size() < 2) return;
        if (keys.back().value != 0.0f) list.Fail("the last key's score must be 0");
        cfg.rankToScoreCurve = engine::AnimationCurve(keys);
        cfg.OnValidate();
    }

    // Music tracks are told apart by a free name and effects by a TypeSound value, so the first
    // list can only be checked for repeats and "BG", while the second can be checked for
    // completeness. Clips of both are looked up in the sound bank, which must be loaded before.
    void LoadSoundConfig() {
        const ContentNode root = Open("game/sound_config.json");
        SoundConfig& cfg = content_.audioCfg;
        cfg.volumeBgm = root.Get<float>("volumeBgm", Bounds::From(0.0f, 1.0f));
        cfg.volumeSfx = root.Get<float>("volumeSfx", Bounds::From(0.0f, 1.0f));
        std::set<std::string> tracks;
        for (const ContentNode& node : root.Field("listBgm").Elements()) {
            Bgm bgm;
            bgm.name = node.Get<std::string>("name", Bounds::NonEmpty());
            if (!bgm.name.empty() && !tracks.insert(bgm.name).second)
                node.Field("name").Fail("track \"" + bgm.name + "\" is listed twice");
            bgm.track = node.Get<std::string>("track", Bounds::NonEmpty());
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
            sfx.typeSound = type.AsOr(TypeSound::None);
            // Separates None written in the file from the None that AsOr falls back to. Only a
            // real TypeSound name goes on to the two checks below; an unreadable one has had its
            // message.
            const bool named =
                type.valid() && type.value().isString() && engine::EnumFromName<TypeSound>(type.value().AsString());
            if (named && sfx.typeSound == TypeSound::None)
                type.Fail("None is no sound");
            else if (named && !seen.insert(sfx.typeSound).second)
                type.Fail("sound " + std::string(engine::EnumName(sfx.typeSound)) + " is listed twice");
            sfx.audioClip = node.Get<std::string>("audioClip", Bounds::NonEmpty());
            CheckClip(node, "audioClip", sfx.audioClip);
            node.CheckAllFieldsRead();
            cfg.listSfx.push_back(std::move(sfx));
        }
        // Every TypeSound but None needs an entry, so a new value in that enum also needs a clip
        // in this file.
        if (list.valid() && list.value().isArray())
            for (const auto& entry : engine::EnumEntries<TypeSound>())
                if (entry.value != TypeSound::None && !seen.contains(entry.value))
                    list.Fail("no clip for sound " + std::string(entry.name));
        root.CheckAllFieldsRead();
    }

    // Panels are plain strings in an array, so messages go to the elements themselves and there
    // are no fields to check for being read. A repeated panel is reported but still kept in the
    // list.
    void LoadUiConfig() {
        const ContentNode root = Open("game/ui_config.json");
        UiConfig& cfg = content_.uiConfig;
        std::set<std::string> seen;
        const ContentNode panels = root.Field("panelInstances");
        for (const ContentNode& node : panels.Elements(Bounds::From(1).Of("panel"))) {
            std::string name = node.As<std::string>(Bounds::NonEmpty());
            if (!name.empty() && !seen.insert(name).second) node.Fail("panel \"" + name + "\" is listed twice");
            cfg.panelInstances.push_back(std::move(name));
        }
        cfg.prefabScreen = root.Get<std::string>("prefabScreen", Bounds::NonEmpty());
        cfg.prefabPopup = root.Get<std::string>("prefabPopup", Bounds::NonEmpty());
        cfg.prefabButton = root.Get<std::string>("prefabButton", Bounds::NonEmpty());
        root.CheckAllFieldsRead();
    }

    void LoadHiderBody() {
        const ContentNode root = Open("game/hider.json");
        // When the file cannot be read, hiderBody keeps its default state and the steps after this
        // one still run.
        if (root.valid()) content_.hiderBody = HiderBody::Read(root);
    }

    // ---- maps ----

    static bool IsListOf(const ContentNode& root, std::string_view field) {
        // Asks the JSON value directly and not through Field, so the question itself reports
        // nothing; the reading of the list that follows does that.
        const engine::JsonValue* list = root.valid() ? root.value().Find(field) : nullptr;
        return list && list->isArray();
    }
    // A library that could not be read would make every name in the maps look
    // unknown; its own error says enough.
    bool HasPose(const std::string& name) const { return !posesKnown_ || content_.FindPose(name); }
    bool HasColour(const std::string& name) const { return !coloursKnown_ || content_.FindMaterial(name); }

    // Opens each map file once, at the first level that names it, which gives content_.maps its
    // order. It needs the level plan for the names, and the pose and colour libraries for the
    // names inside the maps.
    void LoadMaps() {
        std::set<std::string> done;
        std::size_t i = 0;
        for (const MapConfig& mapCfg : content_.gameCfg.mapCfgGroup.mapConfigs)
            for (const LevelConfig& level : mapCfg.levelConfigs) {
                // The index moves on here, ahead of the continue statements below, so a level that
                // is skipped still uses up its node.
                const ContentNode node = levelNodes_[i++].Field("mapPrefab");
                const std::string& name = level.mapPrefab;
                // The name counts as done before it is checked. A map used by five levels is
                // therefore loaded once, and a name with no file behind it is reported once, at
                // its first level.
                if (name.empty() || !done.insert(name).second) continue;
                // The name becomes part of a file path. Letters and digits alone cannot form a
                // slash or "..", so the path stays inside game/maps.
                if (!IsAlphanumeric(name)) {
                    node.Fail("expected a map name of letters and digits");
                    continue;
                }
                const std::filesystem::path file = std::filesystem::path("game/maps") / (name + ".json");
                // Tested before opening so that the message points at the level that names the
                // map, where a misspelt name can be corrected.
                if (!session_.Exists(file)) {
                    node.Fail("no map \"" + name + "\" (" + session_.NameOf(file) + " does not exist)");
                    continue;
                }
                // generic_string() gives forward slashes on Windows too, the same form as the
                // other file names passed to Open.
                content_.maps.push_back(LoadMap(name, Open(file.generic_string())));
            }
    }

    // Any level may be a map's first play (a skip moves on without a win), and a
    // first play picks easy spots only: every level must be fillable from them.
    void CheckLevelsFitTheirMaps() {
        // Counts through the levels exactly as LoadMaps does, to find the node of each one.
        std::size_t i = 0;
        for (const MapConfig& mapCfg : content_.gameCfg.mapCfgGroup.mapConfigs)
            for (const LevelConfig& level : mapCfg.levelConfigs) {
                const ContentNode& node = levelNodes_[i++];
                const std::shared_ptr<const MapData> map = content_.FindMap(level.mapPrefab);
                // Nothing can be compared when the map was not loaded, or when the count is below
                // the allowed 1; either way a problem has been reported earlier.
                if (!map || level.hiderCount < 1) continue;
                const int solo = static_cast<int>(map->characters.size());
                // A hide level needs one solo spot per hider, of whatever difficulty, and groups
                // do not help: 20 hiders on a map with 18 solo spots are reported, 18 are not.
                if (level.isHider) {
                    if (solo < level.hiderCount)
                        node.Field("hiderCount")
                            .Fail("map \"" + map->name + "\" has " + std::to_string(solo) + " solo spots, " +
                                  std::to_string(level.hiderCount) + " hiders need as many");
                    continue;
                }
                const int easy =
                    static_cast<int>(std::count_if(map->characters.begin(), map->characters.end(),
                                                   [](const MapData::Spot& s) { return s.difficulty == 0; }));
                // When the map has groups, one hider is counted as coming from them, however many
                // groups there are. Ten hiders then need 9 easy solo spots, and 10 on a map
                // without groups.
                const int needed = level.hiderCount - (map->characterGroups.empty() ? 0 : 1);
                if (easy < needed)
                    node.Field("hiderCount")
                        .Fail("map \"" + map->name + "\" has " + std::to_string(easy) +
                              " easy solo spots (difficulty 0), a first play on it needs " + std::to_string(needed));
            }
    }

    // Reads one map file; name is the one from the level plan, which is also the file's name.
    // Problems inside the map do not stop it: a map is always returned, filled as far as the file
    // allows.
    std::shared_ptr<const MapData> LoadMap(const std::string& name, const ContentNode& root) {
        auto map = std::make_shared<MapData>();
        map->name = root.Get<std::string>("name", Bounds::NonEmpty());
        if (root.valid() && !map->name.empty() && map->name != name)
            root.Field("name").Fail("expected \"" + name + "\", the name the level plan and the file use");
        // The plan's name wins even when the file says otherwise, because FindMap is asked for the
        // name the levels use.
        map->name = name;
        // Has to come before the props, whose colour names are looked up in this palette.
        LoadPalette(*map, root.Field("palette"));

        const ContentNode spawn = root.Field("hunterSpawnPoint");
        map->hunterSpawnPosition = spawn.Get<engine::Vector3>("position", Ranges::kMapPosition);
        map->hunterSpawnRotation = spawn.Get<engine::Vector3>("rotation", Ranges::kAngle);
        spawn.CheckAllFieldsRead();
        map->initRot = root.Get<engine::Vector3>("initRot", Ranges::kAngle);
        // Reads a pair of angles into lo and hi and reports a maximum below its minimum. Equal
        // values are allowed and leave a single angle: 10 and 10 passes, 10 and 5 does not.
        const auto range = [&](std::string_view minField, std::string_view maxField, float& lo, float& hi) {
            lo = root.Get<float>(minField, Bounds::From(-180.0f, 180.0f));
            hi = root.Get<float>(maxField, Bounds::From(-180.0f, 180.0f));
            if (root.Has(minField) && root.Has(maxField) && root.Field(maxField).value().isNumber() && hi < lo)
                root.Field(maxField).Fail("expected at least " + std::string(minField));
        };
        range("minXRot", "maxXRot", map->minXRot, map->maxXRot);
        range("minYRot", "maxYRot", map->minYRot, map->maxYRot);
        range("minRandomXRot", "maxRandomXRot", map->minRandomXRot, map->maxRandomXRot);
        range("minRandomYRot", "maxRandomYRot", map->minRandomYRot, map->maxRandomYRot);

        map->enableFog = root.Get<bool>("enableFog");
        map->fogStart = root.Get<float>("fogStart", Bounds::From(0.0f, 10000.0f));
        map->fogEnd = root.Get<float>("fogEnd", Bounds::From(0.0f, 10000.0f));
        // Fog needs some distance between start and end, so equal values are reported too. With
        // fog off the two numbers are only held to their own ranges.
        if (map->enableFog && root.Has("fogEnd") && map->fogEnd <= map->fogStart)
            root.Field("fogEnd").Fail("expected more than fogStart");
        map->day = MapPropReader::ReadLook(root.Field("day"), false);
        map->night = MapPropReader::ReadLook(root.Field("night"), true);

        std::set<std::string> propNames;
        // Lets ReadProp ask about a colour without knowing the map. It holds a reference to the
        // local pointer, so it must not be kept beyond this function.
        const auto inPalette = [&map](const std::string& colour) { return map->FindPalette(colour) != nullptr; };
        const ContentNode props = root.Field("props");
        for (const ContentNode& node : props.Elements(Bounds::From(1).Of("prop"))) {
            MapData::Prop prop = MapPropReader::ReadProp(node, inPalette);
            if (!prop.name.empty() && !propNames.insert(prop.name).second)
                node.Field("name").Fail("prop \"" + prop.name + "\" is listed twice");
            map->props.push_back(std::move(prop));
        }

        // Shared by the solo spots and the groups below, so a spot's name is unique in the whole
        // map: a group member may not repeat the name of a solo spot.
        std::set<std::string> spotNames;
        const ContentNode solo = root.Field("characters");
        for (const ContentNode& node : solo.Elements(Bounds::From(kMinSoloSpots).Of("solo spots")))
            map->characters.push_back(LoadSpot(node, spotNames));
        // std::none_of is true for an empty range, so an empty array gets this message as well as
        // the one about the count.
        if (solo.valid() && solo.value().isArray()) {
            if (std::none_of(map->characters.begin(), map->characters.end(),
                             [](const MapData::Spot& s) { return s.canBePlayer; }))
                solo.Fail("expected a spot with canBePlayer for the hide levels");
        }
        const ContentNode groups = root.Field("characterGroups");
        for (const ContentNode& node : groups.Elements(Bounds::From(kMinGroups).Of("groups"))) {
            MapData::Group group;
            group.name = node.Get<std::string>("name", Bounds::NonEmpty());
            const ContentNode members = node.Field("characters");
            // Group members are read and checked just like solo spots but are stored in the group,
            // so they do not add to the solo or easy counts in CheckLevelsFitTheirMaps.
            for (const ContentNode& member : members.Elements(Bounds::From(2, 4).Of("people")))
                group.characters.push_back(LoadSpot(member, spotNames));
            node.CheckAllFieldsRead();
            map->characterGroups.push_back(std::move(group));
        }
        root.CheckAllFieldsRead();
        return map;
    }

    // Gives the map's own colour names their entries in the colour library; a map has 5 to 7 of
    // them. Repeats are found by looking in the palette read so far, so each entry must be added
    // after its own check or it would find itself.
    void LoadPalette(MapData& map, const ContentNode& list) {
        for (const ContentNode& node : list.Elements(Bounds::From(5, 7).Of("colours"))) {
            MapData::PaletteColour entry;
            entry.name = node.Get<std::string>("name", Bounds::NonEmpty());
            if (!entry.name.empty() && map.FindPalette(entry.name))
                node.Field("name").Fail("palette colour \"" + entry.name + "\" is listed twice");
            entry.colour = node.Get<std::string>("colour", Bounds::NonEmpty());
            if (!entry.colour.empty() && !HasColour(entry.colour))
                node.Field("colour").Fail("no colour \"" + entry.colour + "\" in game/colours.json");
            node.CheckAllFieldsRead();
            map.palette.push_back(std::move(entry));
        }
    }

    // Reads a list of pose names, or of colour names when poses is false, and returns one string
    // per element, empty where the element was no good. If "Sit" is a known pose and "Nope" is
    // not, the list "Sit", 3, "Nope" gives "Sit" and two empty strings. CheckSubset relies on
    // entry i belonging to element i.
    std::vector<std::string> GetLibraryNames(const ContentNode& node, std::string_view field, std::size_t minCount,
                                             std::size_t maxCount, bool poses) {
        const ContentNode list = node.Field(field);
        std::vector<std::string> names;
        for (const ContentNode& element : list.Elements(Bounds::From(minCount, maxCount))) {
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
            if (std::find(names.begin(), names.end(), name) != names.end())
                element.Fail("\"" + name + "\" is listed twice");
            names.push_back(std::move(name));
        }
        return names;
    }

    // Reports each name in fit that is not also in offered: with Sit, Stand, Lie and Crouch
    // offered, a fit list of Sit and Jump gets a message on Jump. Blank entries are passed over,
    // as their problem has been reported.
    static void CheckSubset(const ContentNode& node, std::string_view field, const std::vector<std::string>& fit,
                            const std::vector<std::string>& offered, std::string_view offeredField) {
        // Read again only to have nodes for the messages; no bounds are given this time, so a
        // wrong count is not reported twice.
        const std::vector<ContentNode> elements = node.Field(field).Elements();
        // Stops at the shorter of the two lists, so neither is indexed past its end should their
        // lengths differ.
        for (std::size_t i = 0; i < fit.size() && i < elements.size(); ++i)
            if (!fit[i].empty() && std::find(offered.begin(), offered.end(), fit[i]) == offered.end())
                elements[i].Fail("\"" + fit[i] + "\" is not among " + std::string(offeredField));
    }

    // Reads one hiding place, either solo or a member of a group. The caller owns names and passes
    // the same set for a whole map, which is how repeats are found across separate lists.
    MapData::Spot LoadSpot(const ContentNode& node, std::set<std::string>& names) {
        MapData::Spot spot;
        spot.name = node.Get<std::string>("name", Bounds::NonEmpty());
        if (!spot.name.empty() && !names.insert(spot.name).second)
            node.Field("name").Fail("spot \"" + spot.name + "\" is listed twice");
        spot.position = node.Get<engine::Vector3>("position", Ranges::kMapPosition);
        spot.rotation = node.Get<engine::Vector3>("rotation", Ranges::kAngle);
        spot.scale = node.Get<float>("scale", Bounds::From(0.5f, 1.5f));
        spot.pose = node.Get<std::string>("pose", Bounds::NonEmpty());
        if (!spot.pose.empty() && !HasPose(spot.pose))
            node.Field("pose").Fail("no pose \"" + spot.pose + "\" in game/poses.json");
        spot.colour = node.Get<std::string>("colour", Bounds::NonEmpty());
        if (!spot.colour.empty() && !HasColour(spot.colour))
            node.Field("colour").Fail("no colour \"" + spot.colour + "\" in game/colours.json");
        // The full list has to be read before the fit list can be compared with it. A spot offers
        // 4 to 6 poses of which 1 or 2 fit, and the same numbers hold for the colours below.
        spot.poseConfigs = GetLibraryNames(node, "poseConfigs", 4, 6, true);
        spot.fitPoseConfigs = GetLibraryNames(node, "fitPoseConfigs", 1, 2, true);
        CheckSubset(node, "fitPoseConfigs", spot.fitPoseConfigs, spot.poseConfigs, "poseConfigs");
        spot.materialConfigs = GetLibraryNames(node, "materialConfigs", 4, 6, false);
        spot.fitMaterialConfigs = GetLibraryNames(node, "fitMaterialConfigs", 1, 2, false);
        CheckSubset(node, "fitMaterialConfigs", spot.fitMaterialConfigs, spot.materialConfigs, "materialConfigs");
        // Only 0 counts as easy in CheckLevelsFitTheirMaps, so raising a spot from 0 to 1 can
        // leave a level on this map short of easy spots.
        spot.difficulty = node.Get<int>("difficulty", kDifficulty);
        spot.canBePlayer = node.Get<bool>("canBePlayer");
        node.CheckAllFieldsRead();
        return spot;
    }
};

GameContentLoader::GameContentLoader(ContentSession& session) : impl_(std::make_unique<Impl>(session)) {}

// Defined here, where Impl is a complete type: destroying it through its smart pointer needs the
// full definition, which the code above gives only to this file.
GameContentLoader::~GameContentLoader() = default;

// Run the steps in table order on one and the same loader. The maps, for example, need the level
// plan and both libraries, and the gun skins need the sound bank. The table is static, so the span
// stays valid for the life of the program, and the functions capture nothing, which lets them be
// stored as constants and work on whichever loader they are given.
std::span<const GameContentLoader::Step> GameContentLoader::Steps() {
    // A file may name entries of the files above it.
    static constexpr Step steps[] = {
        {"audio/sounds.json", "the clip names game/sound_config.json may use",
         [](GameContentLoader& l) { l.impl_->LoadSoundBankNames(); }},
        {"game/game_setting.json", "QoGameSetting", [](GameContentLoader& l) { l.impl_->LoadGameSetting(); }},
        {"game/poses.json", "the pose library", [](GameContentLoader& l) { l.impl_->LoadPoses(); }},
        {"game/colours.json", "the colour library", [](GameContentLoader& l) { l.impl_->LoadColours(); }},
        {"game/hider.json", "HiderBody", [](GameContentLoader& l) { l.impl_->LoadHiderBody(); }},
        {"game/game_config.json", "GameConfig's own fields (poses and colour by name)",
         [](GameContentLoader& l) { l.impl_->LoadGameConfig(); }},
        {"game/level_plan.json", "MapConfigGroup", [](GameContentLoader& l) { l.impl_->LoadLevelPlan(); }},
        {"game/maps/<name>.json", "MapData, one file per map the level plan names",
         [](GameContentLoader& l) {
             // The maps must be loaded before the check: it skips a level whose map FindMap does
             // not know, so in the other order it would pass over every level and report nothing.
             l.impl_->LoadMaps();
             l.impl_->CheckLevelsFitTheirMaps();
         }},
        {"game/gun_skins.json", "GunSkinConfigGroup", [](GameContentLoader& l) { l.impl_->LoadGunSkins(); }},
        {"game/bullet_trails.json", "BulletTrailSkinConfigGroup",
         [](GameContentLoader& l) { l.impl_->LoadBulletTrails(); }},
        {"game/extra_features.json", "ExtraFeatureConfig, with the names list file it names (game/names.json)",
         [](GameContentLoader& l) { l.impl_->LoadExtraFeatures(); }},
        {"game/sound_config.json", "SoundConfig", [](GameContentLoader& l) { l.impl_->LoadSoundConfig(); }},
        {"game/ui_config.json", "UiConfig", [](GameContentLoader& l) { l.impl_->LoadUiConfig(); }},
    };
    return steps;
}

// A view into the loader, valid only as long as the loader lives. While steps are still to run it
// shows the content filled so far.
const GameContent& GameContentLoader::content() const { return impl_->content_; }

// Moves the content out without a copy, so call it once, after the last step. The loader is left
// with a moved-from GameContent, which neither content() nor another step should rely on.
GameContent GameContentLoader::Take() { return std::move(impl_->content_); }

}  // namespace game
