/*
 * Reads typed values out of a parsed JSON tree and reports mismatches with file and field path.
 * Navigation hands out child nodes that share one session and one document, while the typed reads
 * check kind and range and write their output only on success. Reports end up in Fail, which
 * either throws or collects, so code after a Fail must still return something usable. Looking a
 * member up records it in the document's read set, so CheckAllFieldsRead has to run after the
 * reads. The typed reads and ExpectObject use value_ unchecked; callers test valid() first.
 */
#include "engine/assets/ContentNode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/ContentError.h"

namespace engine {
namespace {

// A static object, so that value() can return a reference for a broken node that outlives the
// call.
const JsonValue& NullValue() {
    static const JsonValue null;
    return null;
}

// Decides how FieldPath writes a key: true gives the dotted form, false the quoted one. An empty
// key or one starting with a digit, such as "2x", is quoted.
bool IsIdentifier(std::string_view key) {
    if (key.empty() || (key.front() >= '0' && key.front() <= '9')) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A float field meets its ends as floats: "0.3" read into a float is a hair above 0.3.
ContentBounds FloatEnds(const ContentBounds& bounds) {
    // Works on a copy, so the caller's bounds keep their exact doubles for messages. With From(0,
    // 0.3), a field of 0.3 becomes about 0.300000012 as a float; it passes because the end is
    // narrowed the same way.
    ContentBounds ends = bounds;
    if (std::isfinite(ends.min)) ends.min = static_cast<float>(ends.min);
    if (std::isfinite(ends.max)) ends.max = static_cast<float>(ends.max);
    return ends;
}

// The usual array of floats read without a node for each number: `from` to `to` of them,
// each a finite float within `bounds`. False when anything is off, for the long way
// to say what and where.
bool QuickFloats(const JsonValue& array, const ContentBounds& bounds, std::size_t from, std::size_t to, float* out,
                 std::size_t& count) {
    // The caller must have checked that this is an array.
    const JsonValue::Array& items = array.AsArray();
    // Also guards the writes below: `out` needs room for `to` floats and no more.
    if (items.size() < from || items.size() > to) return false;
    const ContentBounds ends = FloatEnds(bounds);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const JsonValue& item = items[i];
        if (!item.isNumber()) return false;
        const double wide = item.AsDouble();
        // Checked before the cast, because converting a double outside the float range is
        // undefined.
        if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
        out[i] = static_cast<float>(wide);
        // Tests the narrowed value against narrowed ends, as ReadFloat and CheckNumber do
        // together, so both ways accept the same numbers. On failure `out` may be partly filled
        // and `count` is untouched.
        if (!ends.Holds(out[i])) return false;
    }
    count = items.size();
    return true;
}

// A signed lower and an unsigned upper end let one text serve both integer readers, from the
// lowest int64 to the highest uint64.
std::string RangeText(std::int64_t min, std::uint64_t max) {
    return "expected an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

const JsonValue& ContentNode::value() const { return value_ != nullptr ? *value_ : NullValue(); }

// Needs no value, just the document, path and session, so a broken node can report too; Field
// relies on that for missing members.
void ContentNode::Fail(std::string_view problem) const {
    std::string message = document_->file;
    message += ": ";
    // The root has an empty path, so its message goes straight from the file name to the problem.
    if (!path_.empty()) {
        message += path_;
        message += ": ";
    }
    message += problem;
    if (!session_->collect) {
        // The message is recorded before the throw, so the session holds it even when the
        // exception is caught. It is copied here because the next line moves it away.
        session_->errors.push_back(message);
        throw ContentError(std::move(message));
    }
    // The same fault met again (a field asked for twice) is listed once.
    if (std::find(session_->errors.begin(), session_->errors.end(), message) == session_->errors.end())
        session_->errors.push_back(std::move(message));
}

std::string ContentNode::FieldPath(std::string_view name) const {
    // Made for every field read: one allocation, not one per piece.
    std::string path;
    // The 4 covers the longest decoration, the brackets and quotes around a key that is no
    // identifier. "spots[3]" with "pose" gives "spots[3].pose"; with "my key" it gives
    // "spots[3]["my key"]".
    path.reserve(path_.size() + name.size() + 4);
    path = path_;
    if (IsIdentifier(name)) {
        if (!path.empty()) path += '.';
        path += name;
    } else {
        path += "[\"";
        path += name;
        path += "\"]";
    }
    return path;
}

bool ContentNode::ExpectObject() const {
    if (value_->isObject()) return true;
    Fail("expected an object, got " + value_->Summary());
    return false;
}

// Finds a member without reporting anything: null for a broken node, a non-object or an absent
// name.
const JsonValue* ContentNode::Member(std::string_view name) const {
    if (!valid() || !value_->isObject()) return nullptr;
    const JsonValue* member = value_->Find(name);
    // The set stores the address of the value inside the tree, so the tree must not be altered
    // while nodes are in use. The mark is set even if the value later turns out wrong or null,
    // which keeps a known field from also being called unknown.
    if (member != nullptr) document_->read.insert(member);
    return member;
}

// A member holding null counts as present here, unlike in OptionalField.
bool ContentNode::Has(std::string_view name) const { return Member(name) != nullptr; }

ContentNode ContentNode::Field(std::string_view name) const {
    // A broken parent yields a broken child without a report, so one fault near the root does not
    // set off a message for every field below it.
    if (!valid()) return Broken(FieldPath(name));
    if (!ExpectObject()) return Broken(FieldPath(name));
    if (const JsonValue* member = Member(name)) return Child(*member, FieldPath(name));
    // Reported on the missing node rather than on this one, so the message carries the path of the
    // absent field.
    ContentNode missing = Broken(FieldPath(name));
    missing.Fail("missing required field");
    return missing;
}

std::optional<ContentNode> ContentNode::OptionalField(std::string_view name) const {
    if (!valid()) return std::nullopt;
    // Leaving a field out is fine, but asking a non-object for one is still reported.
    if (!ExpectObject()) return std::nullopt;
    const JsonValue* member = Member(name);
    if (member == nullptr || member->isNull()) return std::nullopt;
    return Child(*member, FieldPath(name));
}

std::vector<ContentNode> ContentNode::Elements(const ContentBounds& count) const {
    std::vector<ContentNode> elements;
    if (!valid()) return elements;
    if (!value_->isArray()) {
        Fail("expected an array, got " + value_->Summary());
        return elements;
    }
    const JsonValue::Array& items = value_->AsArray();
    // When errors are collected, a wrong count does not stop the read: the elements are returned
    // all the same, so their own faults can be listed in the same run. A caller that must refuse
    // the count checks it again, as AsOr does for vectors.
    if (!count.Holds(static_cast<double>(items.size())))
        Fail("expected " + count.DescribeCount() + ", got " + std::to_string(items.size()));
    elements.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The largest 64-bit index has 20 digits, so 24 characters always suffice.
        char index[24];
        char* end = std::to_chars(index, index + sizeof index, i).ptr;
        std::string path;
        path.reserve(path_.size() + static_cast<std::size_t>(end - index) + 2);
        path.append(path_).append(1, '[').append(index, end).append(1, ']');
        elements.push_back(Child(items[i], std::move(path)));
    }
    return elements;
}

std::vector<std::pair<std::string, ContentNode>> ContentNode::Members() const {
    std::vector<std::pair<std::string, ContentNode>> members;
    if (!valid() || !ExpectObject()) return members;
    for (const auto& [key, member] : value_->AsObject()) {
        // Each key of a map is data, so all of them count as read and CheckAllFieldsRead finds
        // nothing unknown in this object. Members of the values nested inside are not marked.
        document_->read.insert(&member);
        members.emplace_back(key, Child(member, FieldPath(key)));
    }
    return members;
}

// Looks at the direct members only; a nested object needs its own call. Each report is made on the
// member's node, so it names the unknown field.
void ContentNode::CheckAllFieldsRead() const {
    if (!valid() || !value_->isObject()) return;
    for (const auto& [key, member] : value_->AsObject())
        if (!document_->read.contains(&member)) Child(member, FieldPath(key)).Fail("unknown field");
}

bool ContentNode::ReadBool(bool& out) const {
    if (value_->isBool()) {
        out = value_->AsBool();
        return true;
    }
    Fail("expected true or false, got " + value_->Summary());
    return false;
}

bool ContentNode::ReadSigned(std::int64_t min, std::int64_t max, std::int64_t& out) const {
    std::int64_t number = 0;
    bool inRange = true;
    if (value_->kind() == JsonValue::Kind::Integer) {
        number = value_->AsInt64();
    } else if (value_->kind() == JsonValue::Kind::Unsigned) {
        // An Unsigned value counts as too large for any signed type and is not read.
        inRange = false;
    } else if (value_->isDouble() && std::isfinite(value_->AsDouble()) &&
               value_->AsDouble() == std::trunc(value_->AsDouble())) {
        // "3.0" is a whole number too.
        const double d = value_->AsDouble();
        // The ends are -2^63 and 2^63, both exact as doubles. The upper one is excluded, since
        // casting 2^63 to int64 would overflow.
        inRange = d >= -9223372036854775808.0 && d < 9223372036854775808.0;
        if (inRange) number = static_cast<std::int64_t>(d);
    } else {
        Fail("expected an integer, got " + value_->Summary());
        return false;
    }
    // The range test is skipped in effect when inRange is false, as `number` is then still 0 and
    // means nothing.
    if (!inRange || number < min || number > max) {
        Fail(RangeText(min, static_cast<std::uint64_t>(max)) + ", got " + value_->Summary());
        return false;
    }
    out = number;
    return true;
}

bool ContentNode::ReadUnsigned(std::uint64_t max, std::uint64_t& out) const {
    std::uint64_t number = 0;
    bool inRange = true;
    if (value_->kind() == JsonValue::Kind::Unsigned) {
        number = value_->AsUInt64();
    } else if (value_->kind() == JsonValue::Kind::Integer) {
        // A negative number is refused before the cast, which would otherwise wrap -1 to the
        // largest uint64.
        inRange = value_->AsInt64() >= 0;
        if (inRange) number = static_cast<std::uint64_t>(value_->AsInt64());
    } else if (value_->isDouble() && std::isfinite(value_->AsDouble()) &&
               value_->AsDouble() == std::trunc(value_->AsDouble())) {
        const double d = value_->AsDouble();
        // 2^64 itself is out, as the highest uint64 is one less. A double of -0.0 passes and
        // becomes 0.
        inRange = d >= 0 && d < 18446744073709551616.0;
        if (inRange) number = static_cast<std::uint64_t>(d);
    } else {
        Fail("expected an integer, got " + value_->Summary());
        return false;
    }
    if (!inRange || number > max) {
        Fail(RangeText(0, max) + ", got " + value_->Summary());
        return false;
    }
    out = number;
    return true;
}

bool ContentNode::ReadDouble(double& out) const {
    if (!value_->isNumber()) {
        Fail("expected a number, got " + value_->Summary());
        return false;
    }
    // The parser refuses 1e999, but a tree built in code may hold infinity or NaN.
    if (!std::isfinite(value_->AsDouble())) {
        Fail("expected a finite number, got " + value_->Summary());
        return false;
    }
    out = value_->AsDouble();
    return true;
}

bool ContentNode::ReadFloat(float& out) const {
    double wide = 0;
    if (!ReadDouble(wide)) return false;
    // Must come before the cast, which is undefined for a finite double beyond the float range.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail("number too large for a float: " + value_->Summary());
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ContentNode::ReadString(std::string& out) const {
    if (value_->isString()) {
        out = value_->AsString();
        return true;
    }
    Fail("expected a string, got " + value_->Summary());
    return false;
}

bool ContentNode::ReadEnumName(std::string_view& name) const {
    if (value_->isString()) {
        name = value_->AsString();
        return true;
    }
    Fail("expected a name, got " + value_->Summary());
    return false;
}

bool ContentNode::ReadVector3(const ContentBounds& bounds, Vector3& out) const {
    if (!value_->isArray()) {
        Fail("expected [x, y, z], got " + value_->Summary());
        return false;
    }
    float quick[3];
    std::size_t count = 0;
    // The quick way reports nothing. If it fails, the loop below goes over the same elements
    // through nodes, which know their paths, to say what is wrong.
    if (QuickFloats(*value_, bounds, 3, 3, quick, count)) {
        out = Vector3{quick[0], quick[1], quick[2]};
        return true;
    }
    std::vector<float> xyz;
    bool ok = true;
    for (const ContentNode& element : Elements()) {
        float f = 0;
        // `ok` stands last so that short-circuiting cannot skip later elements: when errors are
        // collected, each bad number gets its own message.
        ok = element.ReadFloat(f) && element.CheckNumber(f, bounds, true) && ok;
        xyz.push_back(f);
    }
    // Faulty elements are reported instead of the count: [1, "a"] complains about the second
    // element, not about having two.
    if (!ok) return false;
    if (xyz.size() != 3) {
        Fail("expected 3 numbers [x, y, z], got " + std::to_string(xyz.size()));
        return false;
    }
    out = Vector3{xyz[0], xyz[1], xyz[2]};
    return true;
}

bool ContentNode::ReadColor(Color& out) const {
    if (!value_->isArray()) {
        Fail("expected [r, g, b] or [r, g, b, a], got " + value_->Summary());
        return false;
    }
    float quick[4];
    std::size_t count = 0;
    // The 0 to 1 range is fixed here; AsOr passes no bounds for a color. With three numbers alpha
    // becomes 1, in both the quick and the slow way.
    if (QuickFloats(*value_, ContentBounds::From(0, 1), 3, 4, quick, count)) {
        out = Color(quick[0], quick[1], quick[2], count == 4 ? quick[3] : 1.0f);
        return true;
    }
    std::vector<float> rgba;
    bool ok = true;
    for (const ContentNode& element : Elements()) {
        float f = 0;
        ok = element.ReadFloat(f) && element.CheckNumber(f, ContentBounds::From(0, 1), true) && ok;
        rgba.push_back(f);
    }
    if (!ok) return false;
    if (rgba.size() != 3 && rgba.size() != 4) {
        Fail("expected 3 or 4 numbers, got " + std::to_string(rgba.size()));
        return false;
    }
    out = Color(rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f);
    return true;
}

// AsOr comes here when the caller gave bounds for an integer; without bounds it uses ReadSigned or
// ReadUnsigned. Comparing as doubles lets one function serve all integer types.
bool ContentNode::ReadBoundedWhole(const ContentBounds& bounds, double typeMin, double typeMax, double& out) const {
    double number = 0;
    if (value_->kind() == JsonValue::Kind::Integer) {
        number = static_cast<double>(value_->AsInt64());
    } else if (value_->kind() == JsonValue::Kind::Unsigned) {
        number = static_cast<double>(value_->AsUInt64());
    } else if (value_->isDouble() && std::isfinite(value_->AsDouble()) &&
               value_->AsDouble() == std::trunc(value_->AsDouble())) {
        number = value_->AsDouble();
    } else {
        Fail("expected an integer, got " + value_->Summary());
        return false;
    }
    // The caller's bounds come first, so the message quotes them when both limits are broken. With
    // From(0) and type limits 0 to 255, -1 gives "at least 0", while 300 passes here and fails
    // below with "from 0 to 255".
    if (!bounds.Holds(number)) {
        Fail("expected " + bounds.DescribeNumber(true, false) + ", got " + value_->Summary());
        return false;
    }
    if (number < typeMin || number > typeMax) {
        Fail("expected " + ContentBounds::From(typeMin, typeMax).DescribeNumber(true, false) + ", got " +
             value_->Summary());
        return false;
    }
    out = number;
    return true;
}

bool ContentNode::CheckNumber(double value, const ContentBounds& bounds, bool asFloat) const {
    // `value` has already been narrowed when asFloat is set, so the ends must be narrowed as well.
    // The message uses the original bounds, whose ends DescribeNumber shortens itself.
    const ContentBounds ends = asFloat ? FloatEnds(bounds) : bounds;
    if (ends.Holds(value)) return true;
    Fail("expected " + bounds.DescribeNumber(false, asFloat) + ", got " + value_->Summary());
    return false;
}

// The length is the string's size in bytes, so a letter that takes two bytes in UTF-8 counts as
// two.
bool ContentNode::CheckLength(std::size_t length, const ContentBounds& bounds) const {
    if (bounds.Holds(static_cast<double>(length))) return true;
    // An empty text with no upper limit gets the plainer wording; otherwise the limits and the
    // actual length are spelled out.
    if (length == 0 && bounds.max == ContentBounds::kNone)
        Fail("expected a non-empty text");
    else
        Fail("expected a text of " + bounds.DescribeCount() + ", got " + std::to_string(length));
    return false;
}

// AsOr calls this after the exact-name lookup failed, with the accepted names already joined by
// commas.
void ContentNode::UnknownEnumName(std::string_view name, const std::string& known) const {
    Fail("unknown name \"" + std::string(name) + "\" (expected one of: " + known + ")");
}

}  // namespace engine
