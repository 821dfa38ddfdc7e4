#pragma once

#include "game/core/QoBehaviour.h"
#include "game/core/RotateAxis.h"

namespace game {

// Turns its object about one local axis at a constant speed (degrees per
// second of game time); the other two local angles keep their values.
class AutoRotate : public QoBehaviour {
public:
    RotateAxis axis = RotateAxis::Z;
    float speed = 0.0f;

protected:
    void Update() override;

private:
    float _newValue = 0.0f;
};

}  // namespace game
