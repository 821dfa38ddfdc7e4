/*
 * Resolves a font style to a file name, searches an ordered list of directories for that file, and
 * turns the first match into a rasterizer held by a Font. Get drives the whole path and keeps each
 * result in a per-style slot, so later calls return the same object. A slanted or bold style that
 * cannot load borrows the regular face before the failure is reported.
 */
#include "engine/ui/FontLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/ui/stb/StbGlyphRasterizer.h"

namespace engine {

FontLibrary::FontLibrary() : directories_(SearchDirectories()) {}
FontLibrary::FontLibrary(std::vector<std::string> searchDirectories) : directories_(std::move(searchDirectories)) {}
FontLibrary::~FontLibrary() = default;

const char* FontLibrary::FileName(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontStyle::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontStyle::BoldAndItalic:
            return "DejaVuSans-BoldOblique.ttf";
        case FontStyle::Normal:
            break;
    }
    return "DejaVuSans.ttf";
}

std::vector<std::string> FontLibrary::SearchDirectories() {
    std::vector<std::string> dirs;
    // A variable that is set but empty is skipped, so it adds no empty directory to the search.
    if (const char* env = std::getenv("HIDEHUNT_FONT_DIR"); env && *env) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/local/share/fonts", "/usr/share/fonts/truetype"})
        dirs.emplace_back(d);
    return dirs;
}

std::string FontLibrary::FindFile(const std::string& fileName, const std::vector<std::string>& directories) {
    for (const std::string& dir : directories) {
        const std::filesystem::path p = std::filesystem::path(dir) / fileName;
        std::error_code ec;
        // The error_code overload reports an unreadable or absent directory as false instead of
        // throwing, so the search moves on to the next one.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

Font& FontLibrary::Get(FontStyle style) {
    // The enum value is the array index, so the styles must stay within 0 to 3.
    auto& slot = fonts_[static_cast<std::size_t>(style)];
    if (slot) return *slot;
    const std::string file = FileName(style);
    const std::string path = FindFile(file, directories_);
    std::unique_ptr<GlyphRasterizer> rasterizer;
    std::string why;
    if (path.empty()) {
        why = "font " + file + " not found in";
        for (const std::string& d : directories_) why += " " + d;
        why += std::string("; install the Debian package ") + kPackage + " (or set HIDEHUNT_FONT_DIR)";
    } else {
        rasterizer = StbGlyphRasterizer::FromFile(path, why);
    }
    // Excluding Normal here ends the recursion.
    if (!rasterizer && style != FontStyle::Normal) {
        // A missing slanted or bold face falls back to the regular one's file.
        Font& regular = Get(FontStyle::Normal);
        if (regular.loaded()) {
            const std::string regularPath = FindFile(FileName(FontStyle::Normal), directories_);
            // A separate string keeps `why` about the style that was asked for.
            std::string ignored;
            rasterizer = StbGlyphRasterizer::FromFile(regularPath, ignored);
        }
    }
    if (!rasterizer) {
        error_ = why;
        Log::Error("UI text: " + why + "; texts will show boxes");
    }
    // The slot is filled even when the rasterizer is null, so a failed style is neither searched
    // for nor logged again.
    slot = std::make_unique<Font>(file, std::move(rasterizer));
    return *slot;
}

bool FontLibrary::available() { return Get(FontStyle::Normal).loaded(); }

}  // namespace engine
