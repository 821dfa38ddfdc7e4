#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/FontStyle.h"

namespace engine {

// The UI's fonts: DejaVu Sans in four styles, found on the system at run
// time (Debian package fonts-dejavu-core) and loaded on first use. A missing
// file is reported once in the log with where it was looked for; texts then
// lay out with fixed metrics and draw boxes instead of crashing.
class FontLibrary {
public:
    static constexpr const char* kPackage = "fonts-dejavu-core";

    FontLibrary();
    // Looks only in `searchDirectories` (tests, bundled fonts).
    explicit FontLibrary(std::vector<std::string> searchDirectories);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    Font& Get(FontStyle style);
    // The regular face loaded from its file.
    bool available();
    // Why the last face failed to load; empty when all went well.
    const std::string& error() const { return error_; }

    static const char* FileName(FontStyle style);
    // $HIDEHUNT_FONT_DIR first, then the usual system folders.
    static std::vector<std::string> SearchDirectories();
    // Full path of `fileName` in the search folders; empty when absent.
    static std::string FindFile(const std::string& fileName,
                                const std::vector<std::string>& directories = SearchDirectories());

private:
    std::vector<std::string> directories_;
    std::array<std::unique_ptr<Font>, 4> fonts_;
    std::string error_;
};

}  // namespace engine
