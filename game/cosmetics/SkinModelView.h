#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {
class GameObject;
class QuadWriter;
}  // namespace engine

namespace game {

class GunSkinData;
class SkinPreview;

// Draws the 3-D preview's current gun model inside its rectangle, turning on
// a slow turntable; or, as a trail view, a bullet looping through the box
// with the current trail's puffs behind it. The engine renders the world beneath every canvas, so a model
// shown in a popup is projected here and written with the popup's own quads:
// it sits in the popup's draw order, above the preview box and below the
// labels and any popup opened later. Draws nothing while the preview's gun
// set-up is off (the shop closed, the trail tab chosen).
class SkinModelView final : public engine::Graphic {
public:
    // The turntable swings the model this far each way of a three-quarter
    // view, once every kSwingPeriod seconds; the tilt shows its top.
    static constexpr float kSwing = 40.0f;
    static constexpr float kSwingPeriod = 7.0f;
    static constexpr float kBaseYaw = 20.0f;
    static constexpr float kTilt = 12.0f;
    // The share of the rectangle the model may fill.
    static constexpr float kFill = 0.94f;

    engine::Ref<SkinPreview> preview;
    // Shows the preview's trail instead of its gun.
    bool trail = false;
    // Seconds per loop of the trail's bullet, and how many puffs it leaves.
    static constexpr float kLoopSeconds = 2.4f;
    static constexpr int kPuffs = 44;

    void Populate(engine::QuadWriter& out) override;
    // Presses go to what lies beneath.
    bool Raycast(engine::Vector2, const engine::Affine2D&) const override { return false; }

    // The model drawn by the last Populate (null when none was) and the
    // bounds of what it wrote, in the rectangle's space.
    const engine::GameObject* drawnModel() const { return _drawnModel.get(); }
    bool drawnBounds(engine::Vector2& min, engine::Vector2& max) const;
    int drawnTriangles() const { return _drawnTriangles; }

private:
    void PopulateGun(engine::QuadWriter& out);
    void PopulateTrail(engine::QuadWriter& out);
    // A filled disc of `radius` at `centre`, in the rectangle's space.
    void Disc(engine::QuadWriter& out, engine::Vector2 centre, engine::Vector2 radius, engine::Color color);
    void Grow(engine::Vector2 p);

protected:
    // Out of sight, nothing is drawn.
    void OnDisable() override;

private:
    struct Triangle {
        engine::Vector2 p[3];
        float depth = 0.0f;
        engine::Color color;
    };

    engine::Ref<engine::GameObject> _drawnModel;
    // The model the fit was measured for, and its half extents over the swing.
    engine::Ref<GunSkinData> _fitSkin;
    float _fitWide = 1.0f;
    float _fitTall = 1.0f;
    std::vector<Triangle> _triangles;
    engine::Vector2 _min{};
    engine::Vector2 _max{};
    int _drawnTriangles = 0;
};

}  // namespace game
