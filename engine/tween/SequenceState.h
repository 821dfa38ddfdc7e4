#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine {

// A timeline of tweens and callbacks. Its own time runs linear unless eased;
// each part keeps its own ease, delay and loops. Parts are placed while the
// sequence is being built (before it starts) and are owned by it.
class SequenceState final : public TweenState {
public:
    SequenceState() : TweenState(0.0f, true) {}

    // Parts can be added until the sequence starts or is nested itself.
    bool CanBuild() const { return !started() && !nested() && !killed(); }
    // A tween fits when it is top-level, untouched and not this sequence.
    bool Accepts(const TweenState& part) const;

    void Append(std::shared_ptr<TweenState> part);
    void Prepend(std::shared_ptr<TweenState> part);
    void Join(std::shared_ptr<TweenState> part);
    void Insert(float at, std::shared_ptr<TweenState> part);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float at, std::function<void()> callback);

    float length() const { return duration_; }

protected:
    void Startup() override {}
    void Render(int loopIndex, float position, bool newLoop, bool fire) override;
    void OnKilled() override;

private:
    struct Part {
        float start = 0.0f;
        float length = 0.0f;
        std::shared_ptr<TweenState> tween;  // or
        std::function<void()> callback;
    };

    // Keeps parts ordered by start time, equal starts in the order added.
    void Place(Part part);
    void ShiftAll(float seconds);
    // Moves the sequence's own playhead, driving every part it passes.
    void MoveHead(float to, bool fire);

    std::vector<Part> parts_;
    float head_ = 0.0f;
    float lastAppendAt_ = 0.0f;
    // Callbacks sitting exactly at the start fire on the next forward pass.
    bool includeStart_ = true;
};

}  // namespace engine
