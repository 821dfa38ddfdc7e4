/*
 * Keeps a name and a 32-bit collision row for each layer. Names serve lookups and query masks,
 * while the rows decide which pairs the simulation lets collide. The rows are kept symmetric, and
 * a version counter tells BulletWorld when its existing pairs must be judged again.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

}  // namespace

PhysicsLayers::PhysicsLayers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    // All bits set, so every pair collides until the game says otherwise, unnamed layers included.
    collides_.fill(0xFFFFFFFFu);
}

bool PhysicsLayers::IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Error("layer " + std::to_string(layer) + " is built in and keeps its name '" + names_[layer] + "'");
        return false;
    }
    // An empty name skips the duplicate check, since many layers may be unnamed at once.
    if (!name.empty()) {
        const int existing = NameToLayer(name);
        if (existing >= 0 && existing != layer) {
            Log::Error("layer name '" + name + "' is already used by layer " + std::to_string(existing));
            return false;
        }
    }
    names_[layer] = std::move(name);
    return true;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) const { return InRange(layer) ? names_[layer] : std::string(); }

int PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t bits = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer >= 0) bits |= 1u << layer;
    }
    // "Water" and "UI" give 16 | 32 = 48. Layer 31 makes the int negative, but its bits survive
    // the cast.
    return static_cast<int>(bits);
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + ", " + std::to_string(b) +
                   " are outside 0..31");
        return;
    }
    // Ignoring 4 and 5 clears bit 5 of row 4 and bit 4 of row 5, so the order of arguments never
    // matters.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        collides_[a] &= ~bitB;
        collides_[b] &= ~bitA;
    } else {
        collides_[a] |= bitB;
        collides_[b] |= bitA;
    }
    ++matrixVersion_;
}

// Out-of-range layers read as not ignored, although LayersCollide is false for them too.
bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
    return InRange(a) && InRange(b) && !LayersCollide(a, b);
}

}  // namespace engine
