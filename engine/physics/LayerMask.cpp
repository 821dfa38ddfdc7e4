/*
 * Answers layer-name questions from the current engine's PhysicsLayers, or from a fresh default
 * table when there is no engine.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

namespace {

// Without an engine only the built-in names exist.
PhysicsLayers BuiltInLayers() { return PhysicsLayers(); }

// In the fallback the table is a temporary that dies when the call ends, so fn's result must not
// point into it.
template <class Fn>
auto WithLayers(Fn&& fn) {
    if (Engine* e = Engine::Current()) return fn(e->Subsystem<PhysicsLayers>());
    return fn(BuiltInLayers());
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    return WithLayers([&](const PhysicsLayers& l) { return l.NameToLayer(name); });
}

std::string LayerMask::LayerToName(int layer) {
    return WithLayers([&](const PhysicsLayers& l) { return l.LayerToName(layer); });
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    return WithLayers([&](const PhysicsLayers& l) { return l.GetMask(names); });
}

}  // namespace engine
