/*
 * Reduces the system's interface list to a single reachability value. List folds the getifaddrs
 * records into entries, AnyUsable tests them, and Probe chains the two. A failed read gives an
 * empty list, which Probe reports as NotReachable.
 */
#include "engine/platform/NetworkInterfaces.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::vector<NetworkInterfaces::Entry> NetworkInterfaces::List() {
    std::vector<Entry> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Log::Warning(std::string("cannot list the network interfaces: ") + std::strerror(errno));
        return out;
    }
    // One interface shows up once per address family; fold them by name.
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const Entry& e) { return e.name == a->ifa_name; });
        if (it == out.end()) {
            out.push_back(Entry{a->ifa_name, false, false, false});
            it = out.end() - 1;
        }
        // Flags are only ever switched on, so the order of the records does not matter: a
        // link-level record followed by an AF_INET one for the same name leaves one entry with
        // hasAddress true.
        it->up = it->up || (a->ifa_flags & IFF_UP) != 0;
        it->loopback = it->loopback || (a->ifa_flags & IFF_LOOPBACK) != 0;
        // ifa_addr may be null; AF_UNSPEC then leaves hasAddress as it was.
        const int family = a->ifa_addr ? a->ifa_addr->sa_family : AF_UNSPEC;
        it->hasAddress = it->hasAddress || family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return out;
}

bool NetworkInterfaces::AnyUsable(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& e) { return e.up && !e.loopback && e.hasAddress; });
}

InternetReachability NetworkInterfaces::Probe() {
    return AnyUsable(List()) ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
}

}  // namespace engine
