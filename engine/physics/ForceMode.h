#pragma once

namespace engine {

// How AddForce / AddTorque read their vector. Values match the phone engine's enumeration.
enum class ForceMode {
    Force = 0,           // newtons, spread over the next physics step, uses the mass
    Impulse = 1,         // newton-seconds, changes the velocity at once, uses the mass
    VelocityChange = 2,  // metres per second added at once, ignores the mass
    Acceleration = 5,    // metres per second squared over the next physics step, ignores the mass
};

}  // namespace engine
