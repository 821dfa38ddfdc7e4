#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/EnumNames.h"
#include "engine/assets/JsonRecordTraits.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/JsonValue.h"
#include "engine/text/Clock.h"
#include "engine/text/DateTime.h"
#include "engine/text/DateTimeFormat.h"

namespace engine {

class JsonRecordWriter;

// A record describes its members once, for writing and reading alike:
//
//   struct UserData {
//       int level = 1;
//       std::map<GunSkin, bool> gunSkinUnlockedMap;
//       template <class V> void Visit(V& v) {
//           v("level", level);
//           v("gunSkinUnlockedMap", gunSkinUnlockedMap);
//           v.Property("KeyCount", [&] { return keyCount_; }, [&](int n) { SetKeyCount(n); });
//       }
//   };
//
// Members are written in the order Visit names them.
template <class R>
concept JsonRecord = requires(R& record, JsonRecordWriter& writer) {
    record.Visit(writer);
};

// Writes a record as the save record's JSON text: no whitespace; booleans
// true/false; integers plain; enumerations as their numbers; float and double in
// their shortest round-trip form with ".0" added when whole ("1.0", "0.1", "1E-05");
// an empty optional as null; date-times as round-trip ISO text (local ones with
// the clock's offset); maps as objects whose keys are enumeration names (numbers
// for values without a name), strings or integers; vectors as arrays; records as
// objects.
class JsonRecordWriter {
public:
    template <JsonRecord R>
    static std::string Write(const R& record, const Clock& clock = Clock::System()) {
        std::string out;
        JsonRecordWriter writer(out, clock);
        // Visit is one member template for both directions, so it is not const; the
        // writer only reads through it.
        writer.WriteValue(const_cast<R&>(record));
        return out;
    }

    // A member.
    template <class T>
    void operator()(std::string_view name, const T& value) {
        BeginMember(name);
        WriteValue(value);
    }
    // A property: written from its getter. The setter is for the reader.
    template <class Get>
    void Property(std::string_view name, Get&& get) {
        BeginMember(name);
        WriteValue(get());
    }
    template <class Get, class Set>
    void Property(std::string_view name, Get&& get, Set&&) {
        Property(name, std::forward<Get>(get));
    }

private:
    JsonRecordWriter(std::string& out, const Clock& clock) : out_(out), clock_(clock) {}

    void BeginMember(std::string_view name) {
        if (!first_) out_ += ',';
        first_ = false;
        JsonText::AppendString(out_, name);
        out_ += ':';
    }

    template <class T>
    void WriteValue(const T& value);

    template <class K>
    void WriteKey(const K& key) {
        if constexpr (std::is_same_v<K, std::string>) {
            JsonText::AppendString(out_, key);
        } else if constexpr (std::is_enum_v<K>) {
            if constexpr (NamedEnum<K>) {
                if (const auto name = EnumToName(key)) {
                    JsonText::AppendString(out_, *name);
                    return;
                }
            }
            JsonText::AppendString(out_, std::to_string(static_cast<std::underlying_type_t<K>>(key)));
        } else {
            JsonText::AppendString(out_, std::to_string(key));
        }
    }

    std::string& out_;
    const Clock& clock_;
    bool first_ = true;
};

template <class T>
void JsonRecordWriter::WriteValue(const T& value) {
    using namespace json_record;
    if constexpr (std::is_same_v<T, bool>) {
        out_ += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if constexpr (std::is_signed_v<U>)
            JsonText::AppendInteger(out_, static_cast<std::int64_t>(value));
        else
            JsonText::AppendUnsigned(out_, static_cast<std::uint64_t>(value));
    } else if constexpr (Integer<T>) {
        if constexpr (std::is_signed_v<T>)
            JsonText::AppendInteger(out_, value);
        else
            JsonText::AppendUnsigned(out_, value);
    } else if constexpr (std::is_same_v<T, float>) {
        JsonText::AppendFloat(out_, value);
    } else if constexpr (std::is_same_v<T, double>) {
        JsonText::AppendDouble(out_, value);
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        JsonText::AppendString(out_, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        JsonText::AppendString(out_, DateTimeFormat::RoundTrip(value, clock_));
    } else if constexpr (std::is_same_v<T, JsonValue>) {
        out_ += value.Dump();
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(*value);
        else
            out_ += "null";
    } else if constexpr (IsVector<T>::value) {
        out_ += '[';
        bool first = true;
        for (const typename T::value_type& item : value) {
            if (!first) out_ += ',';
            first = false;
            WriteValue(item);
        }
        out_ += ']';
    } else if constexpr (MapLike<T>) {
        static_assert(MapKey<typename T::key_type>, "map keys are enumerations, integers or std::string");
        out_ += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out_ += ',';
            first = false;
            WriteKey(key);
            out_ += ':';
            WriteValue(item);
        }
        out_ += '}';
    } else if constexpr (JsonRecord<T>) {
        const bool outerFirst = first_;
        first_ = true;
        out_ += '{';
        const_cast<T&>(value).Visit(*this);
        out_ += '}';
        first_ = outerFirst;
    } else {
        static_assert(kUnsupported<T>, "no JSON form for this member type");
    }
}

}  // namespace engine
