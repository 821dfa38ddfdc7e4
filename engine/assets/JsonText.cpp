/*
 * Appends single JSON values to the end of a caller's string, leaving separators to the caller.
 * Strings are scanned once: unchanged runs are copied whole, and bytes that need it are replaced
 * by escapes, with the UTF-8 helpers deciding how many bytes each step consumes. Numbers are
 * formatted first and then appended, floating-point ones through one shared template.
 */
#include "engine/assets/JsonText.h"

#include <charconv>
#include <cmath>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

template <class F>
void AppendFloating(std::string& out, F value) {
    const std::string text = NumberFormat::RoundTrip(value);
    // JSON has no number form for NaN or the infinities, so their text goes out as a string.
    if (!std::isfinite(value)) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    out += text;
    // Keeps whole values recognisable as floating point: "1" becomes "1.0", while "0.1" and
    // "1E-05" stay as they are.
    if (text.find_first_of(".E") == std::string::npos) out += ".0";
}

// Length of the well-formed UTF-8 sequence starting at text[i] (a byte >= 0x80),
// or 0 when there is none: no overlong forms, surrogates or values past U+10FFFF.
std::size_t ValidUtf8Length(std::string_view text, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const auto c0 = b(0);
    std::size_t length = 0;
    // Narrowed below for four lead bytes: E0 80 and F0 80 would start overlong forms, ED A0 a
    // surrogate, and F4 90 a value past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c0 >= 0xC2 && c0 <= 0xDF) {
        length = 2;
    } else if (c0 >= 0xE0 && c0 <= 0xEF) {
        length = 3;
        if (c0 == 0xE0) low = 0xA0;
        if (c0 == 0xED) high = 0x9F;
    } else if (c0 >= 0xF0 && c0 <= 0xF4) {
        length = 4;
        if (c0 == 0xF0) low = 0x90;
        if (c0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads of b(1) and beyond, which would otherwise run past the end of a
    // truncated sequence.
    if (i + length > text.size()) return 0;
    if (b(1) < low || b(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((b(k) & 0xC0) != 0x80) return 0;
    return length;
}

// How many bytes one replacement character stands for: the lead byte and the
// continuation bytes after it, up to the length the lead promises.
std::size_t InvalidUtf8Length(std::string_view text, std::size_t i) {
    const auto c0 = static_cast<unsigned char>(text[i]);
    const std::size_t promised = c0 < 0xC2 || c0 > 0xF4 ? 1 : c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : 2;
    // At least 1, so the caller's scan always advances. E2 82 followed by 'A' gives 2 and leaves
    // the 'A' to be read as itself.
    std::size_t length = 1;
    while (length < promised && i + length < text.size() &&
           (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

}  // namespace

void JsonText::AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Start of the bytes not yet copied. For a"b the quote at index 1 flushes a, appends the
    // escape and moves this to 2; the final flush copies b.
    std::size_t plainFrom = 0;
    auto flush = [&](std::size_t upTo) { out.append(text, plainFrom, upTo - plainFrom); };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const char* escape = nullptr;
        // Slots 4 and 5 take the hex digits and the last stays zero as the terminator. It is
        // declared outside the switch because `escape` may point to it until the append below.
        char unicode[7] = {'\\', 'u', '0', '0', 0, 0, 0};
        std::size_t length = 1;
        if (c >= 0x80) {
            length = ValidUtf8Length(text, i);
            if (length == 0) {
                // Text that is not UTF-8 would make the whole record unreadable.
                escape = "\xEF\xBF\xBD";  // U+FFFD
                length = InvalidUtf8Length(text, i);
            } else if (length == 2 && static_cast<unsigned char>(text[i + 1]) == 0x85 && c == 0xC2) {
                escape = "\\u0085";  // next line, and the two separators below: they break JavaScript readers
            } else if (length == 3 && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xA8) {
                // The mask 0xFE drops the lowest bit, so the test above accepts both A8 (U+2028)
                // and A9 (U+2029).
                escape = static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            }
        } else {
            switch (c) {
                case '"':
                    escape = "\\\"";
                    break;
                case '\\':
                    escape = "\\\\";
                    break;
                case '\n':
                    escape = "\\n";
                    break;
                case '\r':
                    escape = "\\r";
                    break;
                case '\t':
                    escape = "\\t";
                    break;
                case '\b':
                    escape = "\\b";
                    break;
                case '\f':
                    escape = "\\f";
                    break;
                default:
                    if (c < 0x20) {
                        unicode[4] = kHex[c >> 4];
                        unicode[5] = kHex[c & 0xF];
                        escape = unicode;
                    }
                    break;
            }
        }
        if (escape != nullptr) {
            flush(i);
            out += escape;
            plainFrom = i + length;
        }
        i += length;
    }
    flush(text.size());
    out += '"';
}

void JsonText::AppendInteger(std::string& out, std::int64_t value) {
    // The longest result, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, hence the append up to `end`.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

void JsonText::AppendUnsigned(std::string& out, std::uint64_t value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    out.append(buf, end);
}

void JsonText::AppendDouble(std::string& out, double value) { AppendFloating(out, value); }
void JsonText::AppendFloat(std::string& out, float value) { AppendFloating(out, value); }

}  // namespace engine
