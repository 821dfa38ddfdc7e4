/*
 * Builds the settings in layers: the defaults, the content file, an optional file in the data
 * folder, then the caller's overrides. Each reader starts from the value already present, so a
 * layer changes only what it names. Every section has its own checks for ranges and types, which
 * report through the node at fault and leave the earlier value standing. Sections end with a check
 * for fields nobody read, so a new setting must be read before that call.
 */
#include "sdk/core/SdkSettings.h"

#include <cmath>
#include <system_error>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"

namespace sdk {
namespace {

using engine::ContentNode;

// A simulated delay or ad length longer than a day is a typo, and would stall a run for good.
constexpr double kMaxSeconds = 24 * 3600;
// Dollars one ad pays; real ones pay cents.
constexpr double kMaxRevenue = 100;

// A section that may be left out; it must be an object when given.
std::optional<ContentNode> Section(const ContentNode& node, std::string_view name) {
    // Empty both for a section left out and for one of the wrong type, so callers simply skip it;
    // only the second is reported.
    std::optional<ContentNode> section = node.OptionalField(name);
    if (section && !section->value().isObject()) {
        section->Fail("expected an object, got " + section->value().Summary());
        return std::nullopt;
    }
    // The answer is not needed: asking counts the field as read, so CheckAllFieldsRead accepts a
    // comment in any section.
    if (section) section->Has("comment");
    return section;
}

// `out` is written only for a rate in range, and the result tells the caller whether it was. The
// unitFill loop needs that result, because it reads into a local and must not store a refused
// rate.
bool RateOf(const ContentNode& field, double& out) {
    const double v = field.As<double>();
    if (v < 0.0 || v > 1.0) {
        field.Fail("expected a rate from 0 to 1, got " + field.value().Summary());
        return false;
    }
    out = v;
    return true;
}

void ReadRate(const ContentNode& node, std::string_view name, double& out) {
    if (std::optional<ContentNode> field = node.OptionalField(name)) RateOf(*field, out);
}

void ReadSeconds(const ContentNode& node, std::string_view name, double& out) {
    std::optional<ContentNode> field = node.OptionalField(name);
    if (!field) return;
    const double v = field->As<double>();
    // The range is tested as a negated whole, so a NaN would be refused too. 86400 passes; 86401
    // is reported and `out` keeps its earlier value.
    if (!(v >= 0.0 && v <= kMaxSeconds)) {
        field->Fail("expected seconds, 0 or more and at most " + engine::ContentNumberText(kMaxSeconds) + ", got " +
                    field->value().Summary());
        return;
    }
    out = v;
}

void ReadMoney(const ContentNode& node, std::string_view name, double& out) {
    std::optional<ContentNode> field = node.OptionalField(name);
    if (!field) return;
    const double v = field->As<double>();
    if (!(v >= 0.0 && v <= kMaxRevenue)) {
        field->Fail("expected an amount of dollars, 0 or more and at most " + engine::ContentNumberText(kMaxRevenue) +
                    ", got " + field->value().Summary());
        return;
    }
    out = v;
}

// Without `fullScreen` the show and close fields are not read, so giving them for a banner is
// caught by the check for unread fields at the end.
void ReadFormat(const ContentNode& node, AdFormatSettings& out, bool fullScreen) {
    ReadRate(node, "fill", out.fill);
    ReadSeconds(node, "loadDelay", out.loadDelay);
    if (fullScreen) {
        ReadSeconds(node, "showSeconds", out.showSeconds);
        ReadRate(node, "closeEarlyRate", out.closeEarlyRate);
        ReadRate(node, "showFailRate", out.showFailRate);
    }
    ReadMoney(node, "revenueMin", out.revenueMin);
    ReadMoney(node, "revenueMax", out.revenueMax);
    // Compared after both reads and on the merged values, since a file may give just one of them.
    // A revenueMin of 0.05 over an inherited revenueMax of 0.02 fails even though each is in
    // range.
    if (out.revenueMin > out.revenueMax)
        node.Fail("revenueMin " + engine::JsonValue(out.revenueMin).Dump() + " is above revenueMax " +
                  engine::JsonValue(out.revenueMax).Dump());
    node.CheckAllFieldsRead();
}

void ReadAds(const ContentNode& node, AdMediationSettings& out) {
    ReadSeconds(node, "initDelay", out.initDelay);
    if (auto s = Section(node, "rewarded")) ReadFormat(*s, out.rewarded, true);
    if (auto s = Section(node, "interstitial")) ReadFormat(*s, out.interstitial, true);
    if (auto s = Section(node, "banner")) ReadFormat(*s, out.banner, false);
    ReadSeconds(node, "closeEarlyAfter", out.closeEarlyAfter);
    out.rewardAfterClose = node.Get<bool>("rewardAfterClose", out.rewardAfterClose);
    ReadRate(node, "missingRevenueRate", out.missingRevenueRate);
    if (std::optional<ContentNode> field = node.OptionalField("networks")) {
        // The list replaces the earlier one as a whole; names from two files are not merged.
        std::vector<std::string> names = field->As<std::vector<std::string>>();
        if (names.empty()) field->Fail("expected at least one network name");
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].empty()) field->Elements()[i].Fail("expected a network name, got \"\"");
        out.networks = std::move(names);
    }
    out.country = node.Get<std::string>("country", out.country);
    node.CheckAllFieldsRead();
}

// Reads the fields itself rather than through ReadFormat, because the failure rate is called
// presentFailRate here and the section also holds unitFill, which must be read before the final
// check.
void ReadAppOpen(const ContentNode& node, AppOpenSettings& out) {
    ReadSeconds(node, "initDelay", out.initDelay);
    ReadRate(node, "fill", out.ad.fill);
    ReadSeconds(node, "loadDelay", out.ad.loadDelay);
    ReadSeconds(node, "showSeconds", out.ad.showSeconds);
    ReadRate(node, "closeEarlyRate", out.ad.closeEarlyRate);
    ReadRate(node, "presentFailRate", out.ad.showFailRate);
    ReadMoney(node, "revenueMin", out.ad.revenueMin);
    ReadMoney(node, "revenueMax", out.ad.revenueMax);
    if (out.ad.revenueMin > out.ad.revenueMax)
        node.Fail("revenueMin " + engine::JsonValue(out.ad.revenueMin).Dump() + " is above revenueMax " +
                  engine::JsonValue(out.ad.revenueMax).Dump());
    // Rates merge by unit: a later file replaces or adds the units it names and leaves the others.
    // A refused rate stores nothing for its unit.
    if (auto units = Section(node, "unitFill")) {
        for (const auto& [id, member] : units->Members()) {
            // Members lists the comment as well, so it has to be skipped or it would be taken for
            // a unit.
            if (id == "comment") continue;
            double rate = 0.0;
            if (RateOf(member, rate)) out.unitFill[id] = rate;
        }
    }
    node.CheckAllFieldsRead();
}

void ReadRemoteConfig(const ContentNode& node, RemoteConfigSettings& out, const std::filesystem::path& baseDir) {
    if (std::optional<ContentNode> field = node.OptionalField("serverFile")) {
        const std::string path = field->As<std::string>();
        if (path.empty()) field->Fail("expected a file path, got \"\"");
        const std::filesystem::path p(path);
        // A relative path is taken from the folder of the file that names it, so the same text in
        // the content file and the data file points to different places. An absolute path, or any
        // path when `baseDir` is empty, stays as written.
        out.serverFile = p.is_absolute() || baseDir.empty() ? p : baseDir / p;
    }
    ReadSeconds(node, "fetchDelay", out.fetchDelay);
    out.fetchResult = node.Get<FetchOutcome>("fetchResult", out.fetchResult);
    ReadSeconds(node, "throttleSeconds", out.throttleSeconds);
    if (auto values = Section(node, "overrides")) {
        for (const auto& [key, member] : values->Members()) {
            if (key == "comment") continue;
            const engine::JsonValue& v = member.value();
            // Null, arrays and objects are refused. The loop goes on, so the remaining overrides
            // are still read.
            if (!(v.isBool() || v.isNumber() || v.isString())) {
                member.Fail("expected true, false, a number or a text, got " + v.Summary());
                continue;
            }
            // The overrides are a list of pairs, so the key is looked up by hand. A known key gets
            // its new value in place and keeps its position; appending it again would leave two
            // entries for one key.
            bool replaced = false;
            for (auto& [k, existing] : out.overrides)
                if (k == key) {
                    existing = v;
                    replaced = true;
                }
            if (!replaced) out.overrides.emplace_back(key, v);
        }
    }
    node.CheckAllFieldsRead();
}

void ReadAnalytics(const ContentNode& node, AnalyticsSettings& out) {
    out.dependencyStatus = node.Get<DependencyStatus>("dependencyStatus", out.dependencyStatus);
    ReadSeconds(node, "dependencyCheckDelay", out.dependencyCheckDelay);
    ReadSeconds(node, "instanceIdDelay", out.instanceIdDelay);
    node.CheckAllFieldsRead();
}

void ReadNotifications(const ContentNode& node, NotificationSettings& out) {
    if (std::optional<ContentNode> field = node.OptionalField("permission")) {
        const PermissionStatus answer = field->As<PermissionStatus>();
        // NotRequested is a value of the enum but not an answer a user can give, so it is reported
        // and the earlier permission stays.
        if (answer == PermissionStatus::NotRequested)
            field->Fail("expected the user's answer, Granted or Denied, got \"NotRequested\"");
        else
            out.permission = answer;
    }
    ReadSeconds(node, "permissionDelay", out.permissionDelay);
    node.CheckAllFieldsRead();
}

}  // namespace

// An empty folder path skips its layer. The order matters: the data folder's file wins over the
// content file, and the overrides win over both.
SdkSettings SdkSettings::Load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir,
                              const SdkOverrides& overrides) {
    SdkSettings settings;
    if (!contentDir.empty()) {
        engine::ContentReader reader;
        settings.ReadFrom(reader.Load(contentDir / kContentFile), contentDir);
    }
    if (!dataDir.empty()) {
        const std::filesystem::path local = dataDir / kDataFile;
        std::error_code ec;
        // Only this file is optional, so its existence is tested first. With the error code form a
        // failed test does not throw but counts as no file.
        if (std::filesystem::exists(local, ec)) {
            engine::ContentReader reader;
            settings.ReadFrom(reader.Load(local), dataDir);
        }
    }
    settings.Apply(overrides);
    return settings;
}

void SdkSettings::ReadFrom(const ContentNode& root, const std::filesystem::path& baseDir) {
    // An invalid root changes nothing, so the earlier layers stay in force.
    if (!root.valid()) return;
    if (!root.value().isObject()) {
        root.Fail("expected an object, got " + root.value().Summary());
        return;
    }
    root.Has("comment");
    // Has tells a missing seed from one given without a value: the first keeps the seed of an
    // earlier layer, the second clears it.
    if (root.Has("seed")) {
        std::optional<ContentNode> field = root.OptionalField("seed");
        seed = field ? std::optional<std::uint32_t>(field->As<std::uint32_t>()) : std::nullopt;
    }
    offline = root.Get<bool>("offline", offline);
    if (auto s = Section(root, "ads")) ReadAds(*s, ads);
    if (auto s = Section(root, "appOpen")) ReadAppOpen(*s, appOpen);
    if (auto s = Section(root, "remoteConfig")) ReadRemoteConfig(*s, remoteConfig, baseDir);
    if (auto s = Section(root, "analytics")) ReadAnalytics(*s, analytics);
    if (auto s = Section(root, "messaging")) {
        ReadSeconds(*s, "tokenDelay", messaging.tokenDelay);
        s->CheckAllFieldsRead();
    }
    if (auto s = Section(root, "notifications")) ReadNotifications(*s, notifications);
    root.CheckAllFieldsRead();
}

void SdkSettings::Apply(const SdkOverrides& o) {
    if (o.adsFill) {
        // Out of range values are clamped here, not reported as in the files: 1.7 becomes 1 and
        // -0.5 becomes 0.
        const double rate = *o.adsFill < 0.0 ? 0.0 : (*o.adsFill > 1.0 ? 1.0 : *o.adsFill);
        ads.rewarded.fill = ads.interstitial.fill = ads.banner.fill = appOpen.ad.fill = rate;
        // The rates by unit are overwritten too, or units listed in a file would keep their own
        // fill.
        for (auto& [unit, fill] : appOpen.unitFill) fill = rate;
    }
    if (o.adsOff) {
        // Works as an ordinary remote config override and replaces a value from the files, so the
        // key still appears once.
        bool replaced = false;
        for (auto& [key, value] : remoteConfig.overrides)
            if (key == "AdsEnabled") {
                value = false;
                replaced = true;
            }
        if (!replaced) remoteConfig.overrides.emplace_back("AdsEnabled", false);
    }
    // This can only switch offline on; leaving it unset does not undo a file that says offline.
    if (o.offline) offline = true;
}

}  // namespace sdk
