#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
    // A captured sink (tests) would swallow the last words: they go to standard error.
    Log::SetSink({});
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": " + message + " (" + condition + ")");
    std::abort();
}

}  // namespace engine
