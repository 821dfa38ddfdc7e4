/*
 * Checks and stores a clip's samples and derives its frame count, which can also be set without
 * any samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate), frames_(0) {
    // Comes before the frame check, which would otherwise divide by zero channels.
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip '" + name_ + "': channels must be 1 or 2");
    if (sampleRate_ <= 0) throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip '" + name_ + "': samples do not make whole frames");
    // 88200 stereo samples make 44100 frames.
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

AudioClip AudioClip::LengthOnly(std::string name, std::size_t frames, int channels, int sampleRate) {
    // An empty sample list passes the whole-frame check and gives 0 frames, so the wanted count is
    // set afterwards.
    AudioClip clip(std::move(name), {}, channels, sampleRate);
    clip.frames_ = frames;
    return clip;
}

// Gives 0 for a length-only clip.
float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine
