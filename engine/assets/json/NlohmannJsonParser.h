#pragma once

#include <string_view>

#include "engine/assets/JsonValue.h"

namespace engine {

// JSON text to JsonValue through nlohmann::json's event parser, so members keep
// their order and no intermediate tree is built.
class NlohmannJsonParser {
public:
    // Throws JsonParseError.
    static JsonValue Parse(std::string_view text);
};

}  // namespace engine
