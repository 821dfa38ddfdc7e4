#pragma once

namespace engine {

// A width and height in whole pixels (or window units, where the window says so).
struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

}  // namespace engine
