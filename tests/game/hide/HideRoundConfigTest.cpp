/*
 * Checks how the hide round's tuning is read from JSON and which values are refused. The shipped
 * content is loaded first, then each row of a table is written to a fresh temporary folder and
 * loaded from there. Accepted rows must give the expected numbers; refused ones must throw a
 * ContentError, while LoadOrDefault on the same folder still returns usable values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/ContentError.h"
#include "game/hide/HideRoundConfig.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HideRound, TheRoundTuningComesFromItsFileAndRefusesBadValues) {
    const game::HideRoundConfig shipped =
        game::HideRoundConfig::Load(std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content");
    EXPECT_GT(shipped.fadeAlpha, 0.0f);
    EXPECT_LT(shipped.fadeAlpha, 1.0f);

    struct Case {
        const char* name;
        const char* json;
        bool ok;
        float alpha, radius;
    };
    // A field left out takes its default, 0.3 or 0.2. Alpha must lie strictly between 0 and 1,
    // whereas a radius of exactly 0 is allowed. The zeros in refused rows are never compared.
    const Case cases[] = {
        {"both given", R"({"fadeAlpha": 0.5, "fadeCastRadius": 0.4})", true, 0.5f, 0.4f},
        {"defaults", R"({})", true, 0.3f, 0.2f},
        {"a thin ray", R"({"fadeCastRadius": 0})", true, 0.3f, 0.0f},
        {"alpha 0 hides the wall", R"({"fadeAlpha": 0})", false, 0, 0},
        {"alpha 1 does not fade", R"({"fadeAlpha": 1})", false, 0, 0},
        {"negative radius", R"({"fadeCastRadius": -1})", false, 0, 0},
        {"unknown field", R"({"fadeAlfa": 0.5})", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::TempFolder dir{"hide_round"};
        dir.Write(game::HideRoundConfig::kFile, c.json);
        if (!c.ok) {
            try {
                game::HideRoundConfig::Load(dir.path());
                ADD_FAILURE() << "accepted";
            } catch (const engine::ContentError& e) {
                // The message must name the file, so that whoever edits it knows where to look.
                EXPECT_NE(std::string(e.what()).find("hide_round.json"), std::string::npos) << e.what();
            }
            // The game still runs on the built-in values.
            EXPECT_FLOAT_EQ(game::HideRoundConfig::LoadOrDefault(dir.path()).fadeAlpha, 0.3f);
            continue;
        }
        const game::HideRoundConfig cfg = game::HideRoundConfig::Load(dir.path());
        EXPECT_FLOAT_EQ(cfg.fadeAlpha, c.alpha);
        EXPECT_FLOAT_EQ(cfg.fadeCastRadius, c.radius);
    }
}

}  // namespace
