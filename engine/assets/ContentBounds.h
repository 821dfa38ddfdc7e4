#pragma once

#include <limits>
#include <string>

namespace engine {

// The values a content number may take, or how many elements a list (characters
// a text) may have. Left as it is, anything the type can hold.
struct ContentBounds {
    static constexpr double kNone = std::numeric_limits<double>::infinity();

    double min = -kNone;
    double max = kNone;
    // The lower end itself is out: "above 0".
    bool minExcluded = false;
    // What a count counts, for its message: "expected at least 12 solo spots".
    const char* noun = "entries";
    // The upper end itself is out: "below 1".
    bool maxExcluded = false;

    static constexpr ContentBounds Any() { return {-kNone, kNone, false, false}; }
    static constexpr ContentBounds From(double min, double max = kNone) { return {min, max, false, false}; }
    static constexpr ContentBounds Above(double bound, double max = kNone) { return {bound, max, true, false}; }
    // Both ends out.
    static constexpr ContentBounds Between(double low, double high) { return {low, high, true, true}; }
    // A text with at least one character.
    static constexpr ContentBounds NonEmpty() { return ContentBounds(1, kNone, false, false).Of("characters"); }

    constexpr ContentBounds Of(const char* what) const {
        ContentBounds b = *this;
        b.noun = what;
        return b;
    }
    constexpr bool any() const { return min == -kNone && max == kNone; }
    constexpr bool Holds(double v) const {
        return (minExcluded ? v > min : v >= min) && (maxExcluded ? v < max : v <= max);
    }

private:
    // Only the named forms above make bounds, so that a `{}` meant as a field's
    // fallback can never be taken for them.
    constexpr ContentBounds(double low, double high, bool lowOut, bool highOut)
        : min(low), max(high), minExcluded(lowOut), maxExcluded(highOut) {}

public:
    // "a number from 0 to 1", "a whole number of at least 1", "a number above 0 and at most 179";
    // `asFloat` writes the ends as the floats they were given as (0.05, not 0.0500000007).
    std::string DescribeNumber(bool whole, bool asFloat) const;
    // "at least 12 solo spots", "2 to 4 people".
    std::string DescribeCount() const;
};

// The shortest text that reads back as the same float (0.08, 30, 1.5), for
// messages about values that disagree with each other.
std::string ContentNumberText(float value);
std::string ContentNumberText(double value);

}  // namespace engine
