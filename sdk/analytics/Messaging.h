#pragma once

#include <functional>
#include <map>
#include <string>

namespace sdk {

struct MessagingMessage {
    std::string from;
    std::string messageId;
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

// The messaging service: a registration token for this device and messages pushed
// to it. Listeners may be added from any thread; they are called on the main thread.
class Messaging {
public:
    virtual ~Messaging() = default;

    // Whether the token is fetched as soon as the service starts.
    virtual void SetTokenRegistrationOnInitEnabled(bool enabled) = 0;
    virtual void AddTokenReceivedListener(std::function<void(const std::string& token)> listener) = 0;
    virtual void AddMessageReceivedListener(std::function<void(const MessagingMessage& message)> listener) = 0;
};

}  // namespace sdk
