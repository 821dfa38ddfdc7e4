/*
 * Lets a test check what the engine logged; captures must end in the reverse of the order they
 * began, since each one hands back the sink it found.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace gamecore_test {

// Collects the engine log while alive, then restores the previous sink.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, const std::string& message) {
            lines.emplace_back(level, message);
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so a copied or moved capture would leave it
    // writing to the wrong object.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Of(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& [l, m] : lines)
            if (l == level) out.push_back(m);
        return out;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Log::Sink previous_;
};

}  // namespace gamecore_test
