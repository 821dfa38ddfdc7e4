#pragma once

namespace engine {

// How the device reaches the internet, as the phone engine reports it. A desktop
// with any network interface up counts as a local-area network.
enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

}  // namespace engine
