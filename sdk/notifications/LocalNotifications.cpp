/*
 * Keeps channels, the permission answer and notifications in memory and writes the whole state to
 * one JSON file after each change. The constructor restores that state and at once marks overdue
 * entries delivered; afterwards Tick and SendNotification lead to the same DeliverDue pass. An
 * entry moves from scheduled to delivered and stays in the list until it is cancelled. Permission
 * requests are collected while a prompt is pending, then answered together. Answers go out through
 * the context's Post, not from inside the request call.
 */
#include "sdk/notifications/LocalNotifications.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ContentNode.h"
#include "engine/core/Log.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTimeFormat.h"
#include "sdk/core/SdkContext.h"
#include "sdk/core/SdkScheduler.h"

namespace sdk {
namespace {

// Seconds of scheduler time between two passes of Tick over the entries.
constexpr double kCheckSeconds = 1.0;

std::string NameOf(PermissionStatus s) { return std::string(engine::EnumToName(s).value_or("NotRequested")); }

}  // namespace

LocalNotifications::LocalNotifications(SdkContext& context) : context_(context), file_(context.dataDir() / kFileName) {
    const engine::Clock& clock = context.clock();
    // Everything is read into locals first and moved into the members at the end, so an exception
    // thrown midway leaves the members at their initial values.
    file_.Load(
        [this, &clock](const engine::ContentNode& root) {
            const PermissionStatus asked = root.Get<PermissionStatus>("permission", PermissionStatus::NotRequested);
            const int nextId = root.Get<int>("nextId", 1);
            std::vector<NotificationChannel> channels;
            if (auto list = root.OptionalField("channels"))
                for (const engine::ContentNode& c : list->Elements())
                    channels.push_back(NotificationChannel{c.Get<std::string>("id"), c.Get<std::string>("name", ""),
                                                           c.Get<std::string>("description", ""),
                                                           c.Get<Importance>("importance", Importance::Default)});
            std::vector<Entry> entries;
            if (auto list = root.OptionalField("notifications"))
                for (const engine::ContentNode& n : list->Elements()) {
                    Entry e;
                    e.id = n.Get<int>("id");
                    e.channel = n.Get<std::string>("channel");
                    e.notification.title = n.Get<std::string>("title", "");
                    e.notification.text = n.Get<std::string>("text", "");
                    e.notification.smallIcon = n.Get<std::string>("smallIcon", "");
                    e.notification.largeIcon = n.Get<std::string>("largeIcon", "");
                    // The node is kept, not just its text, so that a date that does not parse is
                    // reported against the fireTime field itself.
                    const engine::ContentNode fire = n.Field("fireTime");
                    if (const auto t = engine::DateTimeFormat::Parse(fire.As<std::string>(), clock))
                        e.notification.fireTime = *t;
                    else
                        fire.Fail("expected a date-time, got " + fire.value().Summary());
                    e.delivered = n.Get<bool>("delivered", false);
                    entries.push_back(std::move(e));
                }
            // New ids must not collide with stored ones, even if the stored counter lags behind.
            // With nextId 3 and a highest entry id of 7, the next id becomes 8; with nextId 12 it
            // stays 12.
            int highest = 0;
            for (const Entry& e : entries) highest = std::max(highest, e.id);
            asked_ = asked;
            nextId_ = std::max(nextId, highest + 1);
            channels_ = std::move(channels);
            entries_ = std::move(entries);
        },
        clock);
    // What came due while the game was not running has been shown by the system.
    DeliverDue();
}

// Writes the fields the constructor reads back, under the same names, so a field added here needs
// its counterpart there. The waiting callbacks and the pending-prompt flag are not stored: a
// prompt cut short by an exit is simply asked again.
void LocalNotifications::Save() const {
    const engine::Clock& clock = context_.clock();
    engine::JsonValue root = engine::JsonValue::MakeObject();
    root.Set("permission", NameOf(asked_));
    root.Set("nextId", nextId_);
    engine::JsonValue channels = engine::JsonValue::MakeArray();
    for (const NotificationChannel& c : channels_) {
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("id", c.id);
        v.Set("name", c.name);
        v.Set("description", c.description);
        v.Set("importance", std::string(engine::EnumToName(c.importance).value_or("Default")));
        channels.PushBack(std::move(v));
    }
    root.Set("channels", std::move(channels));
    engine::JsonValue list = engine::JsonValue::MakeArray();
    for (const Entry& e : entries_) {
        engine::JsonValue v = engine::JsonValue::MakeObject();
        v.Set("id", e.id);
        v.Set("channel", e.channel);
        v.Set("title", e.notification.title);
        v.Set("text", e.notification.text);
        v.Set("smallIcon", e.notification.smallIcon);
        v.Set("largeIcon", e.notification.largeIcon);
        v.Set("fireTime", engine::DateTimeFormat::RoundTrip(e.notification.fireTime, clock));
        v.Set("delivered", e.delivered);
        list.PushBack(std::move(v));
    }
    root.Set("notifications", std::move(list));
    file_.Save(root);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    // Channel ids are unique: a known id has its whole record replaced in place, keeping its
    // position in the list.
    const auto it = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

PermissionStatus LocalNotifications::permission() const { return asked_; }

void LocalNotifications::RequestPermission(std::function<void(PermissionStatus)> done) {
    // Already answered: the stored answer is copied into the posted call, and no new prompt
    // starts.
    if (asked_ != PermissionStatus::NotRequested) {
        context_.Post(lifetime_.Guard([done = std::move(done), answer = asked_] {
            if (done) done(answer);
        }));
        return;
    }
    // Joins the queue before the asking_ test, so a request made during a pending prompt shares
    // its answer. Two calls in a row start one timer and get two callbacks.
    waiting_.push_back(std::move(done));
    if (asking_) return;
    asking_ = true;
    context_.After(context_.settings().notifications.permissionDelay, lifetime_.Guard([this] {
        asking_ = false;
        // Stored and saved before the callbacks are posted, so a callback that calls permission()
        // sees the new answer.
        asked_ = context_.settings().notifications.permission;
        Save();
        engine::Log::Info("notifications: permission " + NameOf(asked_));
        // The queue is swapped for an empty one before the loop, so each callback is posted once
        // and later requests start from a clean list.
        for (auto& d : std::exchange(waiting_, {}))
            context_.Post(lifetime_.Guard([d = std::move(d), answer = asked_] {
                if (d) d(answer);
            }));
    }));
}

int LocalNotifications::SendNotification(const Notification& notification, std::string_view channelId) {
    // The id is used up even when the notification is refused below. If 5 is refused, the next
    // call returns 6, and the Save in the refusal branch keeps 5 from being handed out again after
    // a restart.
    const int id = nextId_++;
    const bool channelKnown = std::any_of(channels_.begin(), channels_.end(),
                                          [&](const NotificationChannel& c) { return c.id == channelId; });
    // Before the prompt the platform's default stands.
    const PermissionStatus allowed =
        asked_ != PermissionStatus::NotRequested ? asked_ : context_.settings().notifications.permission;
    if (!channelKnown || allowed == PermissionStatus::Denied) {
        engine::Log::Warning("notifications: \"" + notification.text + "\" not posted: " +
                             (channelKnown ? std::string("permission denied")
                                           : "no channel \"" + std::string(channelId) + "\" is registered"));
        Save();
        return id;
    }
    entries_.push_back(Entry{id, std::string(channelId), notification, false});
    Save();
    // A fire time that has already passed is delivered right here, so the caller can see the
    // status Delivered as soon as this returns.
    DeliverDue();
    return id;
}

void LocalNotifications::CancelNotification(int id) {
    const auto before = entries_.size();
    // Removes the entry whether scheduled or delivered; its status reads Unknown from then on. An
    // id that matches nothing leaves the file untouched.
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) Save();
}

void LocalNotifications::CancelAllNotifications() {
    if (entries_.empty()) return;
    entries_.clear();
    Save();
}

NotificationStatus LocalNotifications::CheckScheduledNotificationStatus(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return e.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    // Covers cancelled ids, ids of refused notifications and ids that were not handed out.
    return NotificationStatus::Unknown;
}

void LocalNotifications::Tick() {
    const double now = context_.scheduler().now();
    // Throttles on scheduler time, while DeliverDue compares fire times with the clock's UTC time.
    // A check at 5.3 sets the next to 6.3, and frames before that return here.
    if (now < nextCheck_) return;
    nextCheck_ = now + kCheckSeconds;
    DeliverDue();
}

void LocalNotifications::DeliverDue() {
    const engine::Clock& clock = context_.clock();
    const engine::DateTime utcNow = clock.UtcNow();
    bool changed = false;
    for (Entry& e : entries_) {
        // Both sides are compared in UTC because a fire time may be local. A fire time equal to
        // now counts as due.
        if (e.delivered || clock.ToUniversalTime(e.notification.fireTime) > utcNow) continue;
        e.delivered = true;
        changed = true;
        engine::Log::Info("notifications: delivered \"" + e.notification.text + "\"");
    }
    // One write covers all entries delivered in this pass, and a pass that delivers nothing writes
    // nothing.
    if (changed) Save();
}

}  // namespace sdk
