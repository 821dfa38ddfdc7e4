/*
 * Swaps the engine log's sink for one that appends to a mutex-guarded list, and puts the former
 * sink back on destruction. The queries filter a copy taken by Lines(), so the lock is held only
 * while copying. Nested captures must end in the reverse order of their making, since each
 * restores the sink it found.
 */
#include "tests/support/LogCapture.h"

#include <mutex>
#include <utility>

namespace test_support {

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    previous_ = engine::Log::SetSink([state = state_](engine::LogLevel level, const std::string& text) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

std::vector<std::string> LogCapture::Of(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const Line& l : Lines())
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Problems() const {
    std::vector<std::string> out;
    for (const Line& l : Lines())
        if (l.level != engine::LogLevel::Info) out.push_back(l.text);
    return out;
}

// The match is case-sensitive, and an empty `part` matches any line of that level.
bool LogCapture::Has(engine::LogLevel level, std::string_view part) const {
    for (const Line& l : Lines())
        if (l.level == level && l.text.find(part) != std::string::npos) return true;
    return false;
}

bool LogCapture::Has(std::string_view part) const {
    for (const std::string& text : Problems())
        if (text.find(part) != std::string::npos) return true;
    return false;
}

std::string LogCapture::All() const {
    std::string out;
    for (const Line& l : Lines()) out += l.text + "\n";
    return out;
}

// Empties the list but leaves the sink in place, so later lines are still captured.
void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace test_support
