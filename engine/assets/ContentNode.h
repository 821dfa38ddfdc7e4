#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/assets/ContentBounds.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonRecordTraits.h"
#include "engine/assets/JsonValue.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class ContentNode;

// A content record type reads itself through a function next to it, found by
// argument-dependent lookup:
//   void ReadContent(const engine::ContentNode& node, Spot& out) {
//       out.pose = node.Get<Pose>("pose");
//       out.difficulty = node.Get<int>("difficulty", 0);
//   }
// It is only called for JSON objects.
template <class T>
concept ContentRecord = requires(const ContentNode& node, T& out) {
    ReadContent(node, out);
};

// One value of a loaded content file and where it sits in it ("spots[3].pose").
// Reads are strict: integers must be whole numbers in range, enumerations are
// matched by exact name, strings must be strings.
//
// A failed read reports "<file>: <path>: <problem>" through the ContentReader that
// loaded the file: by default it throws ContentError; when the reader collects
// errors, the read returns the fallback (or a value-initialised T) and loading goes
// on. A node under a failed one is "broken": its reads return fallbacks without
// reporting again.
//
// Nodes share ownership of their file's tree, so they stay valid on their own.
class ContentNode {
public:
    const std::string& file() const { return document_->file; }
    const std::string& path() const { return path_; }
    // False for a broken node.
    bool valid() const { return value_ != nullptr; }
    // The raw value; null for a broken node.
    const JsonValue& value() const;

    // A required member of this object: reports "missing required field" when
    // absent. A broken node when absent or when this is not an object.
    ContentNode Field(std::string_view name) const;
    // A member that may be left out: nothing when absent or null.
    std::optional<ContentNode> OptionalField(std::string_view name) const;
    bool Has(std::string_view name) const;

    // This node as T: bool, integers, float, double, std::string, a NamedEnum (by
    // name), std::optional<U> (null allowed), std::vector<U> (an array), Vector3
    // ([x, y, z]), Color ([r, g, b] or [r, g, b, a], each 0..1), JsonValue, or a
    // ContentRecord (an object). Numbers must be finite.
    //
    // `bounds` limit a number's value (each of a Vector3's), a text's length and an
    // array's element count;
    // a value outside them is reported and gives the fallback.
    template <class T>
    T As(const ContentBounds& bounds = ContentBounds::Any()) const {
        return AsOr<T>(T{}, bounds);
    }
    // This node as T, `fallback` after a report.
    template <class T>
    T AsOr(T fallback, const ContentBounds& bounds = ContentBounds::Any()) const;
    // A required field as T.
    template <class T>
    T Get(std::string_view name, const ContentBounds& bounds = ContentBounds::Any()) const {
        return Field(name).template As<T>(bounds);
    }
    // An optional field as T, `fallback` when absent or null (or, after a report, wrong).
    template <class T>
    T Get(std::string_view name, T fallback, const ContentBounds& bounds = ContentBounds::Any()) const {
        std::optional<ContentNode> field = OptionalField(name);
        return field ? field->template AsOr<T>(std::move(fallback), bounds) : fallback;
    }
    // An optional field read over `out`, which keeps its value when the field is
    // absent, null or (after a report) wrong: for tuning records whose defaults
    // live in their declaration.
    template <class T>
    void Read(std::string_view name, T& out, const ContentBounds& bounds = ContentBounds::Any()) const {
        if (std::optional<ContentNode> field = OptionalField(name)) out = field->template AsOr<T>(out, bounds);
    }
    // A required array of `count` elements, each a T within `each`.
    template <class T>
    std::vector<T> List(std::string_view name, const ContentBounds& count,
                        const ContentBounds& each = ContentBounds::Any()) const {
        std::vector<T> items;
        for (const ContentNode& element : Field(name).Elements(count)) items.push_back(element.template As<T>(each));
        return items;
    }

    // The elements of an array (nothing, after a report, when this is not one);
    // reports an element count outside `count`.
    std::vector<ContentNode> Elements(const ContentBounds& count = ContentBounds::Any()) const;
    // The members of an object in file order, for objects used as maps.
    std::vector<std::pair<std::string, ContentNode>> Members() const;

    // Reports a problem at this node (throws when the reader stops at the first).
    void Fail(std::string_view problem) const;
    // Reports every member of this object that no Field, OptionalField, Has or Get
    // has asked for: catches misspelt field names.
    void CheckAllFieldsRead() const;

private:
    friend class ContentReader;

    struct Session {
        bool collect = false;
        std::vector<std::string> errors;
    };
    struct Document {
        std::string file;
        JsonValue root;
        std::unordered_set<const JsonValue*> read;
    };

    ContentNode(std::shared_ptr<Session> session, std::shared_ptr<Document> document, const JsonValue* value,
                std::string path)
        : session_(std::move(session)), document_(std::move(document)), value_(value), path_(std::move(path)) {}

    ContentNode Broken(std::string path) const { return ContentNode(session_, document_, nullptr, std::move(path)); }
    ContentNode Child(const JsonValue& value, std::string path) const {
        return ContentNode(session_, document_, &value, std::move(path));
    }
    std::string FieldPath(std::string_view name) const;
    const JsonValue* Member(std::string_view name) const;
    bool ExpectObject() const;

    // The scalar checks; each reports and returns false on a mismatch.
    bool ReadBool(bool& out) const;
    bool ReadSigned(std::int64_t min, std::int64_t max, std::int64_t& out) const;
    bool ReadUnsigned(std::uint64_t max, std::uint64_t& out) const;
    bool ReadDouble(double& out) const;
    bool ReadFloat(float& out) const;
    bool ReadString(std::string& out) const;
    bool ReadEnumName(std::string_view& name) const;
    void UnknownEnumName(std::string_view name, const std::string& known) const;
    // `bounds` hold for each of x, y and z.
    bool ReadVector3(const ContentBounds& bounds, Vector3& out) const;
    bool ReadColor(Color& out) const;
    // Whole numbers within both `bounds` and the type's own limits.
    bool ReadBoundedWhole(const ContentBounds& bounds, double typeMin, double typeMax, double& out) const;
    bool CheckNumber(double value, const ContentBounds& bounds, bool asFloat) const;
    bool CheckLength(std::size_t length, const ContentBounds& bounds) const;

    std::shared_ptr<Session> session_;
    std::shared_ptr<Document> document_;
    const JsonValue* value_;  // inside document_, which this node keeps alive
    std::string path_;
};

template <class T>
T ContentNode::AsOr(T fallback, const ContentBounds& bounds) const {
    using namespace json_record;
    if (!valid()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        bool v = false;
        return ReadBool(v) ? v : fallback;
    } else if constexpr (Integer<T>) {
        if (!bounds.any()) {
            double v = 0;
            return ReadBoundedWhole(bounds, static_cast<double>(std::numeric_limits<T>::min()),
                                    static_cast<double>(std::numeric_limits<T>::max()), v)
                       ? static_cast<T>(v)
                       : fallback;
        }
        if constexpr (std::is_signed_v<T>) {
            std::int64_t v = 0;
            return ReadSigned(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v) ? static_cast<T>(v)
                                                                                               : fallback;
        } else {
            std::uint64_t v = 0;
            return ReadUnsigned(std::numeric_limits<T>::max(), v) ? static_cast<T>(v) : fallback;
        }
    } else if constexpr (std::is_same_v<T, float>) {
        float v = 0;
        return ReadFloat(v) && CheckNumber(v, bounds, true) ? v : fallback;
    } else if constexpr (std::is_same_v<T, double>) {
        double v = 0;
        return ReadDouble(v) && CheckNumber(v, bounds, false) ? v : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string v;
        return ReadString(v) && CheckLength(v.size(), bounds) ? v : fallback;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        Vector3 v;
        return ReadVector3(bounds, v) ? v : fallback;
    } else if constexpr (std::is_same_v<T, Color>) {
        Color v;
        return ReadColor(v) ? v : fallback;
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        return *value_;
    } else if constexpr (NamedEnum<T>) {
        std::string_view name;
        if (!ReadEnumName(name)) return fallback;
        if (const auto found = EnumFromName<T>(name)) return *found;
        std::string known;
        for (const auto& entry : EnumNameSource<T>::Get()) {
            if (!known.empty()) known += ", ";
            known += entry.name;
        }
        UnknownEnumName(name, known);
        return fallback;
    } else if constexpr (IsOptional<T>::value) {
        if (value_->isNull()) return std::nullopt;
        return AsOr<typename T::value_type>(fallback ? std::move(*fallback) : typename T::value_type{}, bounds);
    } else if constexpr (IsVector<T>::value) {
        if (!value_->isArray()) {
            Fail("expected an array, got " + value_->Summary());
            return fallback;
        }
        const std::vector<ContentNode> elements = Elements(bounds);
        if (!bounds.Holds(static_cast<double>(elements.size()))) return fallback;
        T items;
        for (const ContentNode& element : elements) items.push_back(element.template As<typename T::value_type>());
        return items;
    } else if constexpr (ContentRecord<T>) {
        if (!ExpectObject()) return fallback;
        T record{};
        ReadContent(*this, record);
        return record;
    } else {
        static_assert(kUnsupported<T>, "no content form for this type; give it a ReadContent function");
    }
}

}  // namespace engine
