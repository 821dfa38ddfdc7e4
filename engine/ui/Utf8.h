#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// UTF-8 helpers that never fail: every malformed sequence (stray continuation
// bytes, truncated or overlong forms, surrogates, values past U+10FFFF)
// becomes one U+FFFD per offending byte run, so any byte string can be shown.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t kReplacement = 0xFFFD;

    // Decodes the code point at `pos` and moves `pos` past it.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::vector<char32_t> Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(const std::vector<char32_t>& codePoints);
    // Number of code points (malformed runs count as one each).
    static std::size_t Length(std::string_view text);
    // Byte offset where the code point with index `index` starts (size() past the end).
    static std::size_t OffsetOf(std::string_view text, std::size_t index);
};

}  // namespace engine
