#pragma once

namespace engine {

// Keeps frames on a fixed schedule at a target rate, from timestamps in seconds.
// A frame that runs late moves the schedule on instead of bursting to catch up.
class FramePacer {
public:
    static constexpr int kDefaultFrameRate = 60;

    explicit FramePacer(int targetFrameRate = kDefaultFrameRate);

    // 0 or less means the default rate; the rate is held to 1..1000.
    void set_targetFrameRate(int fps);
    int targetFrameRate() const { return fps_; }
    double frameInterval() const { return 1.0 / fps_; }

    // Starts a frame at `now`; returns the real time since the previous frame
    // started (one interval for the first frame).
    float BeginFrame(double now);
    // Seconds to wait after the frame's work before the next one is due.
    double WaitTime(double now) const;
    // Forget the schedule (after a pause), so the next frame does not count the gap.
    void Reset() { started_ = false; }

private:
    int fps_;
    bool started_ = false;
    double lastStart_ = 0.0;
    double deadline_ = 0.0;
};

}  // namespace engine
