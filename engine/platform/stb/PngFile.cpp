/*
 * Writes and reads PNG files through stb at four bytes per pixel, turning each failure into false
 * and a message naming the path.
 */
#include "engine/platform/stb/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace engine {

bool PngFile::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                    std::string& error) {
    // Limiting the width keeps the row stride, width * 4, within int.
    if (width <= 0 || height <= 0 || width > (std::numeric_limits<int>::max() / 4)) {
        error = "cannot write " + path + ": the image is " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    // Multiplied as size_t rather than int; a 2x3 image needs 24 bytes, and a longer buffer is
    // accepted.
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() < need) {
        error = "cannot write " + path + ": " + std::to_string(rgba.size()) + " bytes for a " +
                std::to_string(width) + "x" + std::to_string(height) + " image";
        return false;
    }
    // Cleared first so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "cannot write " + path + ": " + (errno ? std::strerror(errno) : "the file could not be written");
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb deliver RGBA whatever channels the file has. On failure, out
    // keeps its old contents.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
