/*
 * Starts tween shortcuts for an image, a canvas group, a text, its rect and a slider on one
 * canvas, all linear and one second long, then reads the animated properties near the half-way
 * point and again after the end. Steps are counted in frames, so the half-way values get wide
 * tolerances and the final ones tight ones. It ends with a fade whose target is destroyed while it
 * runs.
 */
#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::UIBuilder;
using engine::Vector2;
using uitest::UiTest;

// Each shortcut half way through a linear one-second tween, and at its end.
TEST_F(UiTest, UiTweensDriveImagesGroupsTextsRectsAndSliders) {
    engine::Canvas& canvas = MakeCanvas("c");
    engine::Image& image = MakeImage(canvas.transform(), "img", {0, 0}, {100, 100});
    image.set_type(engine::Image::Type::Filled);
    image.set_fillAmount(0.0f);
    engine::CanvasGroup& group = image.gameObject().AddComponent<engine::CanvasGroup>();
    engine::Text& text = UIBuilder::CreateText(canvas.transform(), "t", "x");
    text.set_color(Color(1, 1, 1, 1));
    engine::Slider& slider = UIBuilder::CreateSlider(canvas.transform(), "s");
    slider.set_maxValue(10);
    // Starts at -1, far from the 5 expected half way, so the later comparison with the slider's
    // value passes only if the listener has run.
    float reported = -1;
    slider.onValueChanged.AddListener(&slider, [&reported](float v) { reported = v; });
    engine::RectTransform& rect = *text.rectTransform();

    engine::DOFillAmount(image, 1.5f, 1).SetEase(Ease::Linear);  // the end is clamped to 1
    engine::DOFade(image, 0.0f, 1).SetEase(Ease::Linear);
    engine::DOFade(group, 0.0f, 1).SetEase(Ease::Linear);
    engine::DOFade(text, 0.2f, 1).SetEase(Ease::Linear);
    // This and the fade above both write the text's alpha. They share the end value 0.2, so the
    // result doesn't depend on which one writes last.
    engine::DOColor(text, Color(0, 0, 0, 0.2f), 1).SetEase(Ease::Linear);
    engine::DOAnchorPos(rect, Vector2(200, -100), 1).SetEase(Ease::Linear);
    engine::DOValue(slider, 10, 1).SetEase(Ease::Linear);
    Step(30);
    // The clamp has to apply to the tween's end value: running to 1.5 would give 0.75 here, not
    // 0.5.
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image.color().r, 1.0f);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.02f);
    EXPECT_NEAR(rect.anchoredPosition().x, 100, 2);
    EXPECT_NEAR(slider.value(), 5, 0.2f);
    EXPECT_NEAR(reported, slider.value(), 1e-6f);
    Step(35);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_NEAR(text.color().a, 0.2f, 1e-5f);
    EXPECT_NEAR(text.color().r, 0.0f, 1e-5f);
    EXPECT_NEAR(rect.anchoredPosition().y, -100, 1e-3f);
    EXPECT_NEAR(rect.worldRect().center().x, 540 + 200, 0.05f);
    EXPECT_FLOAT_EQ(slider.value(), 10);
    EXPECT_TRUE(Draw().overlay.size() >= 1u);

    // A tween on a destroyed element just stops.
    engine::DOFade(group, 1.0f, 1);
    // The group sits on the image's object, so this takes the fade's target away. Nothing is
    // asserted afterwards; the steps only have to run through.
    engine.Destroy(image.gameObject());
    Step(5);
}

}  // namespace
