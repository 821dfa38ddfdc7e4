/*
 * Imitates a remote-configuration service whose server is a local JSON file. A fetch waits for the
 * configured delay, reads the server file and stores the result as fetched values; ActivateAsync
 * then moves them into the active set, and until then GetValue does not see them. Active values,
 * fetched values and the fetch time are saved, so a fetch from one run can be activated in the
 * next. The mutex guards the value maps and the fetch info, and completion callbacks go through
 * the context's Post.
 */
#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include <set>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"
#include "engine/core/Log.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTimeFormat.h"
#include "sdk/core/SdkContext.h"

namespace sdk {
namespace {

// Server values travel as text.
std::string TextOfJson(const engine::JsonValue& v) {
    // Null, arrays and objects end in the default case. ReadServer rejects those kinds before
    // calling this; values from the settings' overrides come here unchecked.
    switch (v.kind()) {
        case engine::JsonValue::Kind::Bool:
            return v.AsBool() ? "true" : "false";
        case engine::JsonValue::Kind::Integer:
            return std::to_string(v.AsInt64());
        case engine::JsonValue::Kind::Unsigned:
            return std::to_string(v.AsUInt64());
        case engine::JsonValue::Kind::Double:
            return ConfigValue::TextOf(v.AsDouble());
        case engine::JsonValue::Kind::String:
            return v.AsString();
        default:
            return "";
    }
}

engine::JsonValue ToJson(const std::map<std::string, std::string, std::less<>>& values) {
    engine::JsonValue out = engine::JsonValue::MakeObject();
    for (const auto& [k, v] : values) out.Set(k, v);
    return out;
}

// Reads back what ToJson wrote: saved values are already text, whatever their kind was on the
// server.
std::map<std::string, std::string, std::less<>> ReadValues(const engine::ContentNode& node) {
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, member] : node.Members()) values[key] = member.As<std::string>();
    return values;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(SdkContext& context) : context_(context), file_(context.dataDir() / kFileName) {
    // Overrides live in a map of their own, so fetching and activating cannot replace them, and
    // they are not written to the data file.
    for (const auto& [key, value] : context.settings().remoteConfig.overrides) overrides_[key] = TextOfJson(value);
    file_.Load(
        [this](const engine::ContentNode& root) {
            Values active;
            if (std::optional<engine::ContentNode> a = root.OptionalField("active")) active = ReadValues(*a);
            std::optional<Values> fetched;
            if (std::optional<engine::ContentNode> f = root.OptionalField("fetched")) fetched = ReadValues(*f);
            // A default-constructed DateTime stands for "no fetch yet" throughout this class.
            engine::DateTime fetchTime;
            if (std::optional<engine::ContentNode> t = root.OptionalField("lastFetchTime")) {
                const std::optional<engine::DateTime> parsed =
                    engine::DateTimeFormat::Parse(t->As<std::string>(), context_.clock());
                // Kept in UTC because FetchAsync subtracts it from UtcNow.
                if (parsed)
                    fetchTime = context_.clock().ToUniversalTime(*parsed);
                else
                    t->Fail("expected a date-time, got " + t->value().Summary());
            }
            // The members change only after every field has been read, so an exception on the way
            // leaves no half-loaded state.
            active_ = std::move(active);
            fetched_ = std::move(fetched);
            if (fetchTime != engine::DateTime()) {
                info_.fetchTime = fetchTime;
                info_.lastFetchStatus = LastFetchStatus::Success;
            }
        },
        context.clock());
}

// The caller must hold mutex_, since this reads the maps and the fetch info without locking.
// Defaults are not saved, so they have to be registered again at each start.
void LocalRemoteConfig::SaveLocked() const {
    engine::JsonValue root = engine::JsonValue::MakeObject();
    root.Set("active", ToJson(active_));
    root.Set("fetched", fetched_ ? ToJson(*fetched_) : engine::JsonValue());
    root.Set("lastFetchTime",
             info_.fetchTime == engine::DateTime()
                 ? engine::JsonValue()
                 : engine::JsonValue(engine::DateTimeFormat::RoundTrip(info_.fetchTime, context_.clock())));
    file_.Save(root);
}

void LocalRemoteConfig::SetDefaultsAsync(std::vector<std::pair<std::string, RemoteDefault>> defaults,
                                         std::function<void()> done) {
    {
        std::lock_guard lock(mutex_);
        // The new list replaces all earlier defaults rather than adding to them; if a key appears
        // twice in it, the last value wins.
        defaults_.clear();
        for (const auto& [key, value] : defaults) defaults_[key] = ConfigValue::TextOf(value);
    }
    context_.Post(lifetime_.Guard([done = std::move(done)] {
        if (done) done();
    }));
}

void LocalRemoteConfig::FetchAsync(double maxCacheAgeSeconds, std::function<void(FetchTaskStatus)> done) {
    const engine::DateTime now = context_.clock().UtcNow();
    {
        std::lock_guard lock(mutex_);
        const bool fetchedBefore = info_.fetchTime != engine::DateTime();
        // A fresh enough fetch completes without reading the server. With a maximum age of 3600
        // and a fetch 600 seconds ago the cache answers; an age of 0 goes past it. This comes
        // before the throttle test, so cached values still count as a success while throttled.
        if (maxCacheAgeSeconds > 0.0 && fetchedBefore && now - info_.fetchTime < maxCacheAgeSeconds) {
            // The cached answer: the last fetch stands.
            info_.lastFetchStatus = LastFetchStatus::Success;
            context_.Post(lifetime_.Guard([done = std::move(done)] {
                if (done) done(FetchTaskStatus::Completed);
            }));
            return;
        }
        // While the throttle window lasts, a request is refused at once, without the fetch delay
        // and without extending the window.
        if (info_.throttledEndTime > now) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = FetchFailureReason::Throttled;
            context_.Post(lifetime_.Guard([done = std::move(done)] {
                if (done) done(FetchTaskStatus::Faulted);
            }));
            return;
        }
        // Stays pending until FinishFetch or Fail sets a result after the delay.
        info_.lastFetchStatus = LastFetchStatus::Pending;
    }
    context_.After(context_.settings().remoteConfig.fetchDelay,
                   lifetime_.Guard([this, done = std::move(done)]() mutable { FinishFetch(std::move(done)); }));
}

// Takes mutex_ itself, so FinishFetch calls it without holding the lock. The fetched and active
// values and the last fetch time stay as they were. For a throttled fetch at 12:00 with 3600
// seconds configured, FetchAsync refuses uncached requests until 13:00.
void LocalRemoteConfig::Fail(FetchFailureReason reason) {
    std::lock_guard lock(mutex_);
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = reason;
    if (reason == FetchFailureReason::Throttled)
        info_.throttledEndTime = context_.clock().UtcNow().AddSeconds(context_.settings().remoteConfig.throttleSeconds);
}

void LocalRemoteConfig::FinishFetch(std::function<void(FetchTaskStatus)> done) {
    // The failing branches rely on this starting value and only record their reason through Fail.
    FetchTaskStatus status = FetchTaskStatus::Faulted;
    // Being offline wins over the configured result, so even a configured Success ends as an
    // error.
    const FetchOutcome outcome =
        context_.offline() ? FetchOutcome::Error : context_.settings().remoteConfig.fetchResult;
    switch (outcome) {
        case FetchOutcome::Success:
            // The file is read before the lock is taken, so GetValue on another thread does not
            // wait for the disk.
            if (std::optional<Values> values = ReadServer()) {
                std::lock_guard lock(mutex_);
                ++serverFetches_;
                // Replaces an earlier fetch that was not activated; the two are not merged.
                fetched_ = std::move(*values);
                info_.fetchTime = context_.clock().UtcNow();
                info_.lastFetchStatus = LastFetchStatus::Success;
                // Saved before activation, so the values and the cache age survive a restart.
                SaveLocked();
                status = FetchTaskStatus::Completed;
            } else {
                Fail(FetchFailureReason::Error);
            }
            break;
        case FetchOutcome::Error:
            Fail(FetchFailureReason::Error);
            break;
        case FetchOutcome::Throttled:
            Fail(FetchFailureReason::Throttled);
            break;
        case FetchOutcome::Canceled:
            // The call never finished: the service still calls it pending.
            status = FetchTaskStatus::Canceled;
            break;
    }
    context_.Post(lifetime_.Guard([done = std::move(done), status] {
        if (done) done(status);
    }));
}

// All or nothing: one bad parameter discards the whole file, and the caller gets nullopt and
// reports a failed fetch. Content errors are logged and end here; other exceptions pass through.
std::optional<LocalRemoteConfig::Values> LocalRemoteConfig::ReadServer() const {
    const std::filesystem::path& file = context_.settings().remoteConfig.serverFile;
    try {
        engine::ContentReader reader;
        const engine::ContentNode root = reader.Load(file);
        root.Has("comment");
        Values values;
        const engine::ContentNode parameters = root.Field("parameters");
        for (const auto& [key, member] : parameters.Members()) {
            const engine::JsonValue& v = member.value();
            if (!(v.isBool() || v.isNumber() || v.isString()))
                member.Fail("expected true, false, a number or a text, got " + v.Summary());
            values[key] = TextOfJson(v);
        }
        // Runs after the parameters have been read, since it looks for fields that nobody asked
        // for.
        root.CheckAllFieldsRead();
        return values;
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("remote config: the server file cannot be used, the fetch fails: ") + e.what());
        return std::nullopt;
    }
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
    bool activated = false;
    {
        std::lock_guard lock(mutex_);
        if (fetched_) {
            // The active set is replaced whole, so a key absent from the fetch falls back to its
            // default.
            active_ = std::move(*fetched_);
            // Moving the map out leaves the optional engaged; without the reset a second call
            // would activate again and report true instead of false.
            fetched_.reset();
            SaveLocked();
            activated = true;
        }
    }
    context_.Post(lifetime_.Guard([done = std::move(done), activated] {
        if (done) done(activated);
    }));
}

ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // The first match wins: overrides, then active values, then defaults. A key held as "false" in
    // the overrides and "true" in the active set reads "false", and both would be labelled remote.
    if (const auto it = overrides_.find(key); it != overrides_.end())
        return ConfigValue(it->second, ValueSource::RemoteValue);
    if (const auto it = active_.find(key); it != active_.end())
        return ConfigValue(it->second, ValueSource::RemoteValue);
    if (const auto it = defaults_.find(key); it != defaults_.end())
        return ConfigValue(it->second, ValueSource::DefaultValue);
    return ConfigValue("", ValueSource::StaticValue);
}

std::vector<std::string> LocalRemoteConfig::Keys() const {
    std::lock_guard lock(mutex_);
    // The set merges keys present in several maps and returns them sorted. Fetched values that
    // await activation are left out, as in GetValue.
    std::set<std::string> keys;
    for (const Values* set : {&overrides_, &active_, &defaults_})
        for (const auto& [k, v] : *set) keys.insert(k);
    return {keys.begin(), keys.end()};
}

ConfigInfo LocalRemoteConfig::Info() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller holds a consistent snapshot that later
    // fetches do not change.
    return info_;
}

// Counts successful reads of the server file in this run; cached, throttled and failed requests do
// not add to it.
int LocalRemoteConfig::serverFetches() const {
    std::lock_guard lock(mutex_);
    return serverFetches_;
}

}  // namespace sdk
