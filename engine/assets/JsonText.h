#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Pieces of JSON text in the save record's style, appended to a string.
class JsonText {
public:
    // A quoted string. Escapes '"', '\\', control characters ("\n", "\t", "\r",
    // "\b", "\f", others as "\u001f" in lower-case hex) and U+0085, U+2028, U+2029;
    // other UTF-8 goes out as it is. Bytes that are not UTF-8 become U+FFFD, since
    // a reader would refuse the whole text over them.
    static void AppendString(std::string& out, std::string_view text);
    static void AppendInteger(std::string& out, std::int64_t value);
    static void AppendUnsigned(std::string& out, std::uint64_t value);
    // The shortest round-trip text with ".0" added when it has neither "." nor an
    // exponent: 1 -> 1.0, 0.1 -> 0.1, 1e-5 -> 1E-05, -0 -> -0.0. NaN and the
    // infinities are written as the strings "NaN", "Infinity", "-Infinity".
    static void AppendDouble(std::string& out, double value);
    // The same for a single-precision value: 0.1f -> 0.1.
    static void AppendFloat(std::string& out, float value);
};

}  // namespace engine
