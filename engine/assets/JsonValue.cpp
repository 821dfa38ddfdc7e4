/*
 * Holds the checked access, editing and text output of a JSON value kept in one variant. The
 * accessors test the kind before reading the variant, and a mismatch ends in one shared throw that
 * names both kinds. Editing by key goes through a single lookup, so a replaced member keeps its
 * place and a new one goes to the end. Output walks the tree recursively into one string, leaving
 * the spelling of numbers and strings to JsonText.
 */
#include "engine/assets/JsonValue.h"

#include <limits>
#include <stdexcept>

#include "engine/assets/JsonText.h"
#include "engine/assets/json/NlohmannJsonParser.h"

namespace engine {
namespace {

const char* KindName(JsonValue::Kind kind) {
    switch (kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Bool:
            return "a boolean";
        case JsonValue::Kind::Integer:
        case JsonValue::Kind::Unsigned:
            return "an integer";
        case JsonValue::Kind::Double:
            return "a number";
        case JsonValue::Kind::String:
            return "a string";
        case JsonValue::Kind::Array:
            return "an array";
        case JsonValue::Kind::Object:
            return "an object";
    }
    return "?";
}

// Being [[noreturn]], it lets an accessor end in this call without a return of its own. AsBool on
// a string throws "JSON value is a string, not a boolean".
[[noreturn]] void WrongKind(const char* wanted, JsonValue::Kind actual) {
    throw std::logic_error(std::string("JSON value is ") + KindName(actual) + ", not " + wanted);
}

void NewLine(std::string& out, int indent, int depth) {
    out += '\n';
    // The count is unsigned, so a negative indent would ask for a huge run of spaces; DumpTo calls
    // this only when indent >= 0. Indent 2 at depth 3 gives six spaces.
    out.append(static_cast<std::size_t>(indent) * static_cast<std::size_t>(depth), ' ');
}

}  // namespace

// Gives a number one representation whichever integer type it came from: 5 is stored as
// std::int64_t from int and from unsigned long alike, so the two compare equal. The unsigned
// alternative is used only from 9223372036854775808 up, and AsInt64 relies on that split.
void JsonValue::SetUnsigned(std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        data_ = static_cast<std::int64_t>(value);
    else
        data_ = value;
}

JsonValue JsonValue::Parse(std::string_view text) { return NlohmannJsonParser::Parse(text); }

bool JsonValue::AsBool() const {
    if (!isBool()) WrongKind("a boolean", kind());
    return std::get<bool>(data_);
}

std::int64_t JsonValue::AsInt64() const {
    // An Unsigned value is too large for the result by SetUnsigned's rule, so testing the kind is
    // also the range check. A Double is refused even when whole, such as 2.0.
    if (kind() != Kind::Integer) WrongKind("an integer within the 64-bit signed range", kind());
    return std::get<std::int64_t>(data_);
}

std::uint64_t JsonValue::AsUInt64() const {
    if (kind() == Kind::Unsigned) return std::get<std::uint64_t>(data_);
    // A negative value has to fall through to the throw, since the cast would turn -1 into
    // 18446744073709551615.
    if (kind() == Kind::Integer && std::get<std::int64_t>(data_) >= 0)
        return static_cast<std::uint64_t>(std::get<std::int64_t>(data_));
    WrongKind("a non-negative integer", kind());
}

// Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
double JsonValue::AsDouble() const {
    switch (kind()) {
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Kind::Unsigned:
            return static_cast<double>(std::get<std::uint64_t>(data_));
        case Kind::Double:
            return std::get<double>(data_);
        default:
            WrongKind("a number", kind());
    }
}

const std::string& JsonValue::AsString() const {
    if (!isString()) WrongKind("a string", kind());
    return std::get<std::string>(data_);
}

const JsonValue::Array& JsonValue::AsArray() const {
    if (!isArray()) WrongKind("an array", kind());
    return std::get<Array>(data_);
}

JsonValue::Array& JsonValue::AsArray() {
    if (!isArray()) WrongKind("an array", kind());
    return std::get<Array>(data_);
}

const JsonValue::Object& JsonValue::AsObject() const {
    if (!isObject()) WrongKind("an object", kind());
    return std::get<Object>(data_);
}

JsonValue::Object& JsonValue::AsObject() {
    if (!isObject()) WrongKind("an object", kind());
    return std::get<Object>(data_);
}

std::size_t JsonValue::size() const {
    if (isArray()) return std::get<Array>(data_).size();
    if (isObject()) return std::get<Object>(data_).size();
    return 0;
}

// A linear search by exact bytes. The result points into the member vector, so adding a member
// later may leave it dangling.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [name, value] : std::get<Object>(data_))
        if (name == key) return &value;
    return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
    return const_cast<JsonValue*>(static_cast<const JsonValue&>(*this).Find(key));
}

// The null case comes first so that the lookup and AsObject see an object. On any other kind Find
// returns null and AsObject throws, leaving the value as it was. The returned reference lasts only
// until the member vector grows.
JsonValue& JsonValue::operator[](std::string_view key) {
    if (isNull()) data_ = Object{};
    if (JsonValue* found = Find(key)) return *found;
    Object& members = AsObject();
    members.emplace_back(std::string(key), JsonValue());
    return members.back().second;
}

void JsonValue::Set(std::string_view key, JsonValue value) { (*this)[key] = std::move(value); }

void JsonValue::PushBack(JsonValue value) {
    if (isNull()) data_ = Array{};
    AsArray().push_back(std::move(value));
}

std::string JsonValue::Dump(int indent) const {
    std::string out;
    DumpTo(out, indent, 0);
    return out;
}

void JsonValue::DumpTo(std::string& out, int indent, int depth) const {
    switch (kind()) {
        case Kind::Null:
            out += "null";
            return;
        case Kind::Bool:
            out += std::get<bool>(data_) ? "true" : "false";
            return;
        case Kind::Integer:
            JsonText::AppendInteger(out, std::get<std::int64_t>(data_));
            return;
        case Kind::Unsigned:
            JsonText::AppendUnsigned(out, std::get<std::uint64_t>(data_));
            return;
        case Kind::Double:
            JsonText::AppendDouble(out, std::get<double>(data_));
            return;
        case Kind::String:
            JsonText::AppendString(out, std::get<std::string>(data_));
            return;
        case Kind::Array: {
            const Array& items = std::get<Array>(data_);
            out += '[';
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ',';
                // The break goes before an element, one level deeper than the bracket, and the
                // closing bracket gets its own at the outer depth. Dump(2) of [1] is "[", two
                // spaces and "1", then "]", on three lines; an empty array stays "[]".
                if (indent >= 0) NewLine(out, indent, depth + 1);
                items[i].DumpTo(out, indent, depth + 1);
            }
            if (indent >= 0 && !items.empty()) NewLine(out, indent, depth);
            out += ']';
            return;
        }
        case Kind::Object: {
            const Object& members = std::get<Object>(data_);
            out += '{';
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i > 0) out += ',';
                if (indent >= 0) NewLine(out, indent, depth + 1);
                JsonText::AppendString(out, members[i].first);
                out += indent >= 0 ? ": " : ":";
                members[i].second.DumpTo(out, indent, depth + 1);
            }
            if (indent >= 0 && !members.empty()) NewLine(out, indent, depth);
            out += '}';
            return;
        }
    }
}

std::string JsonValue::Summary() const {
    if (isArray()) return "an array";
    if (isObject()) return "an object";
    std::string text = Dump();
    constexpr std::size_t kMax = 40;
    // The text here is already quoted and escaped, so the limit counts bytes of output, and the 2
    // stands for the quotes. If a two-byte character fills positions 40 and 41, the cut moves from
    // 41 back to 40 and the character is dropped whole.
    if (isString() && text.size() > kMax + 2) {
        std::size_t cut = kMax + 1;                                                       // the quote and kMax bytes
        while (cut > 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
        text.resize(cut);
        text += "...\"";
    }
    return text;
}

}  // namespace engine
