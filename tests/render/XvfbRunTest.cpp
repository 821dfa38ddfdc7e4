/*
 * Reruns this program's GlBackend tests under a virtual display, or skips and gives the reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/render/XvfbRun.h"

namespace {

TEST(GlXvfb, BackendSuite) {
    if (const std::string why = render_test::XvfbRerunSkipReason("GlBackend.*"); !why.empty()) GTEST_SKIP() << why;
    EXPECT_TRUE(render_test::RerunSelfUnderXvfb("GlBackend.*"));
}

}  // namespace
