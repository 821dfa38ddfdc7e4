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
//
// Shapes are kept as a list and drawn when a pixel is first read: from the
// painter (Pixel) or from the finished texture, which paints itself on first use.
class SpritePainter {
public:
    enum class Mode { Paint, Erase };

    SpritePainter(int width, int height);
    ~SpritePainter();
    SpritePainter(const SpritePainter&) = delete;
    SpritePainter& operator=(const SpritePainter&) = delete;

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
    // pixels inside `bounds` (grown by a pixel) are visited. The function is kept
    // until the picture is drawn, so it must own what it reads.
    void Shape(const Rect& bounds, std::function<float(Vector2)> distance, const Color& color, Mode mode = Mode::Paint);

    Color Pixel(int x, int y) const;
    // The picture as a texture that paints itself on first use; the painter is left empty.
    std::shared_ptr<Texture> Finish(const std::string& name);

    static float PolygonDistance(const std::vector<Vector2>& points, Vector2 p);

private:
    struct Stroke {
        enum class Kind { Circle, Ring, Box, Segment, Polygon, Custom };
        Kind kind;
        Vector2 a;  // centre, box centre or first end
        Vector2 b;  // box half size or second end
        float radius = 0.0f;
        float thickness = 0.0f;
        Rect bounds;
        std::vector<Vector2> points;
        std::function<float(Vector2)> distance;
        Color color;
        Mode mode;
    };

    void Add(Stroke stroke);
    // Draws the kept strokes onto pixels_.
    void Flush() const;
    static void Clear(std::vector<std::uint8_t>& pixels);
    static void Draw(const Stroke& stroke, int width, int height, std::uint8_t* pixels);

    int width_;
    int height_;
    mutable std::vector<Stroke> strokes_;
    mutable std::vector<std::uint8_t> pixels_;  // RGBA8, straight alpha; empty until a pixel is read
};

}  // namespace engine
