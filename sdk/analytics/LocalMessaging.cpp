/*
 * Plays the push service inside the process: token listeners hear the stored token after a delay,
 * and message listeners hear what Deliver is given. The mutex guards the flag and both listener
 * lists, and is never held while a listener runs. Work crosses to the main thread through the
 * context's queue and timers, wrapped by lifetime_ so it does nothing once this object is gone.
 */
#include "sdk/analytics/LocalMessaging.h"

#include "sdk/core/EventLog.h"
#include "sdk/core/InstallState.h"
#include "sdk/core/SdkContext.h"

namespace sdk {
namespace {

constexpr double kOfflineRetrySeconds = 1.0;

}  // namespace

void LocalMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    std::vector<TokenListener> waiting;
    {
        std::lock_guard lock(mutex_);
        // Setting the same value again must not send the token a second time to each listener.
        if (registration_ == enabled) return;
        registration_ = enabled;
        if (enabled) waiting = tokenListeners_;
    }
    for (TokenListener& l : waiting)
        context_.Post(lifetime_.Guard([this, l = std::move(l)]() mutable { SendToken(std::move(l)); }));
}

void LocalMessaging::AddTokenReceivedListener(std::function<void(const std::string& token)> listener) {
    bool send = false;
    {
        std::lock_guard lock(mutex_);
        tokenListeners_.push_back(listener);
        // Read under the same lock as the push, so a listener racing with enabling gets its token
        // from exactly one of the two paths.
        send = registration_;
    }
    // The listener may come from a worker thread; the token goes out from the main one.
    if (send) context_.Post(lifetime_.Guard([this, l = std::move(listener)]() mutable { SendToken(std::move(l)); }));
}

void LocalMessaging::SendToken(TokenListener listener) {
    const double delay = context_.offline() ? kOfflineRetrySeconds : context_.settings().messaging.tokenDelay;
    context_.After(delay, lifetime_.Guard([this, listener = std::move(listener)]() mutable {
        // Checked again because the device may have gone offline during the delay; SendToken then
        // waits another second, until it is online.
        if (context_.offline()) {
            SendToken(std::move(listener));
            return;
        }
        const std::string& token = context_.install().messagingToken();
        engine::JsonValue line = engine::JsonValue::MakeObject();
        line.Set("type", "token");
        line.Set("token", token);
        context_.eventLog().Write("messaging", line);
        context_.Post(lifetime_.Guard([listener = std::move(listener), token] {
            if (listener) listener(token);
        }));
    }));
}

void LocalMessaging::AddMessageReceivedListener(std::function<void(const MessagingMessage& message)> listener) {
    std::lock_guard lock(mutex_);
    messageListeners_.push_back(std::move(listener));
}

void LocalMessaging::Deliver(MessagingMessage message) {
    context_.Post(lifetime_.Guard([this, message = std::move(message)] {
        std::vector<std::function<void(const MessagingMessage&)>> listeners;
        {
            std::lock_guard lock(mutex_);
            // Copied so that a listener may add another one without deadlocking on mutex_.
            listeners = messageListeners_;
        }
        for (auto& l : listeners)
            if (l) l(message);
    }));
}

}  // namespace sdk
