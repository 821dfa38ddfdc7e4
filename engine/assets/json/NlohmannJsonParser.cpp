#include "engine/assets/json/NlohmannJsonParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/JsonParseError.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds the tree from parser events. Containers under construction are reached
// through a stack of pointers; a container is only appended to while it is the
// innermost one, so the pointers stay valid.
class TreeBuilder {
public:
    explicit TreeBuilder(std::string_view text) : text_(text) {}

    bool null() { return Add(JsonValue()); }
    bool boolean(bool value) { return Add(JsonValue(value)); }
    bool number_integer(json::number_integer_t value) { return Add(JsonValue(static_cast<long long>(value))); }
    bool number_unsigned(json::number_unsigned_t value) {
        return Add(JsonValue(static_cast<unsigned long long>(value)));
    }
    bool number_float(json::number_float_t value, const std::string&) { return Add(JsonValue(value)); }
    bool string(std::string& value) { return Add(JsonValue(std::move(value))); }
    bool binary(json::binary_t&) { return true; }  // never produced by JSON text

    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    bool key(std::string& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        Fail(position, Problem(ex.what()));
        return false;
    }

    JsonValue TakeRoot() {
        if (error_) throw *error_;
        return std::move(root_);
    }

private:
    // The parser's own message without its "[json.exception...] parse error at
    // line L, column C: " prefix, since the position is reported separately.
    static std::string Problem(const std::string& what) {
        std::string text = what;
        if (const auto bracket = text.find("] "); text.rfind("[json.exception", 0) == 0 && bracket != std::string::npos)
            text.erase(0, bracket + 2);
        if (text.rfind("parse error", 0) == 0)
            if (const auto colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
        return text;
    }

    // `position` counts the bytes read, the faulty one included.
    void Fail(std::size_t position, const std::string& problem) {
        const std::size_t at = std::min(position > 0 ? position - 1 : 0, text_.size());
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (text_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        error_.emplace(line, at - lineStart + 1, problem);
    }

    // Places a value in the innermost open container (or as the root) and returns
    // where it landed.
    JsonValue* Place(JsonValue value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        if (open_.back()->isArray()) {
            JsonValue::Array& items = open_.back()->AsArray();
            items.push_back(std::move(value));
            return &items.back();
        }
        JsonValue::Object& members = open_.back()->AsObject();
        // A repeated member keeps its first place and takes the last value. Small
        // objects (nearly all of them) are searched as they are; a large one gets an
        // index of names, so it stays linear to read.
        std::unordered_map<std::string, std::size_t>& names = names_.back();
        std::optional<std::size_t> repeated;
        if (members.size() < kIndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == key_) {
                    repeated = i;
                    break;
                }
        } else {
            if (names.empty())
                for (std::size_t i = 0; i < members.size(); ++i) names.emplace(members[i].first, i);
            if (const auto found = names.find(key_); found != names.end())
                repeated = found->second;
            else
                names.emplace(key_, members.size());
        }
        if (repeated) {
            JsonValue& existing = members[*repeated].second;
            existing = std::move(value);
            return &existing;
        }
        members.emplace_back(std::move(key_), std::move(value));
        return &members.back().second;
    }

    bool Add(JsonValue value) {
        Place(std::move(value));
        return true;
    }

    bool Open(JsonValue container) {
        if (static_cast<int>(open_.size()) >= JsonValue::kMaxDepth) {
            Fail(Offset(), "nesting deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels");
            return false;
        }
        open_.push_back(Place(std::move(container)));
        names_.emplace_back();
        return true;
    }

    bool Close() {
        open_.pop_back();
        names_.pop_back();
        return true;
    }

    // Events carry no position; the depth error points at the bracket that went too
    // deep, found by counting open brackets outside strings.
    std::size_t Offset() const {
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const char c = text_[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > JsonValue::kMaxDepth) return i + 1;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return text_.size();
    }

    static constexpr std::size_t kIndexFrom = 16;

    std::string_view text_;
    JsonValue root_;
    std::vector<JsonValue*> open_;
    // Member names of each open object by place, once it has kIndexFrom members (else empty).
    std::vector<std::unordered_map<std::string, std::size_t>> names_;
    std::string key_;
    std::optional<JsonParseError> error_;
};

}  // namespace

JsonValue NlohmannJsonParser::Parse(std::string_view text) {
    TreeBuilder builder(text);
    json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/false);
    return builder.TakeRoot();
}

}  // namespace engine
