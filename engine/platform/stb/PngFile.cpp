/*
 * Saves RGBA pixels, one byte per channel, as a PNG and loads an image file back into the same
 * layout through the stb libraries. Both directions report failure by returning false with a
 * message in error. Write encodes the whole picture before it opens the file, so a bad size or a
 * failed encode leaves an existing file untouched.
 */
#include "engine/platform/stb/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace engine {

bool PngFile::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                    std::string& error) {
    // The width limit keeps the int row stride, width * 4, from overflowing.
    if (width <= 0 || height <= 0 || width > (std::numeric_limits<int>::max() / 4)) {
        error = "cannot write " + path + ": the image is " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // A 2x2 image needs 16 bytes; a longer buffer is accepted and its excess ignored.
    if (rgba.size() < need) {
        error = "cannot write " + path + ": " + std::to_string(rgba.size()) + " bytes for a " + std::to_string(width) +
                "x" + std::to_string(height) + " image";
        return false;
    }
    // Encoded in memory and written by hand: the library's own file writer
    // cannot tell a full disk from success.
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty()) {
        error = "cannot write " + path + ": the image could not be encoded";
        return false;
    }
    // The "e" is glibc's close-on-exec flag: a program started meanwhile does not inherit the open
    // file.
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    // fwrite may only fill the stdio buffer; the flush hands the bytes to the system, so a write
    // error shows up here.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Saved at once because fclose may overwrite errno; the message below uses the current errno
    // only when closing was the step that failed.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        // A torn picture goes, but never a device or anything else that is not a plain file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

bool PngFile::Read(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is why the size below is w * h * 4.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        error = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied out before stb's buffer is freed.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace engine
