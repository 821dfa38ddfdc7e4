#pragma once

#include <stdexcept>

namespace sdk {

// The stand-ins cannot start at all: the data folder cannot be made or written,
// or the sdk is used before it is configured. The message names the path or call.
class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sdk
