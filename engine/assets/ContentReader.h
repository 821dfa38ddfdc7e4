#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentNode.h"

namespace engine {

// Loads content files (JSON under content/) for typed reading through ContentNode.
//
// Errors name the file as it was asked for (relative to the base folder), the
// field path and the problem; a file that cannot be read is
// "content/x.json: cannot open file (No such file or directory)", text that is not
// JSON "content/x.json: line 3, column 7: ...".
//
// StopAtFirst (the game at start-up) throws ContentError at the first error.
// Collect (a --validate-content run) records every error and keeps going: a file
// that cannot be loaded gives a broken node, a field that cannot be read its
// fallback; at the end errors() lists them all and ThrowIfErrors() throws them as
// one ContentError.
class ContentReader {
public:
    enum class Mode { StopAtFirst, Collect };

    explicit ContentReader(std::filesystem::path baseDir = {}, Mode mode = Mode::StopAtFirst);

    // Reads baseDir / file.
    ContentNode Load(const std::filesystem::path& file);
    // Text already in memory; `fileName` is what messages call it.
    ContentNode Parse(std::string_view text, std::string fileName);

    // A problem found outside any node (by a reader of its own), told like a node's.
    void Report(std::string message);

    Mode mode() const { return session_->collect ? Mode::Collect : Mode::StopAtFirst; }
    // Every error reported so far, in order.
    const std::vector<std::string>& errors() const { return session_->errors; }
    void ThrowIfErrors() const;

private:
    ContentNode Root(std::string fileName, JsonValue root, bool loaded);

    std::filesystem::path baseDir_;
    std::shared_ptr<ContentNode::Session> session_;
};

}  // namespace engine
