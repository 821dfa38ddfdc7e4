/*
 * Converts between UTF-8 bytes and code points. Decode, Length and OffsetOf all step through the
 * text with Next, so they agree on where each character starts, even in malformed input. Append is
 * the reverse step and Encode repeats it. Malformed input comes back out as U+FFFD, so a round
 * trip need not reproduce the original bytes.
 */
#include "engine/ui/Utf8.h"

namespace engine {

// Requires pos < text.size(). Each call advances pos by at least one byte, which is what ends the
// callers' loops.
char32_t Utf8::Next(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // Continuation byte without a lead, C0/C1 overlong leads, F5..FF.
        ++pos;
        // Each such byte counts alone: 80 80 gives two replacements.
        return kReplacement;
    }
    // For E2 82 41 the loop stops at 41, returns one replacement for the first two bytes, and the
    // next call reads "A".
    std::size_t i = pos + 1;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0u) != 0x80u) {
            // Truncated: the bytes read so far make one replacement; the
            // byte that broke the run starts afresh.
            pos = i;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i) & 0x3Fu);
    }
    pos = i;
    // Catches what the lead byte cannot show: E0 80 80 decodes to 0, below the minimum of 0x800,
    // and becomes one replacement for all three bytes.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(Next(text, pos));
    return out;
}

// Splits the value into six-bit groups, highest first: U+20AC becomes E2 82 AC.
void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++n;
    }
    return n;
}

std::size_t Utf8::OffsetOf(std::string_view text, std::size_t index) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < index && pos < text.size(); ++n) Next(text, pos);
    return pos;
}

}  // namespace engine
