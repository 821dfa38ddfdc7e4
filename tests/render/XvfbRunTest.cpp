#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/render/XvfbRun.h"

namespace {

TEST(GlXvfb, BackendSuite) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) GTEST_SKIP() << "a display is there, so GlBackend.* ran directly";
    if (!render_test::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs xvfb)";
    const render_test::ProgramRun r = render_test::RunUnderXvfb(
        render_test::Quote(render_test::SelfProgram()) + " --gtest_filter=GlBackend.* --gtest_color=no");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("[  PASSED  ]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[  SKIPPED ]"), std::string::npos) << "GL did not work under Xvfb:\n" << r.output;
    EXPECT_EQ(r.output.find("[  FAILED  ]"), std::string::npos) << r.output;
}

}  // namespace
