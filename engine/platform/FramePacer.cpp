/*
 * Turns timestamps supplied by the caller into frame deltas and waiting times. BeginFrame moves a
 * deadline on by one interval, and WaitTime measures what is left until it.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(int targetFrameRate) : fps_(kDefaultFrameRate) { set_targetFrameRate(targetFrameRate); }

void FramePacer::set_targetFrameRate(int fps) { fps_ = fps <= 0 ? kDefaultFrameRate : std::min(fps, 1000); }

float FramePacer::BeginFrame(double now) {
    const double interval = frameInterval();
    if (!started_) {
        started_ = true;
        lastStart_ = now - interval;
        deadline_ = now;
    }
    const double dt = std::max(0.0, now - lastStart_);
    lastStart_ = now;
    // More than a frame behind: start the schedule again from here.
    if (deadline_ < now - interval) deadline_ = now;
    // Adding to the old deadline rather than to `now` keeps small delays from piling up: at 50
    // fps, a frame begun 5 ms late leaves 15 ms, not 20, until the next.
    deadline_ += interval;
    return static_cast<float>(dt);
}

double FramePacer::WaitTime(double now) const { return started_ ? std::max(0.0, deadline_ - now) : 0.0; }

}  // namespace engine
