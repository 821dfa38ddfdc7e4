#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test_support {

// Takes the engine log for as long as it lives (every level, from any thread), then
// gives the previous sink back. Nothing reaches standard error meanwhile.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line so far, oldest first.
    std::vector<Line> Lines() const;
    // The texts of one level, oldest first.
    std::vector<std::string> Of(engine::LogLevel level) const;
    // The texts of every warning and error, oldest first.
    std::vector<std::string> Problems() const;
    // Whether a line of `level` contains `part`.
    bool Has(engine::LogLevel level, std::string_view part) const;
    // Whether a warning or an error contains `part`.
    bool Has(std::string_view part) const;
    // Every text, one per line, for failure messages.
    std::string All() const;
    void Clear();

private:
    struct State;
    // Shared with the sink: a worker thread that took the sink just before the
    // capture ended still writes into something alive.
    std::shared_ptr<State> state_;
    engine::Log::Sink previous_;
};

}  // namespace test_support
