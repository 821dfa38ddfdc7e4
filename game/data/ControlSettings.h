#pragma once

#include <span>
#include <string>
#include <string_view>

namespace engine {
class PlayerPrefs;
}

namespace game {

// The player's desktop control and display choices: look sensitivity, inverted
// vertical look and the colour-blind-safe outline colours. Kept under a key of
// their own in the preference store, beside the save record and apart from it.
class ControlSettings {
public:
    static constexpr std::string_view prefsKey = "ControlSettings";
    // Any look speed stored or authored lies in here (the steps are content).
    static constexpr float kSlowest = 0.1f;
    static constexpr float kFastest = 10.0f;

    // Multiplies the hunter's turning speed.
    float lookSensitivity = 1.0f;
    // Dragging up looks down.
    bool invertLook = false;
    // Outlines and target rings in colours told apart without red and green.
    bool colourSafe = false;

    // The next of `steps` (slowest first) above the current sensitivity, back to the
    // slowest after the fastest; 1 without steps.
    float NextSensitivity(std::span<const float> steps) const;

    // The stored choices; the defaults when none are stored. A stored text that
    // cannot be read is logged, kept in the store as it is, and read as defaults;
    // a value out of range is clamped.
    static ControlSettings Load(const engine::PlayerPrefs& prefs);
    // Writes and flushes at once; false (logged by the store) when the write failed.
    static bool Save(engine::PlayerPrefs& prefs, const ControlSettings& settings);

    static std::string ToJson(const ControlSettings& settings);
    // False, with `problem` set, for a text that is not such an object.
    static bool FromJson(std::string_view text, ControlSettings& out, std::string& problem);

    friend bool operator==(const ControlSettings&, const ControlSettings&) = default;
};

}  // namespace game
