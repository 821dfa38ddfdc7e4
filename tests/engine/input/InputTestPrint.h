#pragma once

#include <ostream>

#include "engine/math/Vector2.h"

namespace engine {

// Readable failures: GoogleTest finds this through the argument's namespace.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }

}  // namespace engine
