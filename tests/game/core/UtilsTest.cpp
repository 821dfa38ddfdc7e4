/*
 * Checks the game's small helpers: time and number texts, name splitting, enum parsing, random
 * picks, collection and scene tree helpers, and straight curve segments. Text and parsing cases
 * compare fixed inputs with exact results. The random tests create an Engine first, because the
 * draws follow its seed. `Fruit` is a local enum with its own name table, so parsing and its
 * fallback can be checked on known members.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "game/core/GameHelper.h"
#include "game/core/QoColor.h"
#include "game/core/StringExtensions.h"
#include "game/core/Utils.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Engine;
using engine::GameObject;
using game::StringExtensions;
using game::Utils;

TEST(GameCoreUtils, TimeTexts) {
    // The units form shows at most two units and drops the rest: 3661 s is 1 h, 1 min and 1 s and
    // gives "1h 01m". A negative time gives no text in either form, while zero still shows as
    // "00:00" in the compact one.
    const struct {
        long long seconds;
        const char* units;
        const char* compact;
    } cases[] = {
        {-1, "", ""},
        {0, "", "00:00"},
        {1, "1s", "00:01"},
        {59, "59s", "00:59"},
        {60, "01m 00s", "01:00"},
        {3599, "59m 59s", "59:59"},
        {3600, "1h 00m", "1:00:00"},
        {3661, "1h 01m", "1:01:01"},
        {86399, "23h 59m", "23:59:59"},
        {90000, "1h 00m", "25:00:00"},  // the hours of the day part only; compact counts them all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::ToTimeFormat(c.seconds), c.units) << c.seconds;
        EXPECT_EQ(Utils::ToTimeFormatCompact(c.seconds), c.compact) << c.seconds;
    }
    EXPECT_EQ(Utils::ToTimeFormat(59), "59s");  // the int form
    EXPECT_EQ(Utils::ToTimeFormatCompact(90000), "25:00:00");
}

TEST(GameCoreUtils, NumberTexts) {
    EXPECT_EQ(Utils::ToFormatString(1234567), "1,234,567");
    EXPECT_EQ(Utils::ToFormatString(-1234567), "-1,234,567");
    EXPECT_EQ(Utils::ToFormatString(9876543210LL), "9,876,543,210");
    EXPECT_EQ(Utils::ToFormatString(0), "0");
    // Doubles are rounded to whole numbers with a half going up; rounding halves to even would
    // give 1,234 here and x2 for 2.5 below.
    EXPECT_EQ(Utils::ToFormatString(1234.5), "1,235");
    // Rounds to zero and must not keep the minus sign.
    EXPECT_EQ(Utils::ToFormatString(-0.4), "0");
    EXPECT_EQ(Utils::ToQuantityString(3), "x3");
    EXPECT_EQ(Utils::ToQuantityString(2500LL), "x2,500");
    EXPECT_EQ(Utils::ToQuantityString(2.5), "x3");
}

TEST(GameCoreStringExtensions, PrefixAndContent) {
    // The split is at the first underscore, so later ones stay in the content. Without an
    // underscore both parts are empty; the whole name does not count as content.
    const struct {
        const char* text;
        const char* prefix;
        const char* content;
    } cases[] = {
        {"Popup_Shop", "Popup", "Shop"},
        {"Shop", "", ""},
        {"", "", ""},
        {"Popup_Lucky_Wheel", "Popup", "Lucky_Wheel"},
        {"_Shop", "", "Shop"},
        {"Popup_", "Popup", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::GetPrefix(c.text), c.prefix) << c.text;
        EXPECT_EQ(StringExtensions::GetContent(c.text), c.content) << c.text;
    }
}

enum class Fruit { None = 0, Apple = 1, Pear = 2 };

// Found through the type of its argument, so it has to stay in the same namespace as the enum. The
// argument's value is not used.
constexpr auto EnumNames(Fruit) {
    return std::to_array<engine::EnumEntry<Fruit>>(
        {{Fruit::None, "None"}, {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}});
}

TEST(GameCoreStringExtensions, ToEnumIgnoresCaseAndFallsBackToNone) {
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Pear"), Fruit::Pear);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("aPPLE"), Fruit::Apple);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Plum"), Fruit::None);
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>(""), Fruit::None);
    // The text is not trimmed, so a trailing space makes it an unknown name.
    EXPECT_EQ(StringExtensions::ToEnum<Fruit>("Apple "), Fruit::None);
    EXPECT_TRUE(StringExtensions::IsEnum<Fruit>("pear"));
    EXPECT_FALSE(StringExtensions::IsEnum<Fruit>("Plum"));
    // None is also what a failed parse gives, so its own name does not count as a member here.
    EXPECT_FALSE(StringExtensions::IsEnum<Fruit>("none"));
    EXPECT_EQ(StringExtensions::ToEnum<game::QoColor>("magenta"), game::QoColor::Magenta);
    // No "None" member: the first (zero) member.
    EXPECT_EQ(StringExtensions::ToEnum<game::GunSkin>("rifle3"), game::GunSkin::Rifle3);
    EXPECT_EQ(StringExtensions::ToEnum<game::GunSkin>("Laser"), game::GunSkin::Sniper1);
}

TEST(GameCoreEnumNames, SkinMembersInOrder) {
    // Values must run 0, 1, 2 and so on in table order without a gap; after the loop `expected`
    // equals the number of members.
    int expected = 0;
    for (const auto& entry : engine::EnumEntries<game::GunSkin>()) EXPECT_EQ(static_cast<int>(entry.value), expected++);
    EXPECT_EQ(expected, 17);
    EXPECT_EQ(engine::EnumName(game::GunSkin::Smg4), "Smg4");
    EXPECT_EQ(engine::EnumName(game::GunSkin::Pistol3), "Pistol3");
    expected = 0;
    for (const auto& entry : engine::EnumEntries<game::BulletTrailSkin>())
        EXPECT_EQ(static_cast<int>(entry.value), expected++);
    EXPECT_EQ(expected, 7);
    EXPECT_EQ(engine::EnumName(game::BulletTrailSkin::Trail6), "Trail6");
    // A value outside the table gets an empty name, not an error.
    EXPECT_EQ(engine::EnumName(static_cast<game::BulletTrailSkin>(42)), "");
}

TEST(GameCoreUtils, RandomNamesComeFromTheList) {
    Engine e;
    const std::string list = R"({"names": ["Ann", "Bo", "Cy"]})";
    std::set<std::string> seen;
    // With 200 draws from three names, missing one of them is practically impossible.
    for (int i = 0; i < 200; ++i) seen.insert(Utils::GetRandomName(list));
    EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo", "Cy"}));

    test_support::LogCapture log;
    // An empty list is valid input and stays quiet; the broken text and the missing key that
    // follow each log one warning.
    EXPECT_EQ(Utils::GetRandomName(R"({"names": []})"), "");
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    EXPECT_EQ(Utils::GetRandomName("{names"), "");
    EXPECT_EQ(Utils::GetRandomName(R"({"other": ["Ann"]})"), "");
    EXPECT_EQ(log.Of(engine::LogLevel::Warning).size(), 2u);
}

TEST(GameCoreUtils, RandomPickersAreUniformAndRepeatWithTheSeed) {
    const std::vector<int> source{10, 20, 30, 40};
    std::vector<int> firstRun;
    for (int run = 0; run < 2; ++run) {
        // Nothing below names `e`, yet its seed decides the draws, as the pickers take no
        // generator. The second pass, with the same seed, must repeat all 4000 values in order.
        Engine e(engine::EngineOptions{.seed = 77u});
        std::map<int, int> counts;
        std::vector<int> draws;
        for (int i = 0; i < 4000; ++i) {
            const int v = Utils::GetRandom(source);
            ++counts[v];
            draws.push_back(v);
        }
        ASSERT_EQ(counts.size(), 4u);
        // The spread around 1000 is about 27, so a fair picker falling to 850 would be more than
        // five deviations off.
        for (const auto& [value, n] : counts) EXPECT_GT(n, 850) << value;  // 1000 expected each
        if (run == 0)
            firstRun = draws;
        else
            EXPECT_EQ(draws, firstRun);
    }

    Engine e;
    // An empty source gives the element type's default value.
    EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Utils::PickRandom(std::vector<std::string>{}), "");
    // A count above the list's length is cut to it, so 9 gives 4 elements. Sorting puts equal
    // values side by side, where adjacent_find would see a repeat.
    for (int count : {0, 2, 4, 9}) {
        std::vector<int> picked = Utils::PickRandom(source, count);
        EXPECT_EQ(picked.size(), static_cast<std::size_t>(std::min(count, 4))) << count;
        std::vector<int> sorted = picked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "distinct";
        for (int v : picked) EXPECT_NE(std::find(source.begin(), source.end(), v), source.end());
    }
    // Every order of the whole list turns up: the shuffle is not biased to a few.
    std::set<std::vector<int>> orders;
    // Four elements have 24 orders, each expected about 83 times in 2000 shuffles, so a missing
    // one points to a biased shuffle.
    for (int i = 0; i < 2000; ++i) orders.insert(Utils::PickRandom(source, 4));
    EXPECT_EQ(orders.size(), 24u);
}

TEST(GameCoreUtils, CollectionsHelpers) {
    const std::vector<int> list{1, 2, 3};
    std::vector<int> copy = Utils::Clone(list);
    copy.push_back(4);
    EXPECT_EQ(list.size(), 3u);
    const std::vector<int>* absent = nullptr;
    const std::vector<int> empty;
    // The pointer form has to test for null before it looks at the size.
    EXPECT_TRUE(Utils::CheckIsNullOrEmpty(absent));
    EXPECT_TRUE(Utils::CheckIsNullOrEmpty(&empty));
    EXPECT_TRUE(Utils::CheckIsNullOrEmpty(empty));
    EXPECT_FALSE(Utils::CheckIsNullOrEmpty(&list));
    EXPECT_FALSE(Utils::CheckIsNullOrEmpty(list));
}

TEST(GameCoreUtils, SceneTreeHelpers) {
    Engine e;
    GameObject& root = e.CreateGameObject("root");
    GameObject& a = e.CreateGameObject("a", &root.transform());
    GameObject& deep = e.CreateGameObject("deep", &a.transform());
    e.CreateGameObject("b", &root.transform());

    Utils::ChangeLayersRecursively(root.transform(), 9);
    EXPECT_EQ(root.layer(), 9);
    // `deep` is a grandchild, so the layer has to pass through more than one level.
    EXPECT_EQ(deep.layer(), 9);

    Utils::DestroyChildren(root.transform());
    // Ends the frame, by which time the destroyed children have left the tree; the root itself
    // must stay.
    e.Step(0.1f);
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_EQ(e.Find("deep"), nullptr);
    EXPECT_EQ(e.Find("root"), &root);

    GameObject& x = e.CreateGameObject("x");
    GameObject& y = e.CreateGameObject("y");
    // Null entries in the list are skipped, and the objects after them are still switched.
    game::GameHelper::SetActive(std::vector<GameObject*>{&x, nullptr, &y}, false);
    EXPECT_FALSE(x.activeSelf());
    EXPECT_FALSE(y.activeSelf());
    game::GameHelper::SetActive(std::vector<engine::Ref<GameObject>>{engine::Ref<GameObject>(x)}, true);
    EXPECT_TRUE(x.activeSelf());
    game::GameHelper::SetActive({&y}, true);
    EXPECT_TRUE(y.activeSelf());
}

TEST(GameCoreUtils, SetCurveLinearMakesStraightSegments) {
    engine::AnimationCurve curve{engine::Keyframe(0, 2), engine::Keyframe(1, 3), engine::Keyframe(3, 2)};
    Utils::SetCurveLinear(curve);
    // On the first segment 2 + 0.7 * 1 = 2.7; the check below is halfway between 3 and 2, so 2.5.
    EXPECT_NEAR(curve.Evaluate(0.7f), 2.7f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(2.0f), 2.5f, 1e-5f);
    // The outer tangents of the first and last keys have no segment to follow and become 0. The
    // inner ones take the slope of their segment, such as (2 - 3) / (3 - 1) = -0.5 after the
    // middle key.
    EXPECT_EQ(curve[0].inTangent, 0.0f);
    EXPECT_EQ(curve[0].outTangent, 1.0f);
    EXPECT_EQ(curve[1].inTangent, 1.0f);
    EXPECT_EQ(curve[1].outTangent, -0.5f);
    EXPECT_EQ(curve[2].outTangent, 0.0f);
}

}  // namespace
