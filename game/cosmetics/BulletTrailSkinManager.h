#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"
#include "game/data/BulletTrailSkin.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

// Shows one trail effect behind a bullet (or in the shop preview).
class BulletTrailSkinManager : public QoBehaviour {
public:
    // Every trail effect, by trail; filled by the template.
    std::map<BulletTrailSkin, engine::Ref<engine::ParticleSystem>> skinMap;

    // With an effect in skinMap: hides every effect, shows the chosen one and
    // plays it. Otherwise nothing changes.
    void SetSkin(BulletTrailSkin skin);

    // The trail last shown, for tests and tools; Default before any SetSkin.
    BulletTrailSkin CurrentSkin() const { return _currentSkin; }

private:
    BulletTrailSkin _currentSkin = BulletTrailSkin::Default;
};

}  // namespace game
