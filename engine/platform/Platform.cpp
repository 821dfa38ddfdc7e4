/*
 * Answers reachability through a replaceable probe and hands addresses to a UrlOpener. The offline
 * flag is tested first, so the probe does not run while it is set.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/NetworkInterfaces.h"

namespace engine {

Platform::Platform(Engine&) : probe_(&NetworkInterfaces::Probe), opener_(std::make_unique<UrlOpener>()) {}

InternetReachability Platform::internetReachability() const {
    if (offline_) return InternetReachability::NotReachable;
    return probe_ ? probe_() : InternetReachability::NotReachable;
}

bool Platform::OpenURL(const std::string& url) { return opener_->Open(url) == UrlOpener::Result::Started; }

}  // namespace engine
