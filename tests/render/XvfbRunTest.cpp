#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/render/XvfbRun.h"

namespace {

TEST(GlXvfb, BackendSuite) {
    if (const std::string why = render_test::XvfbRerunSkipReason("GlBackend.*"); !why.empty()) GTEST_SKIP() << why;
    EXPECT_TRUE(render_test::RerunSelfUnderXvfb("GlBackend.*"));
}

TEST(GlXvfb, RunsStartedTogetherEachGetADisplayOfTheirOwn) {
    if (!render_test::OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs xvfb)";
    // As under ctest -j: the servers start at the same moment, which is when a guessed display
    // number would be taken twice.
    constexpr int kRuns = 6;
    char dir[] = "/tmp/hidehunt-xvfb-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Each run checks in and waits (a bounded while) until all have, so every server is up at
    // once: a display number given out twice would show.
    const std::string wait = "touch " + render_test::Quote(dir) + "/$$" + "; i=0; while [ $(ls " +
                             render_test::Quote(dir) + " | wc -l) -lt " + std::to_string(kRuns) +
                             " ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; echo \"$DISPLAY\"";
    std::vector<render_test::ProgramRun> runs(kRuns);
    std::vector<std::thread> threads;
    for (int i = 0; i < kRuns; ++i)
        threads.emplace_back(
            [&runs, &wait, i] { runs[static_cast<std::size_t>(i)] = render_test::RunUnderXvfb(wait); });
    for (std::thread& t : threads) t.join();
    std::filesystem::remove_all(dir);
    std::set<std::string> displays;
    for (const render_test::ProgramRun& r : runs) {
        EXPECT_EQ(r.code, 0) << r.output;
        ASSERT_FALSE(r.output.empty());
        EXPECT_EQ(r.output[0], ':') << r.output;
        displays.insert(r.output);
    }
    EXPECT_EQ(displays.size(), static_cast<std::size_t>(kRuns)) << "no two runs share a display";
}

}  // namespace
