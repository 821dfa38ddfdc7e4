/*
 * Stores a texture's pixels row by row, as four bytes each for Rgba8 or a single alpha byte for
 * Alpha8. A texture can be made with a paint callback that fills the pixels later, so the methods
 * that touch them call Realize first. Fill and SetPixel raise version_, which tells pixels() when
 * its expanded copy of an Alpha8 texture is out of date.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// Atomic, so textures made on different threads still get different ids.
std::atomic<unsigned long long> g_nextTextureId{1};

// Clamps before scaling, so the result fits a byte, and rounds to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Texture::Texture(int width, int height, std::string name) : Texture(width, height, Format::Rgba8, std::move(name)) {}

// Starts opaque white. The buffer is sized from the clamped sides, so even a 0 x 0 request has one
// pixel; 4 x 2 takes 32 bytes as Rgba8 and 8 as Alpha8.
Texture::Texture(int width, int height, Format format, std::string name)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(g_nextTextureId.fetch_add(1)),
      format_(format),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (format == Format::Alpha8 ? 1 : 4),
              255) {}

Texture::Texture(int width, int height, Format format, std::string name, Paint paint)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      name_(std::move(name)),
      id_(g_nextTextureId.fetch_add(1)),
      format_(format),
      pending_(std::move(paint)) {
    // Tests pending_ because paint has been moved from. With a paint, pixels_ stays empty until
    // PaintNow.
    if (!pending_)
        pixels_.assign(
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (format == Format::Alpha8 ? 1 : 4),
            255);
}

void Texture::PaintNow() const {
    // Taken out first: the paint may not run twice, even if it reads the texture.
    const Paint paint = std::move(pending_);
    // A moved-from callable need not be empty, so it is cleared explicitly.
    pending_ = nullptr;
    pixels_.assign(
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * (format_ == Format::Alpha8 ? 1 : 4),
        255);
    paint(pixels_);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    Realize();
    if (format_ == Format::Rgba8) return pixels_;
    // The size test covers the first call, when the versions may match though nothing has been
    // expanded. Alpha bytes 0 and 128 become 255, 255, 255, 0 and 255, 255, 255, 128.
    if (expandedVersion_ != version_ || expanded_.size() != pixels_.size() * 4) {
        expanded_.assign(pixels_.size() * 4, 255);
        for (std::size_t i = 0; i < pixels_.size(); ++i) expanded_[i * 4 + 3] = pixels_[i];
        expandedVersion_ = version_;
    }
    return expanded_;
}

void Texture::Fill(const Color& c) {
    Realize();
    if (format_ == Format::Alpha8) {
        std::fill(pixels_.begin(), pixels_.end(), ToByte(c.a));
        ++version_;
        return;
    }
    const std::uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<long>(i));
    ++version_;
}

void Texture::SetPixel(int x, int y, const Color& c) {
    // Writes outside the texture are ignored, whereas GetPixel clamps to the nearest edge pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Realize();
    // With width 4, pixel (1, 2) is number 9, which is bytes 36 to 39 in Rgba8.
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    if (format_ == Format::Alpha8) {
        pixels_[at] = ToByte(c.a);
        ++version_;
        return;
    }
    const std::size_t i = at * 4;
    pixels_[i] = ToByte(c.r);
    pixels_[i + 1] = ToByte(c.g);
    pixels_[i + 2] = ToByte(c.b);
    pixels_[i + 3] = ToByte(c.a);
    ++version_;
}

Color Texture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    Realize();
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    // White with the stored alpha, matching what pixels() expands to.
    if (format_ == Format::Alpha8) return {1.0f, 1.0f, 1.0f, pixels_[at] / 255.0f};
    const std::size_t i = at * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f, pixels_[i + 3] / 255.0f};
}

}  // namespace engine
