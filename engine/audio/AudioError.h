#pragma once

#include <stdexcept>

namespace engine {

// Thrown when sound content cannot be used: a missing or malformed description file, or a
// description the synthesiser cannot render. The message names the file and the field.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
