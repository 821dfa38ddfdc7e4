#pragma once

namespace engine {

// Frame clock. Scaled values follow timeScale; unscaled ones follow real frame time.
class Time {
public:
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    // Negative scales are refused (kept at 0).
    void set_timeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    long long frameCount() const { return frameCount_; }
    float realtimeSinceStartup() const { return static_cast<float>(realtime_); }
    double realtimeSinceStartupAsDouble() const { return realtime_; }
    // A long hitch counts as at most this much game time in one frame.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void set_maximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0.0f ? seconds : 0.3333333f; }
    // While frozen the game's clocks (scaled and unscaled) stand still from the next frame
    // on; real time and the frame count go on. A phone stops its game like this while a
    // full-screen advertisement covers it.
    bool frozen() const { return frozen_; }
    void set_frozen(bool frozen) { frozen_ = frozen; }

    // Called by the engine at the start of each frame.
    void BeginFrame(float realDelta, double realtimeNow);

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double realtime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 0.3333333f;
    long long frameCount_ = 0;
    bool frozen_ = false;
};

}  // namespace engine
