#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

// The 32 named layers of one engine and which layer pairs collide in the simulation.
// Built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI";
// the game names its own layers at set-up.
class PhysicsLayers final : public EngineSubsystem {
public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;

    PhysicsLayers();
    explicit PhysicsLayers(Engine&) : PhysicsLayers() {}

    // Names a free layer (6..31, or 3). Built-in layers keep their names, and a name may be
    // used by one layer only; refusals are logged and return false. An empty name clears it.
    bool SetLayerName(int layer, std::string name);
    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for unnamed or out-of-range layers.
    std::string LayerToName(int layer) const;
    // Bits of the named layers; unknown names add nothing.
    int GetMask(std::initializer_list<std::string_view> names) const;

    // Whether bodies on these layers pass through each other (both ways). Queries are not affected.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const {
        return a >= 0 && a < kCount && b >= 0 && b < kCount && ((collides_[a] >> b) & 1u) != 0;
    }
    // Grows whenever the collision matrix changes.
    unsigned matrixVersion() const { return matrixVersion_; }

    static bool IsBuiltIn(int layer);

private:
    std::array<std::string, kCount> names_;
    std::array<std::uint32_t, kCount> collides_;
    unsigned matrixVersion_ = 0;
};

}  // namespace engine
