/*
 * Checks when a captured TransformChain still matches the transform it was taken from. Each case
 * builds a fresh root, mid and leaf line with a sibling beside mid, captures the leaf, applies one
 * change and asks for a match. It then captures again, which must restore the match whatever the
 * change was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/TransformChain.h"

namespace {

using engine::Engine;
using engine::Transform;
using engine::Vector3;

// A captured chain still matches exactly when no value along it differs: a move
// anywhere above breaks it, a value set to what it was does not.
TEST(PhysicsTransformChain, MatchesUntilAValueAlongTheChainDiffers) {
    struct Case {
        // Names the case in failure output through SCOPED_TRACE.
        const char* change;
        bool matches;
        std::function<void(Transform& root, Transform& mid, Transform& leaf, Transform& other)> apply;
    };
    const std::vector<Case> cases = {
        {"nothing", true, [](auto&, auto&, auto&, auto&) {}},
        {"the same position again", true,
         [](auto&, auto& m, auto&, auto&) {
             m.set_localPosition({0, 2, 0});
         }},
        {"the same rotation again", true,
         [](auto& r, auto&, auto&, auto&) {
             r.set_localEulerAngles({0, 30, 0});
         }},
        {"a sibling moves", true,
         [](auto&, auto&, auto&, auto& o) {
             // `other` hangs under the root beside mid, so it is not on the leaf's path upward.
             o.set_localPosition({5, 5, 5});
         }},
        {"the root moves", false,
         [](auto& r, auto&, auto&, auto&) {
             r.set_localPosition({0, 0, 1});
         }},
        {"the middle turns", false,
         [](auto&, auto& m, auto&, auto&) {
             m.set_localEulerAngles({0, 0, 10});
         }},
        {"the leaf grows", false,
         [](auto&, auto&, auto& l, auto&) {
             l.set_localScale({2, 1, 1});
         }},
        {"the leaf changes parent", false, [](auto&, auto&, auto& l, auto& o) { l.SetParent(&o, false); }},
        {"moved and put back", true,
         [](auto&, auto& m, auto&, auto&) {
             m.set_localPosition({0, 9, 0});
             // The comparison is by value, not by whether a setter ran: y goes 2, 9, 2 and ends
             // equal to the capture.
             m.set_localPosition({0, 2, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Engine e;
        Transform& root = e.CreateGameObject("root").transform();
        Transform& mid = e.CreateGameObject("mid", &root).transform();
        Transform& leaf = e.CreateGameObject("leaf", &mid).transform();
        Transform& other = e.CreateGameObject("other", &root).transform();
        // The cases that set the same value again repeat these numbers, so change both together.
        root.set_localEulerAngles({0, 30, 0});
        mid.set_localPosition({0, 2, 0});
        leaf.set_localPosition({1, 0, 0});
        engine::TransformChain chain;
        chain.Capture(leaf);
        // Counts the ancestors, mid and root, and not the leaf itself. Moving the leaf under
        // `other` leaves this depth at 2, so that case must be told apart by the links and not by
        // the length.
        EXPECT_EQ(chain.depth(), 2);
        c.apply(root, mid, leaf, other);
        EXPECT_EQ(chain.Matches(leaf), c.matches);
        chain.Capture(leaf);
        EXPECT_TRUE(chain.Matches(leaf));  // captured again: matches until the next change
    }
}

}  // namespace
