/*
 * Covers the platform services: which network interfaces count as usable, what reachability is
 * reported and which URLs are opened. The usability rule runs on made-up entries, while the
 * listing test reads the real interfaces of the machine. The service tests replace the probe and
 * the opener, so their results depend on neither a network nor a browser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/NetworkInterfaces.h"
#include "engine/platform/Platform.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::InternetReachability;
using engine::NetworkInterfaces;
using Entry = engine::NetworkInterfaces::Entry;

TEST(PlatformNetwork, UsableMeansUpNotLoopbackAndAddressed) {
    struct Case {
        const char* what;
        // Each entry gives name, up, loopback and whether it has an address. Usable needs true,
        // false, true in one single entry; a cable that is down but addressed does not count.
        std::vector<Entry> entries;
        bool usable;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{"lo", true, true, true}}, false},
        {"cable down", {{"lo", true, true, true}, {"eth0", false, false, true}}, false},
        {"up without an address", {{"wlan0", true, false, false}}, false},
        {"cable up", {{"lo", true, true, true}, {"eth0", true, false, true}}, true},
        {"one of several", {{"eth0", false, false, true}, {"wlan0", true, false, true}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkInterfaces::AnyUsable(c.entries), c.usable) << c.what;
}

TEST(PlatformNetwork, ListsThisMachinesLoopbackAsLoopback) {
    const auto entries = NetworkInterfaces::List();
    const auto lo = std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.loopback; });
    // Must end the test when nothing is found, since `lo` is dereferenced next.
    ASSERT_NE(lo, entries.end()) << "every Linux machine has a loopback interface";
    EXPECT_TRUE(lo->up);
    // Folded by name: no interface appears twice.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_NE(entries[i].name, entries[j].name);
}

TEST(PlatformServices, OfflineOverridesWhateverTheNetworkSays) {
    engine::Engine engine;
    auto& p = engine.Subsystem<engine::Platform>();
    p.set_reachabilityProbe([] { return InternetReachability::ReachableViaLocalAreaNetwork; });
    EXPECT_EQ(p.internetReachability(), InternetReachability::ReachableViaLocalAreaNetwork);
    // The probe still answers with a local network here, so the result can only come from the
    // offline flag.
    p.set_offline(true);
    EXPECT_EQ(p.internetReachability(), InternetReachability::NotReachable);
    p.set_offline(false);
    // A different answer than before shows that the probe is asked again once offline is cleared.
    p.set_reachabilityProbe([] { return InternetReachability::NotReachable; });
    EXPECT_EQ(p.internetReachability(), InternetReachability::NotReachable);
}

TEST(PlatformServices, OpenUrlRefusesWhatIsNotHttpsAndGoesThroughTheOpener) {
    engine::Engine engine;
    auto& p = engine.Subsystem<engine::Platform>();
    // `true` accepts any arguments and succeeds: nothing reaches a real browser.
    p.set_urlOpener(std::make_unique<engine::UrlOpener>("true"));
    const test_support::LogCapture quiet;
    EXPECT_FALSE(p.OpenURL("http://example.com"));
    // The https scheme alone is not enough: a space in the address gets it refused.
    EXPECT_FALSE(p.OpenURL("https://example.com/ spaced"));
    EXPECT_TRUE(p.OpenURL("https://example.com/store"));
    p.urlOpener().Reap(true);
}

}  // namespace
