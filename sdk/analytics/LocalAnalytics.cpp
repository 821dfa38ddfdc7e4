/*
 * Turns analytics calls into JSON lines in the local event log. Logging calls write their line
 * directly on the calling thread, while the dependency check and the identifier request go through
 * the context's Post and After, guarded by the object's lifetime. The check leaves its outcome in
 * atomics, which DefaultApp and the identifier request read later. Its continuation then runs on a
 * thread of its own, held in a mutex-guarded list until JoinWorkers collects it.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <exception>

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsNaming.h"
#include "sdk/core/EventLog.h"
#include "sdk/core/InstallState.h"
#include "sdk/core/SdkContext.h"

namespace sdk {
namespace {

constexpr const char* kService = "analytics";

std::string Cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

}  // namespace

LocalAnalytics::LocalAnalytics(SdkContext& context)
    : context_(context), app_(std::make_shared<const PlatformApp>(PlatformApp{"[DEFAULT]"})) {}

// A std::thread destroyed while still joinable ends the process, and a continuation may still be
// using this object, so all are joined before the members go.
LocalAnalytics::~LocalAnalytics() { JoinWorkers(); }

void LocalAnalytics::JoinWorkers() {
    std::vector<std::thread> running;
    {
        // The list is taken under the lock but joined outside it, so a check that finishes
        // meanwhile can still add its thread. That later thread is not waited for by this call.
        std::lock_guard lock(workersMutex_);
        running.swap(workers_);
    }
    for (std::thread& t : running)
        if (t.joinable()) t.join();
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Settings are read on the main thread only.
    context_.Post(lifetime_.Guard([this, continuation = std::move(continuation)]() mutable {
        const double delay = context_.settings().analytics.dependencyCheckDelay;
        context_.After(delay, lifetime_.Guard([this, continuation = std::move(continuation)]() mutable {
            // Read once the delay is over, so a status changed in the settings during the wait is
            // the one reported.
            const DependencyStatus status = context_.settings().analytics.dependencyStatus;
            status_.store(static_cast<int>(status));
            // Set before the worker starts, so a continuation told Available already gets the app
            // from DefaultApp. Nothing clears the flag again.
            if (status == DependencyStatus::Available) appReady_.store(true);
            engine::JsonValue line = engine::JsonValue::MakeObject();
            line.Set("type", "dependency_check");
            line.Set("status", std::string(engine::EnumToName(status).value_or("?")));
            context_.eventLog().Write(kService, line);
            std::lock_guard lock(workersMutex_);
            // The lock covers only the change to the list; the continuation itself runs without it
            // on the new thread.
            workers_.emplace_back([continuation = std::move(continuation), status] {
                // An exception leaving a thread's function would terminate the process, so both
                // handlers turn it into a log line.
                try {
                    if (continuation) continuation(status);
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("analytics: the dependency check's continuation failed: ") +
                                       e.what());
                } catch (...) {
                    engine::Log::Error("analytics: the dependency check's continuation failed");
                }
            });
        }));
    }));
}

std::shared_ptr<const PlatformApp> LocalAnalytics::DefaultApp() const { return appReady_.load() ? app_ : nullptr; }

void LocalAnalytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    LogEvent(name, std::vector<AnalyticsParameter>{AnalyticsParameter{std::string(parameterName), std::string(value)}});
}

// The other overloads end up here. A refused event is still written, with its reason, so the log
// shows what the game tried to send.
void LocalAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::optional<std::string> problem = AnalyticsNaming::EventNameProblem(name);
    // A problem with the event name takes precedence over the count. 25 parameters pass, 26 are
    // refused.
    if (!problem && parameters.size() > AnalyticsNaming::kMaxParameters)
        problem = std::to_string(parameters.size()) + " parameters, more than " +
                  std::to_string(AnalyticsNaming::kMaxParameters);
    engine::JsonValue params = engine::JsonValue::MakeObject();
    for (const AnalyticsParameter& p : parameters) {
        // Only the first problem is kept, but the loop goes on so that the line holds the later
        // parameters too.
        if (!problem)
            if (auto bad = AnalyticsNaming::ParameterNameProblem(p.name))
                problem = "parameter \"" + p.name + "\": " + *bad;
        // Text over the limit is shortened, not refused: 130 bytes become the first 100, and the
        // event still counts as good.
        if (const std::string* text = std::get_if<std::string>(&p.value))
            params.Set(p.name, Cut(*text, AnalyticsNaming::kMaxParameterText));
        else if (const long long* whole = std::get_if<long long>(&p.value))
            params.Set(p.name, *whole);
        else
            params.Set(p.name, std::get<double>(p.value));
    }
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("type", "event");
    line.Set("name", name);
    line.Set("params", std::move(params));
    if (problem) {
        engine::Log::Warning("analytics: event \"" + std::string(name) + "\" not sent: " + *problem);
        line.Set("rejected", *problem);
    }
    context_.eventLog().Write(kService, line);
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    const std::optional<std::string> problem = AnalyticsNaming::UserPropertyNameProblem(name);
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("type", "user_property");
    line.Set("name", name);
    // A value over 36 bytes is cut without a warning; only a bad name marks the line as rejected.
    line.Set("value", Cut(value, AnalyticsNaming::kMaxUserPropertyValue));
    if (problem) {
        engine::Log::Warning("analytics: user property \"" + std::string(name) + "\" not set: " + *problem);
        line.Set("rejected", *problem);
    }
    context_.eventLog().Write(kService, line);
}

void LocalAnalytics::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("type", "session_timeout");
    line.Set("seconds", static_cast<long long>(timeout.count()));
    context_.eventLog().Write(kService, line);
}

void LocalAnalytics::GetAnalyticsInstanceIdAsync(std::function<void(std::optional<std::string>)> done) {
    // Posted first because this may be called from any thread, while the settings belong to the
    // main one.
    context_.Post(lifetime_.Guard([this, done = std::move(done)]() mutable {
        context_.After(context_.settings().analytics.instanceIdDelay,
                       lifetime_.Guard([this, done = std::move(done)]() mutable {
                           const int status = status_.load();
                           std::optional<std::string> id;
                           // -1 means no check has answered yet, which does not withhold the
                           // identifier. Only a reported status other than Available leaves it
                           // empty.
                           if (status == -1 || status == static_cast<int>(DependencyStatus::Available))
                               id = context_.install().analyticsInstanceId();
                           // Handed over in a posted task of its own, so the callback runs after
                           // this timer callback has returned.
                           context_.Post(lifetime_.Guard([done = std::move(done), id] {
                               if (done) done(id);
                           }));
                       }));
    }));
}

}  // namespace sdk
