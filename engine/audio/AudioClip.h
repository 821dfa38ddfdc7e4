#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as float PCM in [-1, 1], one or two interleaved channels.
// Clips are immutable once made and are shared between sources as shared_ptr<const AudioClip>.
class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    // Throws std::invalid_argument for a channel count other than 1 or 2, a rate that is not
    // positive, or a sample count that is not a whole number of frames.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = kDefaultSampleRate);
    // A clip with a length and no samples, for runs that play to no device: it lasts and is
    // recorded like the real one, without the cost of making it. Same checks as above.
    static AudioClip LengthOnly(std::string name, std::size_t frames, int channels = 1,
                                int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // Seconds: frames / sampleRate, exactly.
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    // Interleaved samples (left, right, left, ... for stereo); empty for a length-only clip.
    std::span<const float> samples() const { return samples_; }
    bool hasSamples() const { return !samples_.empty(); }
    // Sample of one channel at one frame (clips with samples only).
    float Sample(std::size_t frame, int channel = 0) const {
        return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
    }
    // Largest absolute sample value.
    float Peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
};

}  // namespace engine
