#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON value: null, boolean, integer, double, string, array, or object. Objects
// keep their members in the order they were added or read, since the order of a
// saved record is part of its text. Setting an existing member replaces its value
// in place; parsed text with a repeated member keeps the last value at the first
// position.
//
// Integers that fit std::int64_t are kind Integer; only larger positive ones are
// kind Unsigned. Accessors of the wrong kind throw std::logic_error.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Unsigned, Double, String, Array, Object };
    using Array = std::vector<JsonValue>;
    using Member = std::pair<std::string, JsonValue>;
    using Object = std::vector<Member>;

    // Nesting deeper than this is refused by Parse.
    static constexpr int kMaxDepth = 512;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : data_(value) {}
    JsonValue(int value) : data_(static_cast<std::int64_t>(value)) {}
    JsonValue(long value) : data_(static_cast<std::int64_t>(value)) {}
    JsonValue(long long value) : data_(static_cast<std::int64_t>(value)) {}
    JsonValue(unsigned value) : data_(static_cast<std::int64_t>(value)) {}
    JsonValue(unsigned long value) { SetUnsigned(value); }
    JsonValue(unsigned long long value) { SetUnsigned(value); }
    JsonValue(double value) : data_(value) {}
    JsonValue(std::string value) : data_(std::move(value)) {}
    JsonValue(std::string_view value) : data_(std::string(value)) {}
    JsonValue(const char* value) : data_(std::string(value)) {}
    JsonValue(Array value) : data_(std::move(value)) {}
    JsonValue(Object value) : data_(std::move(value)) {}

    static JsonValue MakeArray() { return JsonValue(Array{}); }
    static JsonValue MakeObject() { return JsonValue(Object{}); }

    // Parses one JSON text (RFC 8259, no comments, nothing after the value).
    // Throws JsonParseError with the line and column of the fault.
    static JsonValue Parse(std::string_view text);

    // Compact text: no spaces, members in order, strings escaped as the save
    // record writes them, doubles in their shortest round-trip form with ".0" when
    // whole. With indent >= 0: one member or element per line, indented that much
    // per level, ": " after keys.
    std::string Dump(int indent = -1) const;

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    // Integer or Unsigned.
    bool isInteger() const { return kind() == Kind::Integer || kind() == Kind::Unsigned; }
    // Integer, Unsigned or Double.
    bool isNumber() const { return isInteger() || kind() == Kind::Double; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    bool AsBool() const;
    std::int64_t AsInt64() const;    // Integer only
    std::uint64_t AsUInt64() const;  // Unsigned, or a non-negative Integer
    double AsDouble() const;         // any number
    const std::string& AsString() const;
    const Array& AsArray() const;
    Array& AsArray();
    const Object& AsObject() const;
    Object& AsObject();

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t size() const;

    // The member's value, or null when this is not an object or has no such member.
    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    // The member's value, added as null at the end when missing. A null value
    // becomes an empty object first.
    JsonValue& operator[](std::string_view key);
    // Replaces the member's value in place, or adds it at the end.
    void Set(std::string_view key, JsonValue value);
    // Appends to an array; a null value becomes an empty array first.
    void PushBack(JsonValue value);

    // A short description for messages: the text of a scalar (strings quoted, cut
    // after 40 characters), "an array" or "an object".
    std::string Summary() const;

    friend bool operator==(const JsonValue& a, const JsonValue& b) { return a.data_ == b.data_; }

private:
    void SetUnsigned(std::uint64_t value);
    void DumpTo(std::string& out, int indent, int depth) const;

    std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double, std::string, Array, Object> data_;
};

}  // namespace engine
