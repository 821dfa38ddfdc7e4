/*
 * Checks what happens to the sdk's saved JSON files when they are damaged, saved or absent. The
 * first test plants a bad file in a scratch folder, starts a whole sdk run on it and then inspects
 * the folder and the log. The other two drive `sdk::DataFile` directly, with a fixed clock that
 * makes the time stamp in the set-aside name predictable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/ContentNode.h"
#include "engine/assets/JsonValue.h"
#include "sdk/core/DataFile.h"
#include "sdk/core/InstallState.h"
#include "sdk/notifications/LocalNotifications.h"
#include "sdk/remoteconfig/LocalRemoteConfig.h"
#include "tests/sdk/SdkTestSupport.h"

namespace {

using sdk_test::CertainSettings;
using sdk_test::SdkRun;
using sdk_test::TempFolder;

TEST(SdkDataFile, DamagedStateFilesAreKeptAsideAndReplaced) {
    struct Case {
        const char* file;
        const char* text;
    };
    // Damage comes in two kinds: text that does not parse, such as the cut-off first row, and
    // valid JSON of the wrong shape, such as a list where an object belongs. Both must end the
    // same way.
    const Case cases[] = {
        {sdk::InstallState::kFileName, "{\"analyticsInstanceId\": "},
        {sdk::InstallState::kFileName, "{\"adConsent\": \"yes\"}"},
        {sdk::LocalNotifications::kFileName, "\x01\x02 binary"},
        {sdk::LocalNotifications::kFileName,
         "{\"notifications\": [{\"id\": 1, \"channel\": \"c\", \"fireTime\": \"soon\"}]}"},
        {sdk::LocalNotifications::kFileName, "{\"notifications\": 5}"},
        {sdk::LocalRemoteConfig::kFileName, "{\"active\": {\"AdsEnabled\": false}"},
        {sdk::LocalRemoteConfig::kFileName, "[1, 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        TempFolder dir;
        dir.Write(c.file, c.text);
        sdk_test::LogCapture log;
        {
            // The inner scope destroys the run before the folder is inspected, so the checks see
            // what a finished run left behind.
            SdkRun run(dir.path(), CertainSettings());
            // Something to save, so the fresh file is written.
            run.sdk.notifications().RegisterChannel({"GameNotification", "n", "d", sdk::Importance::High});
            run.sdk.remoteConfig().ActivateAsync(nullptr);
        }
        // The clock reads 21:00 local (12:00 UTC at UTC+9).
        const std::string aside = std::string(c.file) + ".damaged-20250601-210000";
        // Comparing the whole list also proves that one start makes exactly one copy.
        ASSERT_EQ(dir.Named(std::string(c.file) + ".damaged-"), std::vector<std::string>{aside});
        EXPECT_EQ(dir.Read(aside), c.text) << "the copy is the file as it was";
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, std::string(c.file) + "' could not be read")) << log.All();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, aside));
        // A fresh file need not exist after every case, but one that does must parse.
        if (std::filesystem::exists(dir / c.file)) {
            EXPECT_NO_THROW(engine::JsonValue::Parse(dir.Read(c.file)));
        }
    }
}

TEST(SdkDataFile, ASecondDamageInTheSameSecondGetsANameOfItsOwn) {
    TempFolder dir;
    sdk_test::LogCapture log;
    const auto clock = sdk_test::MakeClock();
    // The clock stands still, so all three rounds want the same stamp. The first gets the plain
    // name, the next two get -1 and -2, and no earlier copy is overwritten.
    for (int i = 0; i < 3; ++i) {
        dir.Write("state.json", "broken " + std::to_string(i));
        sdk::DataFile file(dir / "state.json");
        EXPECT_FALSE(file.Load([](const engine::ContentNode&) {}, *clock));
        ASSERT_TRUE(file.movedAside());
    }
    EXPECT_EQ(dir.Read("state.json.damaged-20250601-210000"), "broken 0");
    EXPECT_EQ(dir.Read("state.json.damaged-20250601-210000-1"), "broken 1");
    EXPECT_EQ(dir.Read("state.json.damaged-20250601-210000-2"), "broken 2");
}

TEST(SdkDataFile, SavedFilesReadBackAndAbsentFilesAreNoFault) {
    TempFolder dir;
    sdk_test::LogCapture log;
    const auto clock = sdk_test::MakeClock();
    sdk::DataFile file(dir / "sub" / "state.json");
    // An absent file makes Load return false without calling the reader, and nothing is moved
    // aside.
    EXPECT_FALSE(file.Load([](const engine::ContentNode&) { ADD_FAILURE() << "nothing to read"; }, *clock));
    EXPECT_FALSE(file.movedAside());
    engine::JsonValue v = engine::JsonValue::MakeObject();
    v.Set("count", 3);
    ASSERT_TRUE(file.Save(v));
    int count = 0;
    EXPECT_TRUE(file.Load([&](const engine::ContentNode& root) { count = root.Get<int>("count"); }, *clock));
    EXPECT_EQ(count, 3);
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "state.json.tmp"));
    EXPECT_EQ(log.All(), "");
}

}  // namespace
