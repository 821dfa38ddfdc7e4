/*
 * Splits the content path into its parent and the folder's own name, so files are opened and named
 * in messages with the folder in front.
 */
#include "game/data/ContentSession.h"

#include <system_error>

namespace game {
namespace {

// "content/" and "content" both name the folder "content".
std::filesystem::path Trimmed(const std::filesystem::path& dir) {
    // A trailing slash leaves an empty filename; parent_path then turns "data/content/" into
    // "data/content".
    return dir.filename().empty() ? dir.parent_path() : dir;
}

}  // namespace

// reader_ is built from base_, so base_ must stay declared before it.
ContentSession::ContentSession(const std::filesystem::path& contentDir, engine::ContentReader::Mode mode)
    : base_(Trimmed(contentDir).parent_path()), folder_(Trimmed(contentDir).filename()), reader_(base_, mode) {}

engine::ContentNode ContentSession::Open(const std::filesystem::path& file) { return reader_.Load(folder_ / file); }

bool ContentSession::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    // With an error code passed, a failed lookup returns false instead of throwing.
    return std::filesystem::exists(base_ / folder_ / file, ec);
}

std::string ContentSession::NameOf(const std::filesystem::path& file) const {
    return (folder_ / file).generic_string();
}

}  // namespace game
