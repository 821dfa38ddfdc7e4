#pragma once

namespace game {

// Selects the mediation controller; only IronSource has one.
enum class AdsNetwork { Max = 0, IronSource = 1 };

}  // namespace game
