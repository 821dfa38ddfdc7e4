#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/JsonValue.h"

namespace engine {

// The common case of JSON text, read straight into a JsonValue: plain ASCII strings
// without escapes, numbers in range, nesting within the limit. It gives up on
// anything else (faults included), leaving the text to the full parser, which reads
// it all and words the error; what it does read comes out as the full parser's would.
class QuickJsonParser {
public:
    static std::optional<JsonValue> TryParse(std::string_view text);
};

}  // namespace engine
