#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

// Text that is not JSON. The message reads "line L, column C: problem"; columns
// count bytes from 1.
class JsonParseError : public std::runtime_error {
public:
    JsonParseError(std::size_t line, std::size_t column, const std::string& problem)
        : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem),
          line_(line),
          column_(column),
          problem_(problem) {}

    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }
    // The message without the position.
    const std::string& problem() const { return problem_; }

private:
    std::size_t line_;
    std::size_t column_;
    std::string problem_;
};

}  // namespace engine
