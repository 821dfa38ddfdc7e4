/*
 * Death tests for two core contracts: reading through a Ref whose object is gone, and asking a
 * component for its owner when it has none. Each faulty expression runs in a child process and
 * must die with the expected message.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;

// Built by hand instead of through AddComponent, so it has no object.
class Loose : public engine::Component {};

class CoreContractDeathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where the checks are compiled out nothing would abort, so skipping here keeps the test
        // bodies from running.
        if (!engine::kAssertsOn) GTEST_SKIP() << "contracts are only checked in debug and sanitizer builds";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(CoreContractDeathTest, ReachingThroughADeadOrEmptyRefAborts) {
    Engine e;
    GameObject& go = e.CreateGameObject("gone");
    Ref<GameObject> ref(go);
    EXPECT_EQ(ref->name(), "gone");  // alive: fine
    e.Destroy(go);
    // Destroy only marks the object; the end of this step removes it and empties the Ref.
    e.Step(0.016f);
    ASSERT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);  // asking is always allowed
    EXPECT_DEATH((void)ref->name(), "dereferencing a dead or empty Ref");
    EXPECT_DEATH((void)(*ref).name(), "dereferencing a dead or empty Ref");
    EXPECT_DEATH((void)Ref<GameObject>()->name(), "dereferencing a dead or empty Ref");
}

TEST_F(CoreContractDeathTest, AComponentWithoutAnObjectAbortsWithFileAndLine) {
    Loose loose;
    // The pattern ties the check to Component.cpp, so moving it elsewhere fails this line.
    EXPECT_DEATH((void)loose.gameObject(), "Component\\.cpp:[0-9]+: component used without an owning game object");
    EXPECT_DEATH((void)loose.transform(), "without an owning game object");
    EXPECT_DEATH((void)loose.engine(), "without an owning game object");
}

}  // namespace
