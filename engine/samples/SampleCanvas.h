#pragma once

namespace engine {

class Engine;
class Transform;

// The sample's canvas (reference 1080 x 1920, matched by width): a title on a dark
// rounded panel at the top, a coin image under it on the left, and a button and a
// slider near the bottom. The rectangles below are in reference units from the top
// or bottom edge, so tests can find them on any portrait screen.
class SampleCanvas {
public:
    // Title panel: 900 x 150, centred, its top 60 below the top edge; white text.
    static constexpr float kTitleTop = 60.0f;
    static constexpr float kTitleWidth = 900.0f;
    static constexpr float kTitleHeight = 150.0f;
    // Button: 600 x 150, centred, its bottom 300 above the bottom edge.
    static constexpr float kButtonBottom = 300.0f;
    static constexpr float kButtonWidth = 600.0f;
    static constexpr float kButtonHeight = 150.0f;
    // Slider: 800 x 60, centred, its bottom 120 above the bottom edge.
    static constexpr float kSliderBottom = 120.0f;
    static constexpr float kSliderWidth = 800.0f;
    static constexpr float kSliderHeight = 60.0f;
    // Coin image: 160 x 160, 40 in from the left, its top 250 below the top edge.
    static constexpr float kImageLeft = 40.0f;
    static constexpr float kImageTop = 250.0f;
    static constexpr float kImageSize = 160.0f;

    static void Build(Engine& engine);
};

}  // namespace engine
