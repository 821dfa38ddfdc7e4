#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/ScreenRect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input;

// A screen area that turns finger drags into two virtual axes of Input
// ("HorizontalAim" and "VerticalAim" by default): each frame they carry the
// drag in pixels since the previous frame while a finger that pressed on the
// pad moves, and 0 otherwise. With inertia on, the axes keep the last drag
// after the finger lifts and decay exponentially instead of dropping to 0.
//
// A press that starts inside captures the pointer; the release is heard
// wherever the finger lifts. A press that starts outside is never captured,
// even if it drags in. Where pads overlap, the one enabled last is on top.
// Disabling the pad drops the capture silently (no OnPointerUp) and zeroes
// the axes; a disabled control is not told about the finger any more.
class TouchPad : public Component {
public:
    static constexpr const char* kHorizontalAim = "HorizontalAim";
    static constexpr const char* kVerticalAim = "VerticalAim";

    // The area in screen pixels, origin bottom-left.
    const ScreenRect& rect() const { return rect_; }
    void set_rect(const ScreenRect& rect) { rect_ = rect; }
    // Whether a press at `screenPoint` lands on the pad; the UI layer may
    // answer from its own layout instead of the rect.
    virtual bool Contains(Vector2 screenPoint) const { return rect_.Contains(screenPoint); }

    bool inertia() const { return inertia_; }
    void set_inertia(bool on) { inertia_ = on; }
    // How fast a coasting drag dies out, per second of real time: the axes
    // shrink by exp(-damping x dt) each frame. Negative values count as 0.
    float damping() const { return damping_; }
    void set_damping(float perSecond) { damping_ = perSecond < 0.0f ? 0.0f : perSecond; }

    const std::string& horizontalAxis() const { return horizontalAxis_; }
    const std::string& verticalAxis() const { return verticalAxis_; }
    // Renaming zeroes the axes the pad wrote under the old names.
    void SetAxisNames(std::string horizontal, std::string vertical);

    // A finger that pressed on the pad is still down.
    bool captured() const { return captured_; }
    // What the pad wrote to its axes this frame.
    Vector2 value() const { return value_; }

    // The press that starts a drag; subclasses extend it and call this first.
    virtual void OnPointerDown(const PointerEvent& event);
    // The end of a drag. With no event it is a forced release: the capture is
    // dropped and the axes stop at once; the finger's real lift is then ignored.
    virtual void OnPointerUp(const PointerEvent* event);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Input;

    // Smaller coasting values are rounded to rest.
    static constexpr float kRestThreshold = 0.01f;

    // Adds a captured pointer's movement to this frame's drag.
    void Track(const PointerEvent& event);
    // After all events of a frame: settles this frame's axis values and writes them.
    void EndFrame(Input& input, float dt);
    void Publish(Input& input, Vector2 value);
    void Stop();

    ScreenRect rect_;
    bool inertia_ = false;
    float damping_ = 8.0f;
    std::string horizontalAxis_ = kHorizontalAim;
    std::string verticalAxis_ = kVerticalAim;

    bool captured_ = false;
    bool pressedThisFrame_ = false;
    Vector2 frameDrag_;
    Vector2 value_;
    Vector2 written_;  // what sits in the axes from this pad, so idle pads leave others' values alone
};

}  // namespace engine
