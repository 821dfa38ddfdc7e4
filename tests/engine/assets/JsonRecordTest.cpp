/*
 * Checks that records written as JSON by JsonRecordWriter read back through JsonRecordReader, and
 * how the reader treats text that does not fit. A record describes itself in one Visit template
 * that hands each member's name and reference to a visitor, so writing and reading share one list
 * of names and one order. Reading fills an existing record in place: absent or unreadable members
 * keep what they had, and each problem goes to a callback as a JsonReadIssue. Malformed JSON
 * throws instead. A FixedClock supplies the offset for local dates, which keeps the written text
 * the same on any machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonRecordReader.h"
#include "engine/assets/JsonRecordWriter.h"
#include "engine/text/FixedClock.h"

namespace sample {

// The values are 0, 1 and 2. They matter because a member of this type is written as its number,
// so Rifle1 appears as 2.
enum class Skin { Sniper1, Sniper2, Rifle1 };
// The names serve as map keys in the text and are accepted when reading. A plain member is still
// written as a number: the filled record has "current":2 beside "unlocked":{"Sniper1":true}.
constexpr std::array<engine::EnumEntry<Skin>, 3> EnumNames(Skin) {
    return {{{Skin::Sniper1, "Sniper1"}, {Skin::Sniper2, "Sniper2"}, {Skin::Rifle1, "Rifle1"}}};
}

// Starts at -1 like the game's sound types; no names.
enum class Sound : int { None = -1, Button = 0, Win = 8 };
// The one-byte underlying type gives the range for reading, 0 to 255. B at 200 is more than a
// signed byte can hold, so it shows that the type is treated as unsigned.
enum class Small : std::uint8_t { A = 1, B = 200 };

// A nested record: it needs nothing but its own Visit to be used as a member or as a vector
// element.
struct Inner {
    int a = 1;
    std::string b = "x";
    template <class V>
    void Visit(V& v) {
        v("a", a);
        v("b", b);
    }
    // Lets the tests compare Inner, and vectors of it, directly with EXPECT_EQ.
    bool operator==(const Inner&) const = default;
};

// Every kind of member a save record has.
struct Record {
    int coin = 0;
    long long big = 0;
    float volume = 1;
    double ratio = 0.25;
    bool haptic = true;
    std::string name = "Player";
    std::optional<std::string> lastMap;
    Skin current = Skin::Sniper1;
    Sound sound = Sound::None;
    std::map<Skin, bool> unlocked;
    std::map<Skin, int> prices;
    std::vector<int> values;
    Inner inner;
    engine::DateTime lastLogout;
    engine::DateTime lastSpin;

    int keyCount() const { return keyCount_; }
    // Clamps to 0 to 3, so 5 becomes 3 and -2 becomes 0. Going through this function and not the
    // field is what keeps a saved number from breaking the range.
    void SetKeyCount(int n) {
        keyCount_ = std::clamp(n, 0, 3);
        ++setterCalls;
    }
    // Counts setter runs for the tests. It is not named in Visit, so it neither reaches the text
    // nor is changed by a value read.
    int setterCalls = 0;

    // The order of these calls is the order of members in the written text and also the order in
    // which read problems are reported. The quoted names are the saved keys: renaming one means
    // that text saved under the old name is ignored as unknown.
    template <class V>
    void Visit(V& v) {
        v("coin", coin);
        v("big", big);
        v("volume", volume);
        v("ratio", ratio);
        v("haptic", haptic);
        v("name", name);
        v("lastMap", lastMap);
        v("current", current);
        v("sound", sound);
        v("unlocked", unlocked);
        v("prices", prices);
        v("values", values);
        v("inner", inner);
        v("lastLogout", lastLogout);
        v("lastSpin", lastSpin);
        // A member behind accessors: the getter supplies the value to write, and the setter
        // receives the value read, so the clamp in SetKeyCount applies to loaded text too.
        v.Property(
            "KeyCount", [&] { return keyCount_; }, [&](int n) { SetKeyCount(n); });
    }

private:
    int keyCount_ = 0;
};

}  // namespace sample

namespace engine {
namespace {

using sample::Record;
using sample::Skin;

// An hour in seconds, the unit of the clock's offset: 9 * kHour is written as +09:00.
constexpr std::int64_t kHour = 3600;

// Members of every other supported kind.
struct Numbers {
    float f = 0;
    double d = 0;
    template <class V>
    void Visit(V& v) {
        v("f", f);
        v("d", d);
    }
};

// Covers what Record does not: text and integer keys, an enumeration without names as a key,
// vectors of records and of bool, an optional number, an unsigned 64-bit counter and a free JSON
// value.
struct Extras {
    std::unordered_map<std::string, int> byName;
    std::map<int, std::string> byNumber;
    std::map<sample::Sound, float> bySound;
    std::vector<sample::Inner> inners;
    // The elements of this vector are packed bits reached through proxies, so a reader cannot bind
    // a bool& to one and has to append whole values.
    std::vector<bool> flags;
    std::optional<int> maybe;
    unsigned long long counter = 0;
    sample::Small small = sample::Small::A;
    JsonValue free;
    template <class V>
    void Visit(V& v) {
        v("byName", byName);
        v("byNumber", byNumber);
        v("bySound", bySound);
        v("inners", inners);
        v("flags", flags);
        v("maybe", maybe);
        v("counter", counter);
        v("small", small);
        v("free", free);
    }
};

// Values are picked to show formatting: big does not fit 32 bits, ratio must gain a ".0", the name
// holds quotes that need escaping, and lastLogout has milliseconds and a local kind. lastMap stays
// empty, so that null is covered.
Record Filled() {
    Record r;
    r.coin = 120;
    r.big = 9876543210;
    r.volume = 0.1f;
    r.ratio = 100;
    r.haptic = false;
    r.name = "Ann \"A\"";
    r.current = Skin::Rifle1;
    r.sound = sample::Sound::Win;
    r.unlocked = {{Skin::Sniper1, true}, {Skin::Sniper2, false}};
    r.prices = {{Skin::Sniper2, 500}};
    r.values = {1, 2, 3};
    r.inner = {7, "y"};
    r.lastLogout = DateTime(2025, 6, 1, 12, 0, 0, 123, DateTimeKind::Local);
    r.lastSpin = DateTime::MinValue();
    // This counts as one setter run, so tests that check setterCalls start from a fresh Record and
    // not from this one.
    r.SetKeyCount(2);
    return r;
}

// The exact text for Filled() at an offset of nine hours. The local date carries +09:00, while the
// minimum date, which has no local kind, is written without an offset or a fraction.
const char* const kFilledText =
    R"({"coin":120,"big":9876543210,"volume":0.1,"ratio":100.0,"haptic":false,"name":"Ann \"A\"",)"
    R"("lastMap":null,"current":2,"sound":8,"unlocked":{"Sniper1":true,"Sniper2":false},"prices":{"Sniper2":500},)"
    R"("values":[1,2,3],"inner":{"a":7,"b":"y"},"lastLogout":"2025-06-01T12:00:00.123+09:00",)"
    R"("lastSpin":"0001-01-01T00:00:00","KeyCount":2})";

// Fills the given record in place and returns the issues in the order they were reported. An empty
// result means everything present in the text was understood. A JsonParseError passes straight
// through to the caller.
std::vector<JsonReadIssue> Read(const std::string& text, Record& record, const Clock& clock) {
    std::vector<JsonReadIssue> issues;
    JsonRecordReader::Read(
        text, record, [&](const JsonReadIssue& issue) { issues.push_back(issue); }, clock);
    return issues;
}

// Compares member by member, so a failure names the member that differs. Dates are checked by
// ticks and by kind, because the same time with the wrong kind would be written differently.
// setterCalls is left out, since it records how the record was filled and not what it holds.
void ExpectSameMembers(const Record& a, const Record& b) {
    EXPECT_EQ(a.coin, b.coin);
    EXPECT_EQ(a.big, b.big);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.ratio, b.ratio);
    EXPECT_EQ(a.haptic, b.haptic);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.lastMap, b.lastMap);
    EXPECT_EQ(a.current, b.current);
    EXPECT_EQ(a.sound, b.sound);
    EXPECT_EQ(a.unlocked, b.unlocked);
    EXPECT_EQ(a.prices, b.prices);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.inner, b.inner);
    EXPECT_EQ(a.lastLogout.ticks(), b.lastLogout.ticks());
    EXPECT_EQ(a.lastLogout.kind(), b.lastLogout.kind());
    EXPECT_EQ(a.lastSpin.ticks(), b.lastSpin.ticks());
    EXPECT_EQ(a.lastSpin.kind(), b.lastSpin.kind());
    EXPECT_EQ(a.keyCount(), b.keyCount());
}

TEST(AssetsJsonRecord, WritesEveryMemberKindInOrder) {
    // Only the offset matters here: the date to write is in the record, and the clock says how far
    // local time is from UTC.
    const FixedClock clock(DateTime(), 9 * kHour);
    EXPECT_EQ(JsonRecordWriter::Write(Filled(), clock), kFilledText);
}

TEST(AssetsJsonRecord, WrittenRecordReadsBackMemberForMember) {
    const FixedClock clock(DateTime(), 9 * kHour);
    const Record original = Filled();
    Record back;
    EXPECT_TRUE(Read(JsonRecordWriter::Write(original, clock), back, clock).empty());
    ExpectSameMembers(back, original);
    // A default record too (null string, unknown-kind minimum dates).
    Record fresh;
    // The target already holds the default values, so the main point here is that null and minimum
    // dates read without an issue.
    EXPECT_TRUE(Read(JsonRecordWriter::Write(Record(), clock), fresh, clock).empty());
    ExpectSameMembers(fresh, Record());
}

TEST(AssetsJsonRecord, MissingMembersKeepConstructorValuesAndUnknownOnesAreIgnored) {
    const FixedClock clock;
    Record r;
    EXPECT_TRUE(Read(R"({"coin":5,"somethingNew":{"deep":[1,2]},"retired":true})", r, clock).empty());
    // The expected record is a fresh one with coin changed, so any other member touched by the
    // read would show up.
    Record expected;
    expected.coin = 5;
    ExpectSameMembers(r, expected);
    EXPECT_EQ(r.setterCalls, 0);  // no KeyCount in the text
}

TEST(AssetsJsonRecord, MapsAreFilledEntryByEntry) {
    const FixedClock clock;
    Record r;
    r.unlocked = {{Skin::Sniper1, true}, {Skin::Rifle1, true}};
    EXPECT_TRUE(Read(R"({"unlocked":{"Sniper2":true,"Sniper1":false}})", r, clock).empty());
    // Sniper1 is overwritten and Sniper2 added, while Rifle1, which the text does not mention,
    // stays. Clearing the map before reading would lose it.
    const std::map<Skin, bool> expected = {{Skin::Sniper1, false}, {Skin::Sniper2, true}, {Skin::Rifle1, true}};
    EXPECT_EQ(r.unlocked, expected);
    // null leaves the map as it is.
    EXPECT_TRUE(Read(R"({"unlocked":null})", r, clock).empty());
    EXPECT_EQ(r.unlocked, expected);
}

TEST(AssetsJsonRecord, VectorsGetTheTextsElementsAppended) {
    const FixedClock clock;
    Record r;
    r.values = {9};
    EXPECT_TRUE(Read(R"({"values":[1,2]})", r, clock).empty());
    // The old 9 stays in front. Reading the same text twice into one record would therefore double
    // its elements, unlike a map, where equal keys overwrite.
    EXPECT_EQ(r.values, (std::vector<int>{9, 1, 2}));
}

TEST(AssetsJsonRecord, PropertySettersRunWithTheValueRead) {
    const FixedClock clock;
    struct Case {
        const char* text;
        int keyCount;
    };
    // 5 and -2 come out as 3 and 0, which shows the value passed through the setter's clamp; 2 is
    // inside the range and stays.
    const Case cases[] = {{R"({"KeyCount":5})", 3}, {R"({"KeyCount":-2})", 0}, {R"({"KeyCount":2})", 2}};
    for (const auto& c : cases) {
        Record r;
        EXPECT_TRUE(Read(c.text, r, clock).empty());
        EXPECT_EQ(r.keyCount(), c.keyCount) << c.text;
        // Exactly one run per read: the setter is not also called with a default or an old value.
        EXPECT_EQ(r.setterCalls, 1) << c.text;
    }
    // A value that cannot be read does not call the setter.
    Record r;
    EXPECT_EQ(Read(R"({"KeyCount":"many"})", r, clock).size(), 1u);
    EXPECT_EQ(r.setterCalls, 0);
}

// The rows take the steps in turn: "Rifle1" matches exactly, "rIFLE1" matches once case is
// ignored, and "1" matches no name and is read as the number of Sniper2. Map keys follow the same
// steps, and the key " 0" shows that a leading space is accepted.
TEST(AssetsJsonRecord, EnumerationsMatchNameThenCaseThenNumber) {
    const FixedClock clock;
    struct Case {
        const char* text;
        Skin current;
        std::map<Skin, bool> unlocked;
    };
    const Case cases[] = {
        {R"({"current":"Rifle1","unlocked":{"Sniper2":true}})", Skin::Rifle1, {{Skin::Sniper2, true}}},
        {R"({"current":"rIFLE1","unlocked":{"sniper2":true}})", Skin::Rifle1, {{Skin::Sniper2, true}}},
        {R"({"current":"1","unlocked":{"2":true}})", Skin::Sniper2, {{Skin::Rifle1, true}}},
        {R"({"current":2,"unlocked":{" 0":false}})", Skin::Rifle1, {{Skin::Sniper1, false}}},
        // A number without a name is still a value of the enumeration, as in the game's runtime.
        {R"({"current":17,"unlocked":{"17":true}})", static_cast<Skin>(17), {{static_cast<Skin>(17), true}}},
    };
    for (const auto& c : cases) {
        Record r;
        EXPECT_TRUE(Read(c.text, r, clock).empty()) << c.text;
        // Both positions are checked because a member can be a JSON number or a text, while a map
        // key is text in every case.
        EXPECT_EQ(r.current, c.current) << c.text;
        EXPECT_EQ(r.unlocked, c.unlocked) << c.text;
    }
    // And a nameless value writes its number as the key.
    Record r;
    r.unlocked = {{static_cast<Skin>(17), true}};
    EXPECT_NE(JsonRecordWriter::Write(r, clock).find(R"("unlocked":{"17":true})"), std::string::npos);
}

// Numbers and booleans may arrive as text, and fractions are rounded for whole-number members. The
// same record is used throughout, so each read changes only the members named in its text.
TEST(AssetsJsonRecord, LenientScalarsMatchTheSavedRecordsReader) {
    const FixedClock clock;
    Record r;
    EXPECT_TRUE(
        Read(R"({"coin":"42","volume":"0.25","ratio":3,"haptic":"False","big":2.5,"sound":"-1"})", r, clock).empty());
    EXPECT_EQ(r.coin, 42);
    EXPECT_EQ(r.volume, 0.25f);
    EXPECT_EQ(r.ratio, 3.0);
    EXPECT_FALSE(r.haptic);
    EXPECT_EQ(r.big, 2);  // halves to even
    EXPECT_EQ(r.sound, sample::Sound::None);
    EXPECT_TRUE(Read(R"({"big":3.5,"haptic":1,"COIN":7})", r, clock).empty());
    // The partner of 2.5 above: a half goes to the even neighbour, so 3.5 becomes 4 while 2.5
    // became 2. Rounding halves up would give 3 for the first, and cutting off would give 3 here.
    EXPECT_EQ(r.big, 4);
    EXPECT_TRUE(r.haptic);
    EXPECT_EQ(r.coin, 7);  // member names fall back to ignoring case
    EXPECT_TRUE(Read(R"({"volume":"NaN","ratio":"-Infinity"})", r, clock).empty());
    // NaN is not equal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(r.volume));
    EXPECT_EQ(r.ratio, -HUGE_VAL);
    // A double too large for a float becomes infinity, as a conversion would.
    EXPECT_TRUE(Read(R"({"volume":1e39})", r, clock).empty());
    // A float ends at about 3.4e38, so 1e39 overflows to infinity and no issue is raised.
    EXPECT_EQ(r.volume, HUGE_VALF);
}

// Here "missing" means that the member keeps the value it had, not that it falls back to its
// default. That is why each case starts from the filled record.
TEST(AssetsJsonRecord, WrongTypesAreReportedAndTreatedAsMissing) {
    const FixedClock clock;
    struct Case {
        const char* text;
        const char* message;
    };
    // The path shows how deep the problem lies. An unknown key is reported against the map itself,
    // as "unlocked", while a bad value under a known key is reported at "unlocked.Sniper1". Null
    // is refused for a plain text or a number, although lastMap, being optional, is written as
    // null.
    const Case cases[] = {
        {R"({"coin":"high"})", R"(coin: expected an integer, got "high")"},
        {R"({"coin":3000000000})", "coin: expected an integer from -2147483648 to 2147483647, got 3000000000"},
        {R"({"coin":[1]})", "coin: expected an integer, got an array"},
        {R"({"big":18446744073709551615})",
         "big: expected an integer from -9223372036854775808 to 9223372036854775807, got 18446744073709551615"},
        {R"({"haptic":"yes"})", R"(haptic: expected a boolean, got "yes")"},
        {R"({"volume":{}})", "volume: expected a number, got an object"},
        {R"({"name":5})", "name: expected a string, got 5"},
        {R"({"name":null})", "name: expected a string, got null"},
        {R"({"lastMap":false})", "lastMap: expected a string, got false"},
        {R"({"current":"Shotgun"})", R"(current: expected a member name or number, got "Shotgun")"},
        {R"({"current":true})", "current: expected a member name or number, got true"},
        {R"({"sound":2147483648})", "sound: expected an integer from -2147483648 to 2147483647, got 2147483648"},
        {R"({"unlocked":{"Sniper9":true}})", R"(unlocked: unknown key "Sniper9")"},
        {R"({"unlocked":{"Sniper1":"x"}})", R"(unlocked.Sniper1: expected a boolean, got "x")"},
        {R"({"unlocked":[true]})", "unlocked: expected an object, got an array"},
        {R"({"values":7})", "values: expected an array, got 7"},
        {R"({"inner":5})", "inner: expected an object, got 5"},
        {R"({"inner":{"a":"z"}})", R"(inner.a: expected an integer, got "z")"},
        {R"({"lastLogout":"yesterday"})", R"(lastLogout: expected a date-time text, got "yesterday")"},
        {R"({"lastLogout":0})", "lastLogout: expected a date-time text, got 0"},
        {R"({"KeyCount":null})", "KeyCount: expected an integer, got null"},
    };
    for (const auto& c : cases) {
        Record r = Filled();
        const std::vector<JsonReadIssue> issues = Read(c.text, r, clock);
        ASSERT_EQ(issues.size(), 1u) << c.text;
        EXPECT_EQ(issues[0].message(), c.message);
        // Nothing else may have moved: not the bad member, and not its neighbours.
        ExpectSameMembers(r, Filled());
    }
}

TEST(AssetsJsonRecord, BadElementsAndEntriesAreSkippedOneByOne) {
    const FixedClock clock;
    Record r;
    const auto issues = Read(R"({"values":[1,"a",3,null],"prices":{"Sniper1":1,"Rifle1":"free","Nope":3}})", r, clock);
    // The two bad elements leave no gap or placeholder: 3 moves up from index 2 in the text to
    // index 1 in the vector. The issue paths still use the index in the text, as values[3] shows.
    EXPECT_EQ(r.values, (std::vector<int>{1, 3}));
    // "Rifle1" is a known key with an unreadable value, so no entry is made for it, not even one
    // with 0.
    EXPECT_EQ(r.prices, (std::map<Skin, int>{{Skin::Sniper1, 1}}));
    // In the order the record names its members: prices before values.
    ASSERT_EQ(issues.size(), 4u);
    EXPECT_EQ(issues[0].path, "prices.Rifle1");
    EXPECT_EQ(issues[1].message(), R"(prices: unknown key "Nope")");
    EXPECT_EQ(issues[2].message(), R"(values[1]: expected an integer, got "a")");
    EXPECT_EQ(issues[3].message(), "values[3]: expected an integer, got null");
}

TEST(AssetsJsonRecord, DatesWithAnOffsetReadAsLocalTime) {
    const FixedClock clock(DateTime(), 9 * kHour);
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The first text is 10:00 in UTC, and nine hours more make 19:00 local. A "Z" keeps the time
    // and marks it as UTC. Text without an offset is taken as it stands, and ".5" means 500
    // milliseconds.
    const Case cases[] = {
        {R"({"lastLogout":"2025-06-01T12:00:00+02:00"})", DateTime(2025, 6, 1, 19, 0, 0, 0, DateTimeKind::Local)},
        {R"({"lastLogout":"2025-06-01T12:00:00Z"})", DateTime(2025, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc)},
        {R"({"lastLogout":"2025-06-01T12:00:00.5"})", DateTime(2025, 6, 1, 12, 0, 0, 500)},
    };
    for (const auto& c : cases) {
        Record r;
        EXPECT_TRUE(Read(c.text, r, clock).empty());
        EXPECT_EQ(r.lastLogout.ticks(), c.expected.ticks()) << c.text;
        // The kind is checked too, because the clock time alone would not tell whether the offset
        // had been honoured.
        EXPECT_EQ(r.lastLogout.kind(), c.expected.kind()) << c.text;
    }
}

TEST(AssetsJsonRecord, RootMustBeAnObjectAndTextMustBeJson) {
    const FixedClock clock;
    Record r = Filled();
    const auto issues = Read("[1]", r, clock);
    ASSERT_EQ(issues.size(), 1u);
    // A problem at the root has an empty path, and the message then starts directly with the
    // complaint, without a colon in front.
    EXPECT_EQ(issues[0].path, "");
    EXPECT_EQ(issues[0].message(), "expected an object, got an array");
    ExpectSameMembers(r, Filled());
    EXPECT_EQ(Read("null", r, clock).size(), 1u);
    // Broken JSON is a different failure from a misfit value: it throws and does not reach the
    // issue callback.
    EXPECT_THROW(Read("{\"coin\":", r, clock), JsonParseError);
    // Without a handler issues are simply dropped.
    EXPECT_NO_THROW(JsonRecordReader::Read(R"({"coin":"x"})", r));
}

// Each type is written with the fewest digits that read back to the same value of that type. The
// float 0.3f is written 0.3, but widened to a double it needs 0.30000001192092896. Whole values
// keep ".0", and large or small ones use an exponent such as 1E-05.
TEST(AssetsJsonRecord, FloatAndDoubleMembersUseTheirOwnShortestForm) {
    struct Case {
        float f;
        double d;
        const char* text;
    };
    const Case cases[] = {
        {0.1f, 0.1, R"({"f":0.1,"d":0.1})"},
        {1.0f, 100.0, R"({"f":1.0,"d":100.0})"},
        {1e-5f, 1e-5, R"({"f":1E-05,"d":1E-05})"},
        {0.3f, static_cast<double>(0.3f), R"({"f":0.3,"d":0.30000001192092896})"},
        {-0.0f, 1e17, R"({"f":-0.0,"d":1E+17})"},
    };
    for (const auto& c : cases) {
        const Numbers n{c.f, c.d};
        const std::string text = JsonRecordWriter::Write(n);
        // The text is what proves the sign of -0.0, since negative and positive zero compare equal
        // after reading back.
        EXPECT_EQ(text, c.text);
        Numbers back;
        // No callback and no clock are passed; both are optional, and neither is needed for plain
        // numbers.
        JsonRecordReader::Read(text, back);
        EXPECT_EQ(back.f, c.f);
        EXPECT_EQ(back.d, c.d);
    }
}

TEST(AssetsJsonRecord, OtherContainersAndKeyKinds) {
    Extras e;
    // One entry only: an unordered_map has no fixed order, so two could be written either way
    // round and break the exact text below.
    e.byName = {{"a b", 1}};
    e.byNumber = {{-5, "minus"}, {10, "ten"}};
    e.bySound = {{sample::Sound::None, 0.5f}, {sample::Sound::Win, 2}};
    e.inners = {{1, "p"}, {2, "q"}};
    e.flags = {true, false};
    // The largest unsigned 64-bit value, which a double cannot hold exactly, so it must be written
    // and read as an integer.
    e.counter = 18446744073709551615u;
    e.small = sample::Small::B;
    e.free = JsonValue::Parse(R"({"k":[1,"two"]})");
    const std::string text = JsonRecordWriter::Write(e);
    // Keys are text whatever their type: -5 becomes "-5", and Sound, having no names, uses its
    // numbers "-1" and "8". The float 2 is written as 2.0, and the free value is written back
    // unchanged.
    EXPECT_EQ(text, R"({"byName":{"a b":1},"byNumber":{"-5":"minus","10":"ten"},"bySound":{"-1":0.5,"8":2.0},)"
                    R"("inners":[{"a":1,"b":"p"},{"a":2,"b":"q"}],"flags":[true,false],"maybe":null,)"
                    R"("counter":18446744073709551615,"small":200,"free":{"k":[1,"two"]}})");
    Extras back;
    std::vector<JsonReadIssue> issues;
    JsonRecordReader::Read(text, back, [&](const JsonReadIssue& i) { issues.push_back(i); });
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(back.byName, e.byName);
    EXPECT_EQ(back.byNumber, e.byNumber);
    EXPECT_EQ(back.bySound, e.bySound);
    EXPECT_EQ(back.inners, e.inners);
    EXPECT_EQ(back.flags, e.flags);
    EXPECT_EQ(back.maybe, std::nullopt);
    EXPECT_EQ(back.counter, e.counter);
    EXPECT_EQ(back.small, e.small);
    EXPECT_EQ(back.free, e.free);

    Extras bad;
    // The same issues vector is used again, so the count of three below relies on it being empty
    // after the first read. The text puts small before counter, but the issues come in Visit
    // order, with counter first.
    JsonRecordReader::Read(R"({"byNumber":{"x":"y"},"small":300,"counter":-1,"maybe":3})", bad,
                           [&](const JsonReadIssue& i) { issues.push_back(i); });
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].message(), R"(byNumber: unknown key "x")");
    EXPECT_EQ(issues[1].message(), "counter: expected an integer from 0 to 18446744073709551615, got -1");
    EXPECT_EQ(issues[2].message(), "small: expected an integer from 0 to 255, got 300");
    // The good member at the end is still read after three bad ones.
    EXPECT_EQ(bad.maybe, 3);
}

// The game's record in miniature: two parts, each written member by member.
struct Setting {
    // Integer keys in a nested record; an empty map is written as {} and not left out.
    std::map<int, int> androidPnIndexes;
    bool enablePn = false;
    float soundVolume = 1;
    template <class V>
    void Visit(V& v) {
        v("androidPnIndexes", androidPnIndexes);
        v("enablePn", enablePn);
        v("soundVolume", soundVolume);
    }
};
struct User {
    DateTime lastTimeLogOut;
    int level = 1;
    std::optional<std::string> lastMapName;
    std::map<Skin, bool> gunSkinUnlockedMap;
    template <class V>
    void Visit(V& v) {
        v("lastTimeLogOut", lastTimeLogOut);
        v("level", level);
        v("lastMapName", lastMapName);
        v("gunSkinUnlockedMap", gunSkinUnlockedMap);
    }
};
// Holds no values of its own: it only joins the two parts under their names, and each part's Visit
// does the rest.
struct Game {
    Setting setting;
    User user;
    template <class V>
    void Visit(V& v) {
        v("setting", setting);
        v("user", user);
    }
};

TEST(AssetsJsonRecord, NestedPartsWriteAndFillInPlace) {
    // Fixed at a given local time, four hours behind UTC, so Now() and the "-04:00" in the text
    // agree. The 250 milliseconds are written as .25, without the trailing zero.
    const FixedClock clock = FixedClock::AtLocal(DateTime(2025, 6, 1, 22, 30, 15, 250), -4 * kHour);
    Game g;
    g.user.lastTimeLogOut = clock.Now();
    g.user.gunSkinUnlockedMap = {{Skin::Sniper1, true}};
    const std::string text = JsonRecordWriter::Write(g, clock);
    EXPECT_EQ(text, R"({"setting":{"androidPnIndexes":{},"enablePn":false,"soundVolume":1.0},)"
                    R"("user":{"lastTimeLogOut":"2025-06-01T22:30:15.25-04:00","level":1,"lastMapName":null,)"
                    R"("gunSkinUnlockedMap":{"Sniper1":true}}})");

    Game back;
    // Put in before reading, to show that a map inside a nested record is also added to and not
    // replaced.
    back.user.gunSkinUnlockedMap = {{Skin::Sniper2, true}};
    JsonRecordReader::Read(R"({"user":{"level":4,"lastTimeLogOut":"2025-06-01T22:30:15.25-04:00",)"
                           R"("gunSkinUnlockedMap":{"Sniper1":true}}})",
                           back, {}, clock);
    EXPECT_EQ(back.user.level, 4);
    EXPECT_EQ(back.user.lastTimeLogOut, clock.Now());
    EXPECT_EQ(back.user.lastTimeLogOut.kind(), DateTimeKind::Local);
    EXPECT_EQ(back.user.gunSkinUnlockedMap, (std::map<Skin, bool>{{Skin::Sniper1, true}, {Skin::Sniper2, true}}));
    // The text has no "setting" at all, so that whole part keeps its defaults.
    EXPECT_EQ(back.setting.soundVolume, 1.0f);
}

TEST(AssetsEnumNames, NamesAndLookups) {
    EXPECT_EQ(EnumToName(Skin::Sniper2), "Sniper2");
    // A value outside the table has no name; callers get nullopt and must have a number ready, as
    // the writer does for keys.
    EXPECT_EQ(EnumToName(static_cast<Skin>(9)), std::nullopt);
    EXPECT_EQ(engine::EnumFromName<Skin>("Rifle1"), Skin::Rifle1);
    // The match is exact unless the caller asks for ExactThenIgnoreCase, as the next line does.
    EXPECT_EQ(engine::EnumFromName<Skin>("rifle1"), std::nullopt);
    EXPECT_EQ(engine::EnumFromName<Skin>("rifle1", EnumMatch::ExactThenIgnoreCase), Skin::Rifle1);
    // Ignoring case does not loosen the length: "Rifle" is only the start of a name and is
    // refused.
    EXPECT_EQ(engine::EnumFromName<Skin>("Rifle", EnumMatch::ExactThenIgnoreCase), std::nullopt);
    // Reads the number, not a position in the name table, and so works for Sound, which has no
    // names. One sign is allowed in front; two signs, trailing letters or an empty text give
    // nullopt.
    EXPECT_EQ(EnumFromNumberText<Skin>("2"), Skin::Rifle1);
    EXPECT_EQ(EnumFromNumberText<Skin>("+1"), Skin::Sniper2);
    EXPECT_EQ(EnumFromNumberText<sample::Sound>("-1"), sample::Sound::None);
    EXPECT_EQ(EnumFromNumberText<Skin>("+-1"), std::nullopt);
    EXPECT_EQ(EnumFromNumberText<Skin>("1x"), std::nullopt);
    EXPECT_EQ(EnumFromNumberText<Skin>(""), std::nullopt);
    // One past the largest value of the underlying byte: it is refused, not wrapped to 0.
    EXPECT_EQ(EnumFromNumberText<sample::Small>("256"), std::nullopt);
    // Settled at compile time: Skin has an EnumNames overload and Sound has none, which is what
    // decides between names and numbers for map keys.
    static_assert(NamedEnum<Skin>);
    static_assert(!NamedEnum<sample::Sound>);
}

}  // namespace
}  // namespace engine
