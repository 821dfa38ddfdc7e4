/*
 * Checks that work posted from several threads waits for the next step, and work posted while
 * draining for the one after.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"

namespace {

TEST(CoreMainThreadQueue, RunsPostedWorkOnTheNextFrameInOrder) {
    engine::Engine e;
    auto& q = e.Subsystem<engine::MainThreadQueue>();
    // Needs no lock, because posted jobs append to it only during Step, after the workers have
    // been joined.
    std::vector<int> ran;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&q, &ran, t] {
            for (int i = 0; i < 100; ++i) q.Post([&ran, t] { ran.push_back(t); });
        });
    for (auto& w : workers) w.join();
    EXPECT_TRUE(ran.empty());
    q.Post([&] { q.Post([&] { ran.push_back(99); }); });  // posted while draining: next frame
    e.Step(0.016f);
    EXPECT_EQ(ran.size(), 400u);
    EXPECT_EQ(q.pending(), 1u);
    e.Step(0.016f);
    EXPECT_EQ(ran.back(), 99);
}

}  // namespace
