/*
 * Turns the player's control choices into one JSON text in the preference store and back. Save
 * goes through ToJson and Load through FromJson, so the two must agree on member names for a
 * choice to survive a restart. Reading is lenient by member: one that is missing or of the wrong
 * type keeps its default, while a text that is no JSON object is refused as a whole.
 */
#include "game/data/ControlSettings.h"

#include <algorithm>

#include "engine/assets/JsonParseError.h"
#include "engine/assets/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace game {

float ControlSettings::NextSensitivity(std::span<const float> steps) const {
    if (steps.empty()) return 1.0f;
    // The margin keeps a sensitivity from matching its own step after rounding: at 0.75 the step
    // 0.75 is not above 0.7501, so 1.0 is next.
    for (float step : steps)
        if (step > lookSensitivity + 1e-4f) return step;
    return steps.front();
}

std::string ControlSettings::ToJson(const ControlSettings& settings) {
    engine::JsonValue root = engine::JsonValue::MakeObject();
    root.Set("lookSensitivity", static_cast<double>(settings.lookSensitivity));
    root.Set("invertLook", settings.invertLook);
    root.Set("colourSafe", settings.colourSafe);
    return root.Dump();
}

bool ControlSettings::FromJson(std::string_view text, ControlSettings& out, std::string& problem) {
    engine::JsonValue root;
    try {
        root = engine::JsonValue::Parse(text);
    } catch (const engine::JsonParseError& e) {
        problem = e.what();
        return false;
    }
    if (!root.isObject()) {
        problem = "expected a JSON object, got " + root.Summary();
        return false;
    }
    // Starts from the defaults, so a member the text lacks does not keep whatever `out` held
    // before.
    ControlSettings read;
    if (const engine::JsonValue* v = root.Find("lookSensitivity"); v && v->isNumber())
        read.lookSensitivity = std::clamp(static_cast<float>(v->AsDouble()), kSlowest, kFastest);
    if (const engine::JsonValue* v = root.Find("invertLook"); v && v->isBool()) read.invertLook = v->AsBool();
    if (const engine::JsonValue* v = root.Find("colourSafe"); v && v->isBool()) read.colourSafe = v->AsBool();
    out = read;
    return true;
}

ControlSettings ControlSettings::Load(const engine::PlayerPrefs& prefs) {
    ControlSettings settings;
    if (!prefs.HasKey(prefsKey)) return settings;
    std::string problem;
    // FromJson writes `settings` only on success, so after a failure they are still the defaults.
    if (!FromJson(prefs.GetString(prefsKey), settings, problem))
        engine::Log::Error("ControlSettings: the stored choices cannot be read (" + problem +
                           "); the defaults are used until a choice is changed");
    return settings;
}

bool ControlSettings::Save(engine::PlayerPrefs& prefs, const ControlSettings& settings) {
    prefs.SetString(prefsKey, ToJson(settings));
    return prefs.Save();
}

}  // namespace game
