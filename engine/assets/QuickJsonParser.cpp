/*
 * Reads plain JSON text in one forward pass by recursive descent, writing straight into the
 * resulting tree. One cursor and one depth count are shared by all the reading methods, which call
 * each other through the value dispatcher. False from any of them means giving up: it passes up
 * through the callers without restoring the cursor or the depth, and the half-built tree is
 * dropped. Nothing is thrown for unsuitable text, so the caller can hand the same text to the full
 * parser.
 */
#include "engine/assets/QuickJsonParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Document(JsonValue& out) {
        if (!Value(out)) return false;
        // Space may follow the value but nothing else may, so "1 2" is given up on here.
        SkipSpace();
        return p_ == end_;
    }

private:
    void SkipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    bool Take(char c) {
        SkipSpace();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // Matches a prefix only; what follows is left to the caller. In "[truex]" the word matches,
    // and Array then refuses the "x", which is neither a comma nor a bracket.
    bool Word(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    bool Value(JsonValue& out) {
        SkipSpace();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string text;
                if (!String(text)) return false;
                out = JsonValue(std::move(text));
                return true;
            }
            case 't':
                // The value is set before the word is checked, which does no harm because a false
                // result discards the whole tree.
                out = JsonValue(true);
                return Word("true");
            case 'f':
                out = JsonValue(false);
                return Word("false");
            case 'n':
                out = JsonValue();
                return Word("null");
            default:
                return Number(out);
        }
    }

    // Escapes, control characters and bytes past ASCII are the full parser's.
    bool String(std::string& out) {
        // Value and Object call this only with the cursor on the opening quote.
        ++p_;
        const char* start = p_;
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.assign(start, p_);
                ++p_;
                return true;
            }
            if (c < 0x20 || c == '\\' || c >= 0x80) return false;
            ++p_;
        }
        return false;
    }

    // Checks the JSON grammar by hand before converting, because std::from_chars is laxer and
    // would take "1." or "01". After a leading zero the scan stops, so "01" reads as 0 and the
    // caller then refuses the "1".
    bool Number(JsonValue& out) {
        const char* start = p_;
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ < end_ && IsDigit(*p_)) ++p_;
        }
        if (whole) {
            // Out of range, the full parser makes it a double.
            if (*start == '-') {
                // std::from_chars takes a minus sign only for signed types, hence the separate
                // branch.
                std::int64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec != std::errc() || r.ptr != p_) return false;
                out = JsonValue(static_cast<long long>(v));
            } else {
                // Reading as unsigned covers values up to 18446744073709551615; the JsonValue
                // constructor then stores those that fit as signed, so 12 ends up as kind Integer.
                std::uint64_t v = 0;
                const auto r = std::from_chars(start, p_, v);
                if (r.ec != std::errc() || r.ptr != p_) return false;
                out = JsonValue(static_cast<unsigned long long>(v));
            }
            return true;
        }
        double v = 0.0;
        const auto r = std::from_chars(start, p_, v);
        // A value too large for a double, such as 1e400, is reported through r.ec and left to the
        // full parser.
        if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
        out = JsonValue(v);
        return true;
    }

    // Counts containers now open, which also bounds the recursion. With kMaxDepth at 512, 511 may
    // be open at once; the 512th makes the reader give up, and the full parser decides about it.
    // Array and Object undo the count when they close.
    bool Open() { return ++depth_ < JsonValue::kMaxDepth; }

    bool Array(JsonValue& out) {
        ++p_;
        if (!Open()) return false;
        out = JsonValue::MakeArray();
        JsonValue::Array& items = out.AsArray();
        items.reserve(4);  // most arrays of content are points and colours
        SkipSpace();
        // The empty array needs its own exit, as the loop below demands a value first. That same
        // demand refuses the trailing comma in "[1,]".
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            // The element is added as null and then filled in place, which avoids a move. Reading
            // it does not touch this vector, so the reference holds until the call returns.
            items.emplace_back();
            if (!Value(items.back())) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            --depth_;
            return true;
        }
    }

    bool Object(JsonValue& out) {
        ++p_;
        if (!Open()) return false;
        out = JsonValue::MakeObject();
        JsonValue::Object& members = out.AsObject();
        members.reserve(8);
        // Names by place, made only once an object is large.
        std::unordered_map<std::string, std::size_t> names;
        SkipSpace();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key) || !Take(':')) return false;
            // Read into a local first, because whether it replaces a member or is appended is
            // known only after the name search below. {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
            JsonValue value;
            if (!Value(value)) return false;
            // A repeated member keeps its first place and takes the last value.
            JsonValue* repeated = nullptr;
            if (members.size() < kIndexFrom) {
                for (auto& m : members)
                    if (m.first == key) {
                        repeated = &m.second;
                        break;
                    }
            } else {
                // Filled once, when a name is read with 16 members already present, and kept up by
                // the emplace below. Members are not removed or reordered here, so the stored
                // positions stay right. Without the index, a large object would cost quadratic
                // time.
                if (names.empty())
                    for (std::size_t i = 0; i < members.size(); ++i) names.emplace(members[i].first, i);
                if (const auto found = names.find(key); found != names.end())
                    repeated = &members[found->second].second;
                else
                    names.emplace(key, members.size());
            }
            if (repeated)
                *repeated = std::move(value);
            else
                members.emplace_back(std::move(key), std::move(value));
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            --depth_;
            return true;
        }
    }

    static constexpr std::size_t kIndexFrom = 16;

    const char* p_;
    const char* end_;
    int depth_ = 0;
};

}  // namespace

// The reader points into the text only during this call; strings are copied out, so the result
// does not depend on the text afterwards.
std::optional<JsonValue> QuickJsonParser::TryParse(std::string_view text) {
    JsonValue out;
    Reader reader(text);
    if (!reader.Document(out)) return std::nullopt;
    return out;
}

}  // namespace engine
