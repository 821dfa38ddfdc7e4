/*
 * Turns marked-up UTF-8 text into characters that each carry their own style. Parse() decodes the
 * text, tries each '<' as the start of a tag and hands the tag's body to ApplyTag(), which pushes
 * to or pops from one stack per style kind. Each character kept then copies the tops of those
 * stacks. A body that ApplyTag() refuses changes no style, and its characters go to the output as
 * they are.
 */
#include "engine/ui/RichText.h"

#include <string>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Limits the search for '>' so that a stray '<' does not scan the rest of a long text. The body
// between the brackets may have up to 48 characters.
constexpr std::size_t kMaxTagLength = 48;

// Folds ASCII letters only, which is enough for the tag names, colour names and hex digits
// compared here.
char32_t Lower(char32_t c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool EqualsNoCase(std::u32string_view a, std::u32string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    return -1;
}

// Removes one pair of matching quotes. The length check keeps a lone quote character from counting
// as both ends.
std::u32string_view Unquote(std::u32string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts one to six plain digits: "24" builds up as 2, then 2 * 10 + 4 = 24. Signs and decimal
// points are refused, and so is zero, because a StyledChar size of 0 already means that no size
// was set.
std::optional<float> ParseSize(std::u32string_view v) {
    v = Unquote(v);
    if (v.empty() || v.size() > 6) return std::nullopt;
    float value = 0.0f;
    for (char32_t c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10.0f + static_cast<float>(c - '0');
    }
    if (value <= 0.0f) return std::nullopt;
    return value;
}

struct NamedColor {
    const char32_t* name;
    Color color;
};

const NamedColor kNamedColors[] = {
    {U"aqua", {0, 1, 1}},
    {U"black", {0, 0, 0}},
    {U"blue", {0, 0, 1}},
    {U"brown", {0.647f, 0.165f, 0.165f}},
    {U"cyan", {0, 1, 1}},
    {U"darkblue", {0, 0, 0.627f}},
    {U"fuchsia", {1, 0, 1}},
    {U"green", {0, 0.502f, 0}},
    {U"grey", {0.502f, 0.502f, 0.502f}},
    {U"gray", {0.502f, 0.502f, 0.502f}},
    {U"lightblue", {0.678f, 0.847f, 0.902f}},
    {U"lime", {0, 1, 0}},
    {U"magenta", {1, 0, 1}},
    {U"maroon", {0.502f, 0, 0}},
    {U"navy", {0, 0, 0.502f}},
    {U"olive", {0.502f, 0.502f, 0}},
    {U"orange", {1, 0.647f, 0}},
    {U"purple", {0.502f, 0, 0.502f}},
    {U"red", {1, 0, 0}},
    {U"silver", {0.753f, 0.753f, 0.753f}},
    {U"teal", {0, 0.502f, 0.502f}},
    {U"white", {1, 1, 1}},
    {U"yellow", {1, 1, 0}},
};

// One stack per kind, so closing a tag brings back the enclosing value of that kind and tags of
// different kinds may overlap: in <b><i></b>x</i> the x is italic only.
struct Style {
    std::vector<bool> bold;
    std::vector<bool> italic;
    std::vector<Color> color;
    std::vector<float> size;
};

// Applies the tag in `body` (between '<' and '>'); false when it is not a tag we know.
bool ApplyTag(std::u32string_view body, Style& style) {
    if (body.empty()) return false;
    const bool closing = body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::u32string_view name = body;
    std::u32string_view value;
    // Without '=' the whole body is the name. Spaces are not trimmed, so "<b >" matches no tag and
    // stays visible.
    if (const auto eq = body.find('='); eq != std::u32string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    }
    auto close = [&](auto& stack) {
        // A closing tag without its opening is dropped, not shown.
        if (!stack.empty()) stack.pop_back();
        return true;
    };
    if (EqualsNoCase(name, U"b")) {
        if (closing) return close(style.bold);
        if (!value.empty()) return false;
        style.bold.push_back(true);
        return true;
    }
    if (EqualsNoCase(name, U"i")) {
        if (closing) return close(style.italic);
        if (!value.empty()) return false;
        style.italic.push_back(true);
        return true;
    }
    if (EqualsNoCase(name, U"color")) {
        if (closing) return value.empty() && close(style.color);
        // A missing value fails here too, since an empty string is neither a hex form nor a listed
        // name; a bare <color> is therefore shown as text.
        const auto c = RichText::ParseColor(Unquote(value));
        if (!c) return false;
        style.color.push_back(*c);
        return true;
    }
    if (EqualsNoCase(name, U"size")) {
        if (closing) return value.empty() && close(style.size);
        const auto s = ParseSize(value);
        if (!s) return false;
        style.size.push_back(*s);
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::u32string_view v) {
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        int digits[8];
        // Checked before the loop below, which relies on it to stay within the eight entries of
        // `digits`.
        if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
        for (std::size_t i = 0; i < v.size(); ++i)
            if ((digits[i] = HexDigit(v[i])) < 0) return std::nullopt;
        // Alpha starts at 1 and stays there for the forms with three or six digits.
        float ch[4] = {1, 1, 1, 1};
        if (v.size() <= 4) {
            // A single digit stands for itself doubled, as 17 * d equals 16 * d + d: F gives 255
            // and 8 gives 136. The long forms combine pairs, so "80" gives 8 * 16 + 0 = 128, about
            // 0.502.
            for (std::size_t i = 0; i < v.size(); ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (std::size_t i = 0; i < v.size() / 2; ++i)
                ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    for (const NamedColor& n : kNamedColors)
        if (EqualsNoCase(v, n.name)) return n.color;
    return std::nullopt;
}

std::vector<StyledChar> RichText::Parse(std::string_view utf8, bool markup) {
    const std::vector<char32_t> cps = Utf8::Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(cps.size());
    Style style;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (markup && cps[i] == '<') {
            std::size_t end = i + 1;
            while (end < cps.size() && end - i <= kMaxTagLength && cps[end] != '>' && cps[end] != '<') ++end;
            // The scan also stops at another '<', so in "<<b>" the first bracket is kept as text
            // and the second still opens a tag.
            if (end < cps.size() && cps[end] == '>' &&
                ApplyTag(std::u32string_view(cps.data() + i + 1, end - i - 1), style)) {
                // The loop's own increment then steps past the '>'.
                i = end;
                continue;
            }
        }
        StyledChar c;
        c.codePoint = cps[i];
        // Bold lasts until each opening tag has been closed, and a tag left open styles the text
        // to its end.
        c.bold = !style.bold.empty();
        c.italic = !style.italic.empty();
        if (!style.color.empty()) {
            c.hasColor = true;
            c.color = style.color.back();
        }
        if (!style.size.empty()) c.size = style.size.back();
        out.push_back(c);
    }
    return out;
}

// Built on Parse(), so it yields exactly the characters that Parse() with markup keeps,
// unrecognised tags included.
std::u32string RichText::Strip(std::string_view utf8) {
    std::u32string out;
    for (const StyledChar& c : Parse(utf8, true)) out.push_back(c.codePoint);
    return out;
}

}  // namespace engine
