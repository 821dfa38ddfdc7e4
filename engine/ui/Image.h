#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;
class Texture;

// A sprite (or plain colour) in a rectangle: stretched whole (simple), with
// its 9-slice border kept unstretched (sliced), or partly shown by a fill
// amount (filled: horizontal, vertical or radial 360).
class Image final : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Radial360Bottom = 0, Radial360Right = 1, Radial360Top = 2, Radial360Left = 3 };

    Image() = default;
    ~Image() override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]: 1.5 reads back as 1.
    void set_fillAmount(float amount);
    // Sliced images: whether the middle part is drawn.
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool on) { preserveAspect_ = on; }
    // Sliced borders are drawn border pixels / this canvas units wide.
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void set_pixelsPerUnitMultiplier(float m) {
        pixelsPerUnitMultiplier_ = m > 0.01f ? m : 0.01f;
        TouchLayoutInputs();
    }

    void SetNativeSize() override;
    void Populate(QuadWriter& out) override;

    // Layout: the sprite's size is the preferred size.
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

    // The part of the unit square ([0,1] x [0,1]) a radial 360 fill shows,
    // as triangles from the centre (each a quad whose last two corners meet),
    // counter-clockwise wound.
    static std::vector<std::array<Vector2, 4>> RadialPieces(float fill, int origin, bool clockwise);
    // Whether the radial fill covers the point `p` of the unit square.
    static bool RadialCovers(Vector2 p, float fill, int origin, bool clockwise);

    // For tests: the texture last used to draw a masked (radial, textured) fill.
    const std::shared_ptr<Texture>& fillMask() const { return mask_; }

private:
    Rect DrawRect() const;
    void PopulateSimple(QuadWriter& out, const Rect& r);
    void PopulateSliced(QuadWriter& out, const Rect& r);
    void PopulateFilled(QuadWriter& out, const Rect& r);
    void UpdateMask();

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;

    // A radial fill of a textured sprite draws the sprite through a mask
    // baked into a texture of its own (quads cannot bend the texture).
    std::shared_ptr<Texture> mask_;
    std::shared_ptr<const Sprite> maskSprite_;
    float maskFill_ = -1.0f;
    int maskOrigin_ = -1;
    bool maskClockwise_ = true;
};

}  // namespace engine
