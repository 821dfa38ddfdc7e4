#pragma once

#include <string>
#include <vector>

#include "engine/platform/InternetReachability.h"

namespace engine {

// The machine's network interfaces, one entry per name.
class NetworkInterfaces {
public:
    struct Entry {
        std::string name;
        bool up = false;
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    // Reads the interfaces now (getifaddrs); empty when they cannot be read.
    static std::vector<Entry> List();
    // Any interface that is up, not the loopback, with an address.
    static bool AnyUsable(const std::vector<Entry>& entries);
    static InternetReachability Probe();
};

}  // namespace engine
