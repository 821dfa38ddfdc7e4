/*
 * Buffers pointer, key and text events and applies them together in a hook of the frame's Input
 * phase. BeginFrame clears the one-frame flags, applies queued and then scripted events, and
 * finally lets the active touch pads end their frame. One pointer is tracked at a time: the first
 * mouse or finger to press owns it until its own release. Pads are held as checked references, so
 * a destroyed pad is skipped and later dropped from the list.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/input/TouchPad.h"

namespace engine {

Input::Input(Engine& engine) : engine_(engine) {
    // The engine owns this subsystem and drops its hooks with it, so `this` stays valid.
    engine_.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

Input::~Input() = default;

// Only stores the event; polled state changes at the next BeginFrame. Mouse events use finger 0.
void Input::Queue(InputEvent::Kind kind, PointerSource source, long long finger, Vector2 position) {
    InputEvent e;
    e.kind = kind;
    e.source = source;
    e.fingerId = finger;
    e.position = position;
    queued_.push_back(std::move(e));
}

void Input::QueuePointerDown(Vector2 p) { Queue(InputEvent::Kind::PointerDown, PointerSource::Mouse, 0, p); }
void Input::QueuePointerMove(Vector2 p) { Queue(InputEvent::Kind::PointerMove, PointerSource::Mouse, 0, p); }
void Input::QueuePointerUp(Vector2 p) { Queue(InputEvent::Kind::PointerUp, PointerSource::Mouse, 0, p); }
void Input::QueueTouchDown(long long f, Vector2 p) { Queue(InputEvent::Kind::PointerDown, PointerSource::Touch, f, p); }
void Input::QueueTouchMove(long long f, Vector2 p) { Queue(InputEvent::Kind::PointerMove, PointerSource::Touch, f, p); }
void Input::QueueTouchUp(long long f, Vector2 p) { Queue(InputEvent::Kind::PointerUp, PointerSource::Touch, f, p); }

void Input::QueueKeyDown(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    queued_.push_back(std::move(e));
}

void Input::QueueKeyUp(KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    queued_.push_back(std::move(e));
}

void Input::QueueText(std::string utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = std::move(utf8);
    queued_.push_back(std::move(e));
}

bool Input::Flag(const KeyFlags& flags, KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    // KeyCode::None and codes beyond the array read as not pressed.
    return key != KeyCode::None && i < flags.size() && flags[i];
}

bool Input::anyKey() const {
    return std::any_of(keyHeld_.begin(), keyHeld_.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() const {
    return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; });
}

float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::SetAxis(std::string_view name, float value) {
    // Looks up by view first, so a string is built only when the axis is new.
    auto it = axes_.find(name);
    if (it != axes_.end())
        it->second = value;
    else
        axes_.emplace(std::string(name), value);
}

void Input::BeginFrame() {
    // Down and up flags, delta and text cover a single frame, while held keys and the held pointer
    // carry over.
    pointerDown_ = false;
    pointerUp_ = false;
    delta_ = Vector2::zero();
    keyDown_.fill(false);
    keyUp_.fill(false);
    text_.clear();

    // Taken out first: whatever a handler queues now belongs to the next frame.
    std::vector<InputEvent> events = std::move(queued_);
    // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly.
    queued_.clear();
    for (InputEvent& e : script_.TakeFrame()) events.push_back(std::move(e));
    for (const InputEvent& e : events) Apply(e);

    // Unscaled time keeps the pads running when timeScale is 0.
    const float dt = engine_.time().unscaledDeltaTime();
    for (const Ref<TouchPad>& pad : LivePads())
        if (TouchPad* p = pad.get(); p && p->isActiveAndEnabled()) p->EndFrame(*this, dt);
}

void Input::Apply(const InputEvent& e) {
    const auto key = static_cast<std::size_t>(e.key);
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp:
            ApplyPointer(e);
            break;
        case InputEvent::Kind::KeyDown:
            // A repeated key down while the key is held is ignored, so keyDown_ marks only the
            // first press.
            if (e.key == KeyCode::None || key >= kKeyCodeCount || keyHeld_[key]) break;
            keyHeld_[key] = true;
            keyDown_[key] = true;
            break;
        case InputEvent::Kind::KeyUp:
            // A press and release in the same frame leave both keyDown_ and keyUp_ set with
            // keyHeld_ false, so a quick tap is still seen.
            if (e.key == KeyCode::None || key >= kKeyCodeCount || !keyHeld_[key]) break;
            keyHeld_[key] = false;
            keyUp_[key] = true;
            break;
        case InputEvent::Kind::Text:
            text_ += e.text;
            break;
    }
}

bool Input::OwnsPointer(const InputEvent& e) const {
    // The mouse is a single pointer, so the finger id matters only for touches.
    return e.source == owner_ && (e.source == PointerSource::Mouse || e.fingerId == ownerFinger_);
}

void Input::ApplyPointer(const InputEvent& e) {
    PointerEvent ev;
    ev.position = e.position;
    ev.source = e.source;
    ev.fingerId = e.fingerId;

    if (e.kind == InputEvent::Kind::PointerDown) {
        if (pointerHeld_) return;  // someone else holds the pointer
        pointerHeld_ = true;
        pointerDown_ = true;
        owner_ = e.source;
        ownerFinger_ = e.fingerId;
        // A press moves position_ without adding to delta_, so touching down far from the last
        // point does not count as movement.
        position_ = pressPosition_ = e.position;
        ev.pressPosition = e.position;
        for (const Ref<TouchPad>& pad : LivePads()) {
            // Fetched again for each pad because an earlier handler in this loop's frame may have
            // destroyed it.
            TouchPad* p = pad.get();
            if (p && p->isActiveAndEnabled() && p->Contains(e.position)) {
                p->OnPointerDown(ev);
                break;  // only the top pad under the press gets it
            }
        }
        return;
    }

    if (!pointerHeld_) {
        // The mouse hovers; fingers never do, so a stray finger move is dropped.
        if (e.kind == InputEvent::Kind::PointerMove && e.source == PointerSource::Mouse) {
            // Deltas add up over the frame: moves from 10 to 14 and then to 11 give 4 - 3 = 1.
            delta_ += e.position - position_;
            position_ = e.position;
        }
        return;
    }
    if (!OwnsPointer(e)) return;

    ev.delta = e.position - position_;
    ev.pressPosition = pressPosition_;
    delta_ += ev.delta;
    position_ = e.position;
    const bool up = e.kind == InputEvent::Kind::PointerUp;
    // The pointer is released before the pads are told, so a handler that polls the input already
    // sees it as up.
    if (up) {
        pointerHeld_ = false;
        pointerUp_ = true;
    }
    for (const Ref<TouchPad>& pad : LivePads()) {
        TouchPad* p = pad.get();
        // Capture decides here, not position, so a drag that leaves the pad's area still reaches
        // it.
        if (!p || !p->isActiveAndEnabled() || !p->captured()) continue;
        // Tracks the final position first, so the release handler works with up-to-date movement.
        p->Track(ev);
        // A capturing pad hears the release wherever the finger lifts.
        if (up) p->OnPointerUp(&ev);
    }
}

void Input::Register(TouchPad& pad) {
    // Registering a pad again keeps its place in the order, which also decides who gets a press.
    if (std::find(pads_.begin(), pads_.end(), &pad) == pads_.end()) pads_.emplace_back(pad);
}

void Input::Unregister(const TouchPad& pad) {
    // Compares the stored address because get() gives null once the pad's lifetime token has
    // expired. Other dead entries go at the same time.
    std::erase_if(pads_, [&pad](const Ref<TouchPad>& r) { return r.address() == &pad || !r; });
}

std::vector<Ref<TouchPad>> Input::LivePads() {
    std::erase_if(pads_, [](const Ref<TouchPad>& r) { return !r; });
    // Newest first, so the pad registered last counts as the top one. Returning a copy lets
    // handlers register or unregister pads while the caller iterates.
    return {pads_.rbegin(), pads_.rend()};
}

}  // namespace engine
