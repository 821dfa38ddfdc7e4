/*
 * Provides a component that keeps application notifications as strings in the order they arrive,
 * so a test can compare the whole sequence with one expected vector and spot missing, repeated or
 * reordered ones.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace platform_test {

// Writes every application notification it hears as "pause:1", "focus:0", "quit".
class AppNoticeRecorder : public engine::Component {
public:
    std::vector<std::string> notices;
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { notices.push_back(std::string("pause:") + (paused ? "1" : "0")); }
    void OnApplicationFocus(bool focused) override { notices.push_back(std::string("focus:") + (focused ? "1" : "0")); }
    void OnApplicationQuit() override { notices.push_back("quit"); }
};

}  // namespace platform_test
