#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FrameDrawList.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// Turns a graphic's rectangles, given in its local space, into the
// frame's overlay quads: maps them to the screen, multiplies in the canvas
// groups' alpha, drops what is invisible or clipped away entirely, and sets
// the scissor for what a mask cuts.
class QuadWriter {
public:
    QuadWriter(std::vector<QuadDraw>& out, const Rect& screen);

    // Settings for the graphic about to write.
    void Begin(const Affine2D& localToScreen, float alpha, const Rect* clip);
    const Affine2D& localToScreen() const { return toScreen_; }
    // Screen pixels per local unit (for picking a glyph size).
    float pixelScale() const { return toScreen_.scaleY(); }

    // `local` in the graphic's space; `uv` in texture coordinates (v up).
    void AddRect(const Rect& local, const Rect& uv, const std::shared_ptr<const Texture>& texture, const Color& color);
    // Any four points (bottom-left, bottom-right, top-right, top-left order),
    // with the texture rectangle spread over them.
    void AddQuad(const Vector2 local[4], const Rect& uv, const std::shared_ptr<const Texture>& texture,
                 const Color& color);

    int written() const { return written_; }

private:
    bool Prepare(const Vector2 screen[4], const Color& color, QuadDraw& q) const;

    std::vector<QuadDraw>& out_;
    Rect screen_;
    Affine2D toScreen_;
    float alpha_ = 1.0f;
    bool hasClip_ = false;
    Rect clip_;
    int written_ = 0;
};

}  // namespace engine
