#pragma once

namespace engine {

// Contracts inside the engine. Checked in debug and sanitizer builds, where a broken one logs
// where it broke and aborts; in release (NDEBUG) the check and its message compile to nothing.
#ifdef NDEBUG
inline constexpr bool kAssertsOn = false;
#else
inline constexpr bool kAssertsOn = true;
#endif

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* message);

}  // namespace engine

#ifdef NDEBUG
// Not evaluated, but still compiled, so names used only in checks stay used.
#define HH_ASSERT(cond, msg) ((void)sizeof((cond) ? 1 : 0))
#else
#define HH_ASSERT(cond, msg) ((cond) ? (void)0 : ::engine::AssertFailed(__FILE__, __LINE__, #cond, msg))
#endif
