#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Outline;
}

namespace game {

// Gives a character's outline and target ring the usual colours or the
// colour-blind-safe ones, as the player chose, and changes them the moment the
// choice changes (OnUpdateSetting).
class OutlinePalette : public QoBehaviour {
public:
    engine::Ref<engine::Outline> outline;
    engine::Color outlineColor;
    engine::Color targetRingColor;
    engine::Color safeOutlineColor;
    engine::Color safeTargetRingColor;

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
