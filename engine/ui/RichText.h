#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One character of a text with the style its markup gives it.
struct StyledChar {
    char32_t codePoint = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::white();
    // Font size from a <size=N> tag; 0 keeps the text's own size.
    float size = 0.0f;
};

// The small markup the game's texts use: <b>, <i>, <color=#RRGGBB[AA]> or
// <color=name>, <size=N> and their closing tags. Tags are taken out of the
// text; anything that is not a well-formed tag stays as plain characters.
class RichText {
public:
    RichText() = delete;

    // Decodes `utf8` (malformed bytes become U+FFFD); with `markup` false
    // every character is plain.
    static std::vector<StyledChar> Parse(std::string_view utf8, bool markup = true);
    // The text with its tags removed.
    static std::u32string Strip(std::string_view utf8);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name; nothing when unknown.
    static std::optional<Color> ParseColor(std::u32string_view value);
};

}  // namespace engine
