#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Slider;
using engine::UIBuilder;
using engine::Vector2;
using uitest::Screen;
using uitest::UiTest;

// The test slider's track runs from x = 240 to x = 840 on screen (600 wide, centred).
Vector2 Track(float t) { return {240.0f + 600.0f * t, 960.0f}; }

TEST_F(UiTest, UiSliderDragSetsTheValueInWholeNumbers) {
    engine::Canvas& canvas = MakeCanvas("c");
    Slider& slider = UIBuilder::CreateSlider(canvas.transform(), "s");
    slider.set_maxValue(10);
    slider.set_wholeNumbers(true);
    std::vector<float> changes;
    slider.onValueChanged.AddListener(&slider, [&changes](float v) { changes.push_back(v); });
    Step();

    input.QueuePointerDown(Track(0.37f));  // off the handle: the value jumps there
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    input.QueuePointerMove(Track(0.55f));  // 5.5 rounds to the even 6
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 6.0f);
    input.QueuePointerMove(Track(0.45f));  // 4.5 rounds to 4
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 4.0f);
    input.QueuePointerMove(Track(0.42f));  // still 4: no change reported
    Step();
    input.QueuePointerMove({2000, 960});  // past the end
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    input.QueuePointerUp({2000, 960});
    Step();
    EXPECT_EQ(changes, (std::vector<float>{4, 6, 4, 10}));

    // The fill and the handle follow.
    EXPECT_FLOAT_EQ(slider.fillRect()->anchorMax().x, 1.0f);
    slider.set_value(2.6f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    EXPECT_NEAR(slider.handleRect()->anchorMin().x, 0.3f, 1e-6f);
    ui.UpdateLayout();
    EXPECT_NEAR(slider.handleRect()->worldRect().center().x, Track(0.3f).x, 0.05f);
    EXPECT_NEAR(slider.fillRect()->worldRect().xMax(), Track(0.3f).x, 0.05f);

    slider.SetValueWithoutNotify(7);
    EXPECT_EQ(changes.size(), 5u);
    slider.set_value(-3);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(UiTest, UiSliderGrabbedHandleKeepsItsOffsetAndDirectionsReverse) {
    engine::Canvas& canvas = MakeCanvas("c");
    Slider& slider = UIBuilder::CreateSlider(canvas.transform(), "s");
    slider.set_value(0.5f);
    Step();
    // Grab the handle 10 px right of its centre and move 60 px: the value moves by 60 / 600.
    Drag({Track(0.5f) + Vector2{10, 0}, Track(0.6f) + Vector2{10, 0}});
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);

    slider.set_direction(Slider::Direction::RightToLeft);
    Click(Track(0.25f));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(slider.fillRect()->anchorMin().x, 0.25f, 1e-5f);  // fills from the right

    slider.set_interactable(false);
    Click(Track(0.9f));
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
}

}  // namespace
