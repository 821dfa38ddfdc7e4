#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/JsonValue.h"
#include "game/data/GameContent.h"
#include "tests/support/TempFolder.h"

// What the content tests share: the source tree's content, a copy of it to
// break things in, and the check that a broken copy is reported as it should be.
namespace content_test {

inline const std::filesystem::path kContent = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "content";

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

// A copy of the real content folder, to break one thing in.
class ContentCopy {
public:
    ContentCopy() { std::filesystem::copy(kContent, dir(), std::filesystem::copy_options::recursive); }
    std::filesystem::path dir() const { return temp_.path() / "content"; }
    // `file` (under dir()) read as JSON, changed and written back.
    void Edit(const std::string& file, const std::function<void(engine::JsonValue&)>& change) const {
        engine::JsonValue root = engine::JsonValue::Parse(ReadFile(dir() / file));
        change(root);
        WriteFile(dir() / file, root.Dump(2));
    }

private:
    test_support::TempFolder temp_{"content"};
};

// The element `index` of the array `list` of an object.
inline engine::JsonValue& At(engine::JsonValue& root, const char* list, std::size_t index) {
    return root.Find(list)->AsArray()[index];
}

inline void Remove(engine::JsonValue& object, const std::string& name) {
    std::erase_if(object.AsObject(), [&](const engine::JsonValue::Member& m) { return m.first == name; });
}

// One per line, for failure messages.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all.empty() ? "(nothing)\n" : all;
}

// One mistake made in one file of a copy, and what validation says about it.
struct BrokenCase {
    const char* what;
    const char* file;
    std::function<void(engine::JsonValue&)> change;
    const char* message;  // the error, after "content/"
};

// Each case on its own in one copy (the file put back afterwards): validation
// names the file and field, and loading for play stops at the first problem,
// alone. Loading is the same path every time, so only the first `loads` cases
// take it (all of them unless told).
inline void ExpectEachReported(const std::vector<BrokenCase>& cases,
                               std::size_t loads = std::numeric_limits<std::size_t>::max()) {
    ContentCopy copy;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const BrokenCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string original = ReadFile(copy.dir() / c.file);
        copy.Edit(c.file, c.change);
        const std::string expected = std::string("content/") + c.message;
        const std::vector<std::string> errors = game::GameContent::Validate(copy.dir());
        EXPECT_NE(std::find(errors.begin(), errors.end(), expected), errors.end()) << "wanted " << expected << "\ngot\n"
                                                                                   << Lines(errors);
        if (i < loads) {
            try {
                game::GameContent::Load(copy.dir());
                ADD_FAILURE() << "loaded";
            } catch (const engine::ContentError& e) {
                ASSERT_EQ(e.messages().size(), 1u);
                ASSERT_FALSE(errors.empty());
                EXPECT_EQ(e.messages()[0], errors.front());
            }
        }
        WriteFile(copy.dir() / c.file, original);
    }
}

}  // namespace content_test
