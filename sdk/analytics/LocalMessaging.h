#pragma once

#include <mutex>
#include <vector>

#include "sdk/analytics/Messaging.h"
#include "sdk/core/Lifetime.h"

namespace sdk {

class SdkContext;

// Messaging without a server: with token registration on, each token listener hears
// this installation's token after the settings' delay, once the device is online.
// Messages only come from Deliver (a developer's or a test's push).
class LocalMessaging final : public Messaging {
public:
    explicit LocalMessaging(SdkContext& context) : context_(context) {}

    void SetTokenRegistrationOnInitEnabled(bool enabled) override;
    void AddTokenReceivedListener(std::function<void(const std::string& token)> listener) override;
    void AddMessageReceivedListener(std::function<void(const MessagingMessage& message)> listener) override;

    // Pushes a message to every message listener (on the next frame). Any thread.
    void Deliver(MessagingMessage message);

private:
    using TokenListener = std::function<void(const std::string&)>;

    // Main thread: hands the token to `listener` once online.
    void SendToken(TokenListener listener);

    SdkContext& context_;
    std::mutex mutex_;
    bool registration_ = false;
    std::vector<TokenListener> tokenListeners_;
    std::vector<std::function<void(const MessagingMessage&)>> messageListeners_;
    Lifetime lifetime_;
};

}  // namespace sdk
