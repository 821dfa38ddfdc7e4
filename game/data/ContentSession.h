#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ContentNode.h"
#include "engine/assets/ContentReader.h"

namespace game {

// One reading of the content folder. Every file is opened through it, so that
// messages name files alike ("content/game/x.json: field.path: problem", the
// folder as it is named on disk) and a walk over many files lists each problem
// once, in the order met.
class ContentSession {
public:
    ContentSession(const std::filesystem::path& contentDir, engine::ContentReader::Mode mode);

    // `file` relative to the content folder.
    engine::ContentNode Open(const std::filesystem::path& file);
    bool Exists(const std::filesystem::path& file) const;
    // Where `file` is on disk.
    std::filesystem::path PathOf(const std::filesystem::path& file) const { return base_ / folder_ / file; }
    // How messages call `file`: "content/game/x.json".
    std::string NameOf(const std::filesystem::path& file) const;

    // A problem a file's own reader found, "<file>: <problem>" already.
    void Report(std::string message) { reader_.Report(std::move(message)); }

    engine::ContentReader::Mode mode() const { return reader_.mode(); }
    const std::vector<std::string>& problems() const { return reader_.errors(); }

private:
    std::filesystem::path base_;
    std::filesystem::path folder_;
    engine::ContentReader reader_;
};

}  // namespace game
