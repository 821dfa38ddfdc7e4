/*
 * Gives each object an id from a shared atomic counter, starting at 1, and its own lifetime token.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<unsigned long long> g_nextId{1};
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string name)
    : name_(std::move(name)), id_(g_nextId.fetch_add(1)), token_(std::make_shared<const int>(0)) {}

Object::~Object() = default;

}  // namespace engine
