/*
 * Tests the DO... helpers that tween transforms and interface components, running each in a real
 * Engine until its value can be checked. Small fake components provide just the accessors the
 * helpers need, and compile-time checks show which helper constraints each one meets. Many tests
 * change the object while a tween runs, to show that a helper writes only its own part of the
 * value and reads its start when it begins. The object being tweened also acts as the handle by
 * which its tweens are found, killed, completed or ended when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::RotateMode;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Stand-ins for the interface components: only the members the shortcuts use.
class FakeCanvasGroup : public engine::Component {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1.0f;
};

class FakeImage : public engine::Component {
public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    // The clamp hides overshoot at the end of a tween but not a wrong speed on the way, so the
    // fill test also looks at the half-way value.
    void set_fillAmount(float f) { fill_ = std::clamp(f, 0.0f, 1.0f); }

private:
    Color color_{1, 1, 1, 1};
    float fill_ = 0.0f;
};

class FakeRect : public engine::Component {
public:
    Vector2 anchoredPosition() const { return pos_; }
    void set_anchoredPosition(Vector2 p) { pos_ = p; }

private:
    Vector2 pos_{};
};

class FakeSlider : public engine::Component {
public:
    float value() const { return value_; }
    void set_value(float v) { value_ = v; }

private:
    float value_ = 0.0f;
};

// Has the members but is not a scene object: no tween can hold it.
struct Loose {
    float alpha() const { return 0.0f; }
    void set_alpha(float) {}
    // A declaration is enough here, since the constraint check looks only at types and does not
    // call it.
    Engine& engine();
};

static_assert(engine::HasAlpha<FakeCanvasGroup>);
// An image has a colour but no alpha accessor of its own, so fading it has to go through the
// colour.
static_assert(!engine::HasAlpha<FakeImage> && engine::HasColor<FakeImage> && engine::HasFillAmount<FakeImage>);
static_assert(engine::HasAnchoredPosition<FakeRect> && engine::HasValue<FakeSlider>);
// Having matching members is not sufficient; a type that is not a Component is turned away at
// compile time.
static_assert(!engine::HasAlpha<Loose>);

class TweenShortcut : public ::testing::Test {
protected:
    void Run(float seconds, float step = 0.125f) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i) engine.Step(step);
    }

    // The order of these members matters: the object is created by the engine, and the transform
    // is taken from the object.
    Engine engine;
    GameObject& go = engine.CreateGameObject("mover");
    Transform& t = go.transform();
};

using TweenUi = TweenShortcut;

TEST_F(TweenShortcut, MovesInWorldOrLocalSpace) {
    GameObject& parent = engine.CreateGameObject("parent");
    parent.transform().set_position({10, 0, 0});
    // Passing false keeps the local position, so the child sits at its parent, at world x = 10.
    t.SetParent(&parent.transform(), false);
    // World x = 12 under a parent at 10 is local x = 2. The local move below then starts from (2,
    // 0, 0) and is at (1, 2, 0) half way.
    engine::DOMove(t, {12, 0, 0}, 0.5f);
    Run(0.5f);
    EXPECT_EQ(t.localPosition(), (Vector3{2, 0, 0}));
    engine::DOLocalMove(t, {0, 4, 0}, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(t.localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(TweenShortcut, OneAxisMoveWritesOnlyThatAxis) {
    t.set_localPosition({1, 2, 3});
    engine::DOLocalMoveY(t, 10.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.25f);
    // y is written back unchanged, so only x and z are disturbed. The tween takes y from 2 to 10
    // and stands at 6 after half a second.
    t.set_localPosition({7, t.localPosition().y, -7});  // someone else moves x and z meanwhile
    Run(0.25f);
    EXPECT_EQ(t.localPosition(), (Vector3{7, 6, -7}));
    Run(0.5f);
    EXPECT_EQ(t.localPosition(), (Vector3{7, 10, -7}));
}

TEST_F(TweenShortcut, RelativeAxisMoveStartsAfterTheDelay) {
    t.set_localPosition({0, 0, 0});
    engine::DOLocalMoveY(t, 50.0f, 0.5f).SetRelative().SetDelay(0.25f);
    Run(0.125f);
    // The change falls inside the delay, before the start is read, so the move ends at 20 + 50 =
    // 70; a start read at creation would give 50.
    t.set_localPosition({0, 20, 0});
    Run(0.75f);
    EXPECT_EQ(t.localPosition(), (Vector3{0, 70, 0}));
}

TEST_F(TweenShortcut, Scales) {
    engine::DOScale(t, 3.0f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    // Two tweens share one scale for the same time. If either wrote the whole vector, it could
    // undo the other's axis.
    engine::DOScaleX(t, 1.0f, 0.5f);
    engine::DOScaleY(t, 0.5f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(t.localScale(), (Vector3{1, 0.5f, 3}));
    engine::DOScale(t, Vector3{2, 2, 2}, 0.5f).SetRelative();
    Run(0.5f);
    EXPECT_EQ(t.localScale(), (Vector3{3, 2.5f, 5}));
}

TEST_F(TweenShortcut, PunchScaleSwingsAndComesBackToRest) {
    t.set_localScale({1, 1, 1});
    engine::DOPunchScale(t, {0.5f, 0.5f, 0}, 1.0f, 4, 0.5f);
    float widest = 1.0f, narrowest = 1.0f;
    // 40 steps of 0.025 s cover the 1 s punch. z has no punch and has to stay exactly 1
    // throughout.
    for (int i = 0; i < 40; ++i) {
        engine.Step(0.025f);
        widest = std::max(widest, t.localScale().x);
        narrowest = std::min(narrowest, t.localScale().x);
        EXPECT_EQ(t.localScale().z, 1.0f);
    }
    EXPECT_GT(widest, 1.3f);
    EXPECT_LT(narrowest, 1.0f);
    // With a strength of 0.5 and an elasticity of 0.5, the scale has to stay above 1 - 0.25 =
    // 0.75.
    EXPECT_GT(narrowest, 1.0f - 0.5f * 0.5f);  // the back swing is cut by the elasticity
    EXPECT_EQ(t.localScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenShortcut, Rotations) {
    struct Case {
        const char* name;
        Vector3 start;
        std::function<engine::Tween(Transform&)> make;
        Vector3 halfway;
        Vector3 end;
    };
    // From 350 to 10 degrees the short way is 20 degrees through 0, not 340 back through 180.
    // Beyond 360 the full -450 degrees are travelled, so half way is -225. The relative case adds
    // 180 to 90 and passes 180 on its way to 270.
    const std::vector<Case> cases = {
        {"fast goes the short way",
         {0, 350, 0},
         [](Transform& x) {
             return engine::DORotate(x, {0, 10, 0}, 1.0f);
         },
         {0, 0, 0},
         {0, 10, 0}},
        {"beyond 360 takes whole turns",
         {0, 0, 0},
         [](Transform& x) {
             return engine::DOLocalRotate(x, {0, 0, -450}, 1.0f, RotateMode::FastBeyond360);
         },
         {0, 0, -225},
         {0, 0, -450}},
        {"relative adds to the start",
         {0, 90, 0},
         [](Transform& x) {
             return engine::DOLocalRotate(x, {0, 180, 0}, 1.0f).SetRelative();
         },
         {0, 180, 0},
         {0, 270, 0}},
        {"quaternion along the arc",
         {0, 0, 0},
         [](Transform& x) { return engine::DORotateQuaternion(x, Quaternion::Euler(0, 90, 0), 1.0f); },
         {0, 45, 0},
         {0, 90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.set_eulerAngles(c.start);
        c.make(t).SetEase(Ease::Linear);
        Run(0.5f);
        // Rotations are compared instead of angles, because different Euler angles can describe
        // the same orientation.
        EXPECT_EQ(t.rotation(), Quaternion::Euler(c.halfway));
        Run(0.5f);
        EXPECT_EQ(t.rotation(), Quaternion::Euler(c.end));
    }
}

TEST_F(TweenShortcut, TheTransformIsTheTarget) {
    auto move = engine::DOLocalMoveX(t, 5.0f, 1.0f);
    EXPECT_TRUE(engine.tweens().IsTweening(t));
    Run(0.25f);
    EXPECT_EQ(engine::DOKill(t), 1);
    EXPECT_FALSE(move.IsActive());

    engine::DOLocalMoveX(t, 5.0f, 1.0f);
    // Completing moves the value to its end at once, without a step, and returns how many tweens
    // it affected.
    EXPECT_EQ(engine::DOComplete(t), 1);
    EXPECT_EQ(t.localPosition().x, 5.0f);

    bool called = false;
    auto scale = engine::DOScale(t, 2.0f, 1.0f).OnKill([&] { called = true; });
    Run(0.25f);
    // Destroying the object ends the tween quietly: it becomes inactive, but its kill callback
    // does not run.
    engine.Destroy(go);
    Run(0.5f);
    EXPECT_FALSE(scale.IsActive());
    EXPECT_FALSE(called);
}

TEST_F(TweenUi, FadesAlphaOrTheColoursAlpha) {
    auto& group = go.AddComponent<FakeCanvasGroup>();
    auto& image = go.AddComponent<FakeImage>();
    engine::DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine::DOFade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    image.set_color({1, 0, 0, image.color().a});  // tinted meanwhile: the fade keeps the tint
    Run(0.25f);
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 0.25f}));
    // The fade is still running and finishes in the same frame with alpha 0. The expected alpha of
    // 1 therefore requires the colour tween to write last.
    engine::DOColor(image, Color{0, 0, 1, 1}, 0.25f).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_EQ(image.color(), (Color{0, 0, 1, 1}));
}

TEST_F(TweenUi, FillAnchorAndValue) {
    auto& image = go.AddComponent<FakeImage>();
    auto& rect = go.AddComponent<FakeRect>();
    auto& slider = go.AddComponent<FakeSlider>();
    rect.set_anchoredPosition({5, 5});
    // The target itself is limited to 1, not just the stored value: a tween from 0 to 2 would
    // already show 1 half way, while 0.5 is expected.
    engine::DOFillAmount(image, 2.0f, 1.0f).SetEase(Ease::Linear);  // ends clamped to 1
    engine::DOAnchorPos(rect, {0, 100}, 1.0f).SetRelative();
    engine::DOValue(slider, 3.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 1.5f);
    Run(0.5f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{5, 105}));
    EXPECT_EQ(slider.value(), 3.0f);

    // Only x is tweened, so y keeps the 105 left by the relative move, 5 + 100.
    engine::DOAnchorPosX(rect, -5.0f, 0.5f);
    Run(0.5f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{-5, 105}));
}

TEST_F(TweenUi, ADestroyedComponentEndsItsTweens) {
    auto& group = go.AddComponent<FakeCanvasGroup>();
    auto fade = engine::DOFade(group, 0.0f, 1.0f);
    Run(0.25f);
    EXPECT_TRUE(engine.tweens().IsTweening(group));
    // Only the component is destroyed here; its game object stays, and the tween still has to end
    // because its target is gone.
    engine.Destroy(group);
    Run(0.5f);
    EXPECT_FALSE(fade.IsActive());
}

}  // namespace
