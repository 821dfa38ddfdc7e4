#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Transform;
}

namespace game {

// A burst of paper confetti drawn on the canvas: pieces shoot up and out from
// the object's centre, then tumble down and fade. Follows real time.
class ConfettiFx : public QoBehaviour {
public:
    int count = 48;
    // Seconds from burst to the last piece gone.
    float duration = 1.8f;
    // How far the pieces spread, in canvas units.
    float spread = 520.0f;
    std::vector<engine::Color> colors;

    void Play();
    void Stop();
    // Pieces still in the air.
    bool isPlaying() const { return _alive > 0; }
    int timesPlayed() const { return _played; }

    // A confetti spot under `parent` with the game's festive colours.
    static ConfettiFx& Create(engine::Transform& parent, const std::string& name, int count = 48);

protected:
    void OnDisable() override;

private:
    void Launch(int index);

    int _alive = 0;
    int _played = 0;
};

}  // namespace game
