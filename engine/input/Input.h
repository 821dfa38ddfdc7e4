#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vector2.h"

namespace engine {

class Engine;
class TouchPad;

// Pointer, keyboard and virtual axes of one engine: `engine.Subsystem<Input>()`.
//
// The platform layer queues raw events at any time on the main thread; they
// take effect together at the start of the next frame, before any Update, so
// every behaviour of a frame sees the same state. Positions are screen pixels
// with the origin at the bottom-left corner and y growing upwards, as on the
// phone; a window layer whose y grows downwards passes (x, height - y).
//
// The primary pointer is the mouse's left button or the first finger down;
// while one of them holds the pointer the other source is ignored, and so are
// further fingers until the first one lifts.
class Input final : public EngineSubsystem {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- queued by the platform layer, applied next frame --------------------
    // The mouse's left button (other buttons are not the pointer; drop them).
    // Moves without the button held still update the position.
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueTouchDown(long long fingerId, Vector2 position);
    void QueueTouchMove(long long fingerId, Vector2 position);
    void QueueTouchUp(long long fingerId, Vector2 position);
    // Auto-repeated downs of a key already held are ignored.
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    void QueueText(std::string utf8);

    // Scripted input, played one booked frame per step after the queued events.
    InputScript& script() { return script_; }

    // --- primary pointer, as of this frame -------------------------------------
    // A press and a release inside one frame report both, with GetPointer false.
    bool GetPointerDown() const { return pointerDown_; }
    bool GetPointer() const { return pointerHeld_; }
    bool GetPointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return position_; }
    // Movement since the previous frame; a press places the pointer without moving it.
    Vector2 pointerDelta() const { return delta_; }
    // Where the latest press began.
    Vector2 pressPosition() const { return pressPosition_; }
    PointerSource pointerSource() const { return owner_; }

    // --- keyboard ---------------------------------------------------------------
    bool GetKey(KeyCode key) const { return Flag(keyHeld_, key); }
    bool GetKeyDown(KeyCode key) const { return Flag(keyDown_, key); }
    bool GetKeyUp(KeyCode key) const { return Flag(keyUp_, key); }
    bool anyKey() const;
    bool anyKeyDown() const;
    // UTF-8 text typed this frame.
    const std::string& inputString() const { return text_; }

    // --- virtual axes -----------------------------------------------------------
    // An axis nobody has set reads 0. Values stay until set again.
    float GetAxis(std::string_view name) const;
    void SetAxis(std::string_view name, float value);

    // Applies the queued and scripted events; the engine calls this at the start of each frame.
    void BeginFrame();

private:
    friend class TouchPad;
    using KeyFlags = std::array<bool, kKeyCodeCount>;

    static bool Flag(const KeyFlags& flags, KeyCode key);
    void Queue(InputEvent::Kind kind, PointerSource source, long long finger, Vector2 position);
    void Apply(const InputEvent& e);
    void ApplyPointer(const InputEvent& e);
    bool OwnsPointer(const InputEvent& e) const;
    void Register(TouchPad& pad);
    void Unregister(const TouchPad& pad);
    // The pads alive right now, top first (the latest enabled is on top).
    std::vector<Ref<TouchPad>> LivePads();

    Engine& engine_;
    std::vector<InputEvent> queued_;
    InputScript script_;

    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    PointerSource owner_ = PointerSource::Mouse;
    long long ownerFinger_ = 0;
    Vector2 position_;
    Vector2 delta_;
    Vector2 pressPosition_;

    KeyFlags keyHeld_{};
    KeyFlags keyDown_{};
    KeyFlags keyUp_{};
    std::string text_;

    std::map<std::string, float, std::less<>> axes_;
    std::vector<Ref<TouchPad>> pads_;
};

}  // namespace engine
