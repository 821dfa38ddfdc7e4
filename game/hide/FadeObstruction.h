#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

// On the main camera: scenery between the camera and its target turns
// see-through, and solid again once it no longer stands in the way. Hiders
// (the "Target" layer) and dead characters are never faded.
class FadeObstruction : public QoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    // Alpha of a faded renderer, and the radius of the cast that looks for
    // blockers (hide_round.json).
    float fadeAlpha = 0.3f;
    float castRadius = 0.2f;

    void SetTarget(engine::Transform* newTarget);

    // Whether the renderer is faded right now.
    bool IsFaded(const engine::MeshRenderer& renderer) const;
    // Renderers faded right now.
    int FadedCount() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // One renderer this component has faded at least once: its own material
    // and the see-through copy made for it.
    struct Entry {
        engine::Ref<engine::MeshRenderer> renderer;
        std::shared_ptr<engine::Material> solid;
        std::shared_ptr<engine::Material> faded;
        bool isFaded = false;
    };

    std::vector<engine::MeshRenderer*> FindBlockers();
    void Fade(Entry& entry);
    static void Restore(Entry& entry);
    void RestoreAll();

    std::vector<Entry> _entries;
};

}  // namespace game
