#pragma once

#include <string>

#include "sdk/remoteconfig/RemoteConfigTypes.h"

namespace sdk {

// One remote-configuration value. The service keeps every value as text, as the
// server sends it, and converts when asked.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}

    // The text form of a registered default: booleans "true"/"false", numbers in their
    // shortest form ("30", "0.1").
    static std::string TextOf(const RemoteDefault& value);

    // "1", "true", "t", "yes", "y", "on" (any case) are true; anything else is false.
    bool BooleanValue() const;
    // Whole-number text; a fractional text is cut toward zero ("3.7" is 3); other text is 0.
    long long LongValue() const;
    // Number text; other text is 0.
    double DoubleValue() const;
    const std::string& StringValue() const { return text_; }
    ValueSource source() const { return source_; }

private:
    std::string text_;
    ValueSource source_ = ValueSource::StaticValue;
};

}  // namespace sdk
