/*
 * Gathers the movement of a captured pointer during a frame and turns it into two axis values at
 * the frame's end. Track sums the deltas, EndFrame picks between drag, rest, coasting and zero,
 * and Publish writes the result to Input. Enabling registers the pad with Input; disabling stops
 * and unregisters it.
 */
#include "engine/input/TouchPad.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

void TouchPad::SetAxisNames(std::string horizontal, std::string vertical) {
    // Zeroing must come before the names change, since Publish writes under the current ones; the
    // second Publish carries the value over to the new names.
    if (Input* input = engine().FindSubsystem<Input>()) Publish(*input, Vector2::zero());
    horizontalAxis_ = std::move(horizontal);
    verticalAxis_ = std::move(vertical);
    if (Input* input = engine().FindSubsystem<Input>()) Publish(*input, value_);
}

void TouchPad::OnPointerDown(const PointerEvent& /*event*/) {
    captured_ = true;
    pressedThisFrame_ = true;
}

void TouchPad::OnPointerUp(const PointerEvent* event) {
    captured_ = false;
    // A real lift keeps frameDrag_, so movement from the same frame still reaches the axes.
    if (!event) Stop();
}

void TouchPad::OnEnable() { engine().Subsystem<Input>().Register(*this); }

void TouchPad::OnDisable() {
    captured_ = false;
    Stop();
    if (Input* input = engine().FindSubsystem<Input>()) input->Unregister(*this);
}

void TouchPad::Track(const PointerEvent& event) {
    if (captured_) frameDrag_ += event.delta;
}

void TouchPad::Stop() {
    pressedThisFrame_ = false;
    frameDrag_ = Vector2::zero();
    value_ = Vector2::zero();
    if (Input* input = engine().FindSubsystem<Input>()) Publish(*input, value_);
}

void TouchPad::EndFrame(Input& input, float dt) {
    if (frameDrag_ != Vector2::zero()) {
        value_ = frameDrag_;
    } else if (captured_ || pressedThisFrame_) {
        // A finger resting on the pad, or a fresh touch, holds the view still.
        value_ = Vector2::zero();
    } else if (inertia_) {
        // With damping 8 and dt 1/60 the factor is about 0.875, so 10 px becomes 8.75 on the next
        // frame.
        value_ *= std::exp(-damping_ * dt);
        if (std::abs(value_.x) < kRestThreshold) value_.x = 0.0f;
        if (std::abs(value_.y) < kRestThreshold) value_.y = 0.0f;
    } else {
        value_ = Vector2::zero();
    }
    frameDrag_ = Vector2::zero();
    pressedThisFrame_ = false;
    Publish(input, value_);
}

void TouchPad::Publish(Input& input, Vector2 value) {
    // A 0 that follows a nonzero write must still go through to clear the axis; after that a
    // resting pad writes nothing.
    if (value.x != 0.0f || written_.x != 0.0f) input.SetAxis(horizontalAxis_, value.x);
    if (value.y != 0.0f || written_.y != 0.0f) input.SetAxis(verticalAxis_, value.y);
    written_ = value;
}

}  // namespace engine
