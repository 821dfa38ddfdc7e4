/*
 * Turns a TrueType font into em-based metrics and coverage bitmaps through stb_truetype. A font
 * comes in as bytes or as a file, which is memory-mapped if possible and read through a stream
 * otherwise; both ways end in Make, which checks the data and works out the scale. Failures there
 * give a null pointer and an error text, so an existing rasterizer has an initialised font. The
 * queries afterwards only read that shared state.
 */
#include "engine/ui/stb/StbGlyphRasterizer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

// Internal linkage: no clash with any other copy of the library in the program.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

// Not copyable, because the destructor unmaps the file and a second copy would unmap the same
// range again.
struct StbGlyphRasterizer::Impl {
    // stb reads the font from `bytes`, which must outlive `info`: either `data`, or a file mapped
    // into memory, of which only the pages of the glyphs drawn are ever loaded.
    std::vector<unsigned char> data;
    // Stays null when the font lives in `data`, and the destructor then has nothing to unmap.
    void* mapped = nullptr;
    std::size_t mappedSize = 0;
    const unsigned char* bytes = nullptr;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units -> em
    VerticalMetrics metrics;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (mapped) munmap(mapped, mappedSize);
    }
};

StbGlyphRasterizer::StbGlyphRasterizer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
StbGlyphRasterizer::~StbGlyphRasterizer() = default;

std::unique_ptr<StbGlyphRasterizer> StbGlyphRasterizer::FromData(std::vector<unsigned char> data, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    impl->bytes = impl->data.data();
    // Read before the call below: the order in which arguments are evaluated is unspecified, so
    // impl could already be moved from. Moving the unique_ptr leaves the Impl itself in place, so
    // `bytes` stays valid.
    const std::size_t size = impl->data.size();
    return Make(std::move(impl), size, error);
}

// Takes ownership of impl at once, so each early return also frees the data or unmaps the file.
std::unique_ptr<StbGlyphRasterizer> StbGlyphRasterizer::Make(std::unique_ptr<Impl> impl, std::size_t size,
                                                             std::string& error) {
    // The smallest TrueType file still has an offset table and a few table records.
    if (size < 64) {
        error = "not a font file (too short)";
        return nullptr;
    }
    const int offset = stbtt_GetFontOffsetForIndex(impl->bytes, 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes, offset)) {
        error = "not a TrueType font";
        return nullptr;
    }
    // The scale for one pixel per em is 1 / units per em: with 1000 units, 0.001, so an ascent of
    // 800 is stored as 0.8. Callers multiply by their own pixel size.
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    if (!(scale > 0.0f)) {
        error = "font has no usable em size";
        return nullptr;
    }
    impl->emScale = scale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    impl->metrics.ascent = static_cast<float>(ascent) * scale;
    impl->metrics.descent = static_cast<float>(descent) * scale;
    impl->metrics.lineGap = static_cast<float>(gap) * scale;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<StbGlyphRasterizer>(new StbGlyphRasterizer(std::move(impl)));
}

std::unique_ptr<StbGlyphRasterizer> StbGlyphRasterizer::FromFile(const std::string& path, std::string& error) {
    // Mapped rather than read: a font file is most of a megabyte, and a game draws few of its glyphs.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0) {
        const auto size = static_cast<std::size_t>(st.st_size);
        // A mapping outlives its descriptor, so the descriptor is closed right away whether or not
        // the mapping worked.
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (mapped != MAP_FAILED) {
            auto impl = std::make_unique<Impl>();
            impl->mapped = mapped;
            impl->mappedSize = size;
            impl->bytes = static_cast<const unsigned char*>(mapped);
            // A file that maps but is no font ends here; it is not tried again through the stream.
            auto r = Make(std::move(impl), size, error);
            if (!r) error = path + ": " + error;
            return r;
        }
    } else if (fd >= 0) {
        ::close(fd);
    }
    // Reached when opening, stat or mapping failed, or the size was not positive. An empty file
    // passes through here and gets the "too short" error from Make.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto r = FromData(std::move(bytes), error);
    if (!r) error = path + ": " + error;
    return r;
}

GlyphRasterizer::VerticalMetrics StbGlyphRasterizer::verticalMetrics() const { return impl_->metrics; }

bool StbGlyphRasterizer::HasGlyph(char32_t cp) const {
    // Checked before the cast to int, which large char32_t values would not fit. Glyph index 0 is
    // the font's missing-glyph entry, hence the comparison below.
    if (cp > 0x10FFFF) return false;
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0;
}

float StbGlyphRasterizer::Advance(char32_t cp) const {
    // Unknown code points take the width of glyph 0, so missing characters advance by that glyph's
    // width.
    const int glyph = cp > 0x10FFFF ? 0 : stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * impl_->emScale;
}

GlyphRasterizer::Bitmap StbGlyphRasterizer::Rasterize(char32_t cp, float pixelsPerEm) const {
    Bitmap out;
    // The negated test also turns away NaN, and the upper limit bounds the size of the bitmap.
    // Each refusal returns the default Bitmap.
    if (cp > 0x10FFFF || !(pixelsPerEm > 0.0f) || pixelsPerEm > 1024.0f) return out;
    const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    // Glyphs without an outline, such as a space, have no pixels; their width comes from Advance.
    if (glyph == 0 || stbtt_IsGlyphEmpty(&impl_->info, glyph)) return out;
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelsPerEm);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen position on the baseline with y pointing down, so top is
    // negative for pixels above it: (1, -12) to (9, 0) gives 8 x 12 pixels, left 1, top -12.
    stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return out;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = y0;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    // The second width is the row stride: rows are packed without padding, one coverage byte per
    // pixel.
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale, glyph);
    return out;
}

}  // namespace engine
