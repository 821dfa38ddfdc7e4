#pragma once

#include <stdexcept>

namespace engine {

// Thrown when the preference store cannot be opened at all: its folder or file
// cannot be created or written. The message names the path involved.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
