#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A content file that cannot be used. Each message names the file, the field path
// and the problem: "content/maps/farm.json: spots[3].difficulty: expected an
// integer, got \"high\"". One error may carry several messages (a whole
// validation run); what() lists them one per line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::string message) : ContentError(std::vector<std::string>{std::move(message)}) {}
    explicit ContentError(std::vector<std::string> messages)
        : std::runtime_error(Join(messages)), messages_(std::move(messages)) {}

    const std::vector<std::string>& messages() const { return messages_; }

private:
    static std::string Join(const std::vector<std::string>& messages) {
        std::string text;
        for (const std::string& m : messages) {
            if (!text.empty()) text += '\n';
            text += m;
        }
        return text;
    }

    std::vector<std::string> messages_;
};

}  // namespace engine
