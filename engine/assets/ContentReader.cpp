/*
 * Turns JSON content, from disk or from memory, into root nodes for typed reading. Load reads the
 * bytes and hands them to Parse, and both finish in Root, which pairs a new document with the
 * reader's one session. Unreadable or malformed input still yields a node, one without a value, on
 * which the failure is raised.
 */
#include "engine/assets/ContentReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/assets/ContentError.h"
#include "engine/assets/JsonParseError.h"

namespace engine {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The whole file, or the reason it could not be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        problem = std::string("cannot open file (") + std::strerror(errno) + ")";
        return false;
    }
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, file.get())) > 0) text.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells a complete
    // read from a partial one.
    if (std::ferror(file.get())) {
        problem = std::string("cannot read file (") + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace

ContentReader::ContentReader(std::filesystem::path baseDir, Mode mode)
    : baseDir_(std::move(baseDir)), session_(std::make_shared<ContentNode::Session>()) {
    session_->collect = mode == Mode::Collect;
}

ContentNode ContentReader::Root(std::string fileName, JsonValue root, bool loaded) {
    auto document = std::make_shared<ContentNode::Document>();
    document->file = std::move(fileName);
    document->root = std::move(root);
    // Points into the document's own copy, so it is taken after the move above. Null means nothing
    // was loaded, which differs from a loaded JSON null.
    const JsonValue* value = loaded ? &document->root : nullptr;
    return ContentNode(session_, std::move(document), value, std::string());
}

ContentNode ContentReader::Load(const std::filesystem::path& file) {
    std::string text;
    std::string problem;
    // An absolute `file` replaces baseDir_ under the path `/` operator. Messages use `file` as
    // given, not the joined path.
    if (!ReadWholeFile(baseDir_.empty() ? file : baseDir_ / file, text, problem)) {
        ContentNode broken = Root(file.generic_string(), JsonValue(), false);
        broken.Fail(problem);
        return broken;
    }
    return Parse(text, file.generic_string());
}

ContentNode ContentReader::Parse(std::string_view text, std::string fileName) {
    JsonValue root;
    try {
        root = JsonValue::Parse(text);
    } catch (const JsonParseError& e) {
        ContentNode broken = Root(std::move(fileName), JsonValue(), false);
        broken.Fail(e.what());
        return broken;
    }
    return Root(std::move(fileName), std::move(root), true);
}

void ContentReader::Report(std::string message) {
    if (!session_->collect) {
        // Recorded before the throw, so errors() still lists it once the exception is caught; the
        // message is copied here because the throw moves it.
        session_->errors.push_back(message);
        throw ContentError(std::move(message));
    }
    // Only an identical text counts as a repeat, and the first occurrence keeps its place.
    if (std::find(session_->errors.begin(), session_->errors.end(), message) == session_->errors.end())
        session_->errors.push_back(std::move(message));
}

void ContentReader::ThrowIfErrors() const {
    if (!session_->errors.empty()) throw ContentError(session_->errors);
}

}  // namespace engine
