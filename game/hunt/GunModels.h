#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Vector3.h"
#include "engine/render/PrimitiveMesh.h"
#include "game/data/BulletTrailSkin.h"
#include "game/data/GunSkin.h"
#include "game/data/GunType.h"

namespace engine {
class ContentNode;
}

namespace game {

// The looks of the first-person gun, its skins, bullets and trails, from
// content/game/gun_models.json. Gun-local space: +Z out of the muzzle, +Y up,
// metres. Colours are [r, g, b] or [r, g, b, a] in 0..1.
struct GunModels {
    static constexpr const char* kFile = "game/gun_models.json";

    // One primitive of a model. `color` names an entry of the skin's palette,
    // or is given as a colour in `rgba`.
    struct Part {
        std::string name;
        engine::PrimitiveType shape = engine::PrimitiveType::Cube;
        engine::Vector3 position{};
        engine::Vector3 rotation{};  // Euler degrees
        engine::Vector3 scale{1.0f, 1.0f, 1.0f};
        std::string color;
        std::optional<engine::Color> rgba;
    };
    // The silhouette shared by the skins of one gun type.
    struct TypeModel {
        std::vector<Part> parts;
        engine::Vector3 muzzle{0.0f, 0.0f, 0.5f};
    };
    struct SkinModel {
        GunSkin id = GunSkin::Sniper1;
        GunType type = GunType::Sniper;
        // Colour by name; the type's parts name these.
        std::map<std::string, engine::Color> palette;
        // The skin's own details on top of the type's parts.
        std::vector<Part> parts;
        // The muzzle when the skin's barrel differs from the type's.
        std::optional<engine::Vector3> muzzle;
        std::optional<engine::Color> bulletColor;
    };
    struct TrailLook {
        BulletTrailSkin id = BulletTrailSkin::Default;
        engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
        engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
        // Particle size at birth and the factor it ends at.
        float size = 0.05f;
        float endSize = 0.0f;
        float lifetime = 0.4f;
        float rate = 120.0f;
        float speed = 0.1f;
        // Cone half-angle (degrees) of the puffs.
        float spread = 5.0f;
    };
    struct Breathing {
        std::vector<engine::Keyframe> verticalCurve;
        std::vector<engine::Keyframe> horizontalCurve;
        float amplitude = 0.004f;
        float frequency = 1.0f;
        float rotationAmplitude = 0.6f;
        float phaseShift = 1.0f;
        float horizontalAmplitude = 0.003f;
        float motionSpeed = 1.0f;
    };
    struct Recoil {
        engine::Vector3 direction{0.0f, -1.0f, 0.0f};
        float amplitude = 0.06f;
        float frequency = 14.0f;
        float duration = 0.25f;
        float decay = 2.0f;
    };
    struct HitFx {
        engine::Color color{0.55f, 0.5f, 0.42f, 1.0f};
        int count = 16;
        float speed = 2.0f;
        float size = 0.06f;
        float lifetime = 0.45f;
        float gravity = 0.6f;
    };
    // The reload animation: the gun dips, rolls and comes back.
    struct ReloadClip {
        float length = 1.0f;
        float soundAt = 0.35f;
        float dipAngle = 28.0f;
        float rollAngle = -18.0f;
        float drop = 0.05f;
    };
    struct BulletLook {
        float length = 0.14f;
        float radius = 0.025f;
        engine::Color color{0.85f, 0.66f, 0.25f, 1.0f};
        // Where the bullet's camera sits, seen from the bullet.
        engine::Vector3 cameraOffset{0.0f, 0.08f, -0.45f};
        float fieldOfView = 45.0f;
        // The camera stops this far short of the hit point and watches the
        // bullet go in, so the victim is framed whole; the trail stops
        // trailCutoff before the camera's stop, so no puff grows around the lens.
        float cameraStopShort = 2.2f;
        float trailCutoff = 2.5f;
    };

    // The gun's place under its parent (the view camera).
    engine::Vector3 gunOffset{0.18f, -0.16f, 0.38f};
    Breathing breathing;
    Recoil recoil;
    HitFx hitFx;
    ReloadClip reload;
    BulletLook bullet;
    std::map<GunType, TypeModel> types;
    std::vector<SkinModel> skins;
    std::vector<TrailLook> trails;

    const SkinModel* FindSkin(GunSkin id) const;
    const TrailLook* FindTrail(BulletTrailSkin id) const;
    // The palette colour or the part's own colour; magenta for an unknown name
    // (only a file that failed its checks has one).
    static engine::Color ColorOf(const Part& part, const SkinModel& skin);

    // Reads kFile under `contentDir`; throws engine::ContentError with the first problem.
    static GunModels Load(const std::filesystem::path& contentDir);
    // Every problem of the file, in order; empty when it is sound.
    static std::vector<std::string> Validate(const std::filesystem::path& contentDir);
    // Plain grey guns, one box each, and a white trail: what the game shows
    // when the file cannot be read.
    static GunModels Fallback();
    // The file's models, or (logged) the fallback when it cannot be read.
    static GunModels LoadOrDefault(const std::filesystem::path& contentDir);
    // Reads the record and checks that every skin and every trail has a look,
    // each once, that each skin's type has a model and that palette names resolve.
    static GunModels Read(const engine::ContentNode& root);
};

}  // namespace game
