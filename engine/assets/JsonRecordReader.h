#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonRecordTraits.h"
#include "engine/assets/JsonValue.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTime.h"

namespace engine {

class JsonRecordReader;

// A record the reader can fill (see JsonRecord in JsonRecordWriter.h).
template <class R>
concept JsonReadableRecord = requires(R& record, JsonRecordReader& reader) {
    record.Visit(reader);
};

// A member the reader could not use: where it is ("user.level",
// "user.gunSkinUnlockedMap.Sniper9", "items[2]") and what was wrong with it.
struct JsonReadIssue {
    std::string path;
    std::string problem;

    // "user.level: expected an integer, got \"high\"".
    std::string message() const { return path.empty() ? problem : path + ": " + problem; }
};

// Fills a record (see JsonRecord in JsonRecordWriter.h) from save-record JSON, the
// way the game's records have always been read:
// - Members the text lacks keep the values the record already has (those of its
//   constructor); members the record does not name are ignored. A member name that
//   does not match exactly matches one that differs only in case.
// - Property setters run with the value read.
// - Maps are filled entry by entry into the record's own map (existing entries
//   not in the text stay); vectors get the text's elements appended; nested records
//   are filled in place. A null for any of these leaves it as it is.
// - Enumerations accept their number, a member name matched exactly and then
//   ignoring case, or a number in a string. Map keys likewise.
// - Integers accept whole numbers in range, other numbers rounded half to even, and
//   numbers in strings; floats and doubles accept numbers, numbers in strings and
//   "NaN"/"Infinity"/"-Infinity"; booleans accept true/false, numbers (non-zero is
//   true) and "true"/"false" in any case; std::string accepts strings only, and
//   std::optional also null.
// - Date-times: "Z" reads as UTC, an offset as the same instant in local time of
//   the clock, no suffix as unknown kind.
// - A member, element or map entry of the wrong type or out of range is treated as
//   missing and reported to the issue handler, in the order the record names its
//   members.
class JsonRecordReader {
public:
    using IssueHandler = std::function<void(const JsonReadIssue&)>;

    // Throws JsonParseError when the text is not JSON.
    template <class R>
    static void Read(std::string_view text, R& record, const IssueHandler& onIssue = {},
                     const Clock& clock = Clock::System()) {
        ReadParsed(JsonValue::Parse(text), record, onIssue, clock);
    }
    // The same from text already parsed.
    template <class R>
    static void ReadParsed(const JsonValue& root, R& record, const IssueHandler& onIssue = {},
                           const Clock& clock = Clock::System()) {
        JsonRecordReader reader(onIssue, clock);
        reader.ReadValue(root, record, std::string());
    }

    template <class T>
    void operator()(std::string_view name, T& member) {
        if (const JsonValue* value = FindMember(name)) ReadValue(*value, member, MemberPath(name));
    }
    // A property: the setter is called with the value read, when there is one.
    template <class Get, class Set>
    void Property(std::string_view name, Get&& get, Set&& set) {
        const JsonValue* value = FindMember(name);
        if (value == nullptr) return;
        auto current = get();
        if (ReadValue(*value, current, MemberPath(name))) set(std::move(current));
    }
    // A property without a setter is written but never read.
    template <class Get>
    void Property(std::string_view, Get&&) {}

private:
    JsonRecordReader(const IssueHandler& onIssue, const Clock& clock) : onIssue_(onIssue), clock_(clock) {}

    // Exact name first, then ignoring case.
    const JsonValue* FindMember(std::string_view name) const;
    std::string MemberPath(std::string_view name) const;
    void Report(const std::string& path, std::string problem) const;

    // Each returns an empty text on success, else the problem.
    static std::string ToBool(const JsonValue& value, bool& out);
    static std::string ToSigned(const JsonValue& value, std::int64_t min, std::int64_t max, std::int64_t& out);
    static std::string ToUnsigned(const JsonValue& value, std::uint64_t max, std::uint64_t& out);
    static std::string ToDouble(const JsonValue& value, double& out);
    static std::string ToFloat(const JsonValue& value, float& out);
    std::string ToDateTime(const JsonValue& value, DateTime& out) const;
    // For enumerations: a string holding a number.
    static bool NumberText(std::string_view text, std::int64_t& out);

    template <class T>
    bool ReadValue(const JsonValue& value, T& out, const std::string& path);
    template <class T>
    std::string ToInteger(const JsonValue& value, T& out);
    template <class E>
    std::string ToEnum(const JsonValue& value, E& out);
    template <class K>
    bool ToKey(const std::string& text, K& out);

    const IssueHandler& onIssue_;
    const Clock& clock_;
    const JsonValue::Object* members_ = nullptr;
    std::string path_;
};

template <class T>
std::string JsonRecordReader::ToInteger(const JsonValue& value, T& out) {
    std::string problem;
    if constexpr (std::is_signed_v<T>) {
        std::int64_t v = 0;
        problem = ToSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v);
        if (problem.empty()) out = static_cast<T>(v);
    } else {
        std::uint64_t v = 0;
        problem = ToUnsigned(value, std::numeric_limits<T>::max(), v);
        if (problem.empty()) out = static_cast<T>(v);
    }
    return problem;
}

template <class E>
std::string JsonRecordReader::ToEnum(const JsonValue& value, E& out) {
    using U = std::underlying_type_t<E>;
    if (value.isString()) {
        if constexpr (NamedEnum<E>) {
            if (const auto named = EnumFromName<E>(value.AsString(), EnumMatch::ExactThenIgnoreCase)) {
                out = *named;
                return {};
            }
        }
        std::int64_t number = 0;
        if (NumberText(value.AsString(), number) &&
            number >= static_cast<std::int64_t>(std::numeric_limits<U>::min()) &&
            (number < 0 ||
             static_cast<std::uint64_t>(number) <= static_cast<std::uint64_t>(std::numeric_limits<U>::max()))) {
            out = static_cast<E>(static_cast<U>(number));
            return {};
        }
        return "expected a member name or number, got " + value.Summary();
    }
    if (!value.isInteger()) return "expected a member name or number, got " + value.Summary();
    U number{};
    std::string problem = ToInteger(value, number);
    if (problem.empty()) out = static_cast<E>(number);
    return problem;
}

template <class K>
bool JsonRecordReader::ToKey(const std::string& text, K& out) {
    using namespace json_record;
    if constexpr (std::is_same_v<K, std::string>) {
        out = text;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        return ToEnum(JsonValue(text), out).empty();
    } else {
        std::int64_t number = 0;
        if (!NumberText(text, number)) return false;
        return ToInteger(JsonValue(number), out).empty();
    }
}

template <class T>
bool JsonRecordReader::ReadValue(const JsonValue& value, T& out, const std::string& path) {
    using namespace json_record;
    std::string problem;
    if constexpr (std::is_same_v<T, bool>) {
        problem = ToBool(value, out);
    } else if constexpr (std::is_enum_v<T>) {
        problem = ToEnum(value, out);
    } else if constexpr (Integer<T>) {
        problem = ToInteger(value, out);
    } else if constexpr (std::is_same_v<T, float>) {
        problem = ToFloat(value, out);
    } else if constexpr (std::is_same_v<T, double>) {
        problem = ToDouble(value, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.isString())
            out = value.AsString();
        else
            problem = "expected a string, got " + value.Summary();
    } else if constexpr (std::is_same_v<T, DateTime>) {
        problem = ToDateTime(value, out);
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        out = value;
    } else if constexpr (IsOptional<T>::value) {
        if (value.isNull()) {
            out.reset();
            return true;
        }
        typename T::value_type item = out ? *out : typename T::value_type{};
        if (!ReadValue(value, item, path)) return false;
        out = std::move(item);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (value.isNull()) return false;
        if (!value.isArray()) {
            problem = "expected an array, got " + value.Summary();
        } else {
            const JsonValue::Array& items = value.AsArray();
            for (std::size_t i = 0; i < items.size(); ++i) {
                typename T::value_type item{};
                if (ReadValue(items[i], item, path + "[" + std::to_string(i) + "]")) out.push_back(std::move(item));
            }
            return true;
        }
    } else if constexpr (MapLike<T>) {
        static_assert(MapKey<typename T::key_type>, "map keys are enumerations, integers or std::string");
        if (value.isNull()) return false;
        if (!value.isObject()) {
            problem = "expected an object, got " + value.Summary();
        } else {
            for (const auto& [keyText, item] : value.AsObject()) {
                const std::string itemPath = path.empty() ? keyText : path + "." + keyText;
                typename T::key_type key{};
                if (!ToKey(keyText, key)) {
                    Report(path, "unknown key \"" + keyText + "\"");
                    continue;
                }
                typename T::mapped_type mapped{};
                if (ReadValue(item, mapped, itemPath)) out[key] = std::move(mapped);
            }
            return true;
        }
    } else if constexpr (JsonReadableRecord<T>) {
        if (value.isNull() && !path.empty()) return false;
        if (!value.isObject()) {
            problem = "expected an object, got " + value.Summary();
        } else {
            const JsonValue::Object* outerMembers = members_;
            std::string outerPath = std::move(path_);
            members_ = &value.AsObject();
            path_ = path;
            out.Visit(*this);
            members_ = outerMembers;
            path_ = std::move(outerPath);
            return true;
        }
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this member type");
    }
    if (problem.empty()) return true;
    Report(path, std::move(problem));
    return false;
}

}  // namespace engine
