#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

// Draws antialiased shapes into a fresh RGBA texture (pixel coordinates, y
// up, pixel centres at +0.5), on an 8-bit canvas the texture takes over. Each shape is a signed distance in pixels
// (negative inside); coverage falls off over one pixel at the edge. Paint
// composites over what is there; Erase cuts the shape out of it.
class SpritePainter {
public:
    enum class Mode { Paint, Erase };

    SpritePainter(int width, int height);
    ~SpritePainter();

    int width() const { return width_; }
    int height() const { return height_; }

    void Circle(Vector2 centre, float radius, const Color& color, Mode mode = Mode::Paint);
    void Ring(Vector2 centre, float radius, float thickness, const Color& color, Mode mode = Mode::Paint);
    void RoundedBox(const Rect& box, float radius, const Color& color, Mode mode = Mode::Paint);
    // A stroke with round caps.
    void Segment(Vector2 a, Vector2 b, float thickness, const Color& color, Mode mode = Mode::Paint);
    // Any simple polygon (either winding).
    void Polygon(const std::vector<Vector2>& points, const Color& color, Mode mode = Mode::Paint);
    // A general shape: `distance` gives the signed distance at a point; only
    // pixels inside `bounds` (grown by a pixel) are visited.
    void Shape(const Rect& bounds, const std::function<float(Vector2)>& distance, const Color& color,
               Mode mode = Mode::Paint);

    Color Pixel(int x, int y) const;
    // The picture as a texture; the painter is left empty.
    std::shared_ptr<Texture> Finish(const std::string& name);

    static float PolygonDistance(const std::vector<Vector2>& points, Vector2 p);

private:
    int width_;
    int height_;
    void Clear();

    std::vector<std::uint8_t> pixels_;  // RGBA8, straight alpha
};

}  // namespace engine
