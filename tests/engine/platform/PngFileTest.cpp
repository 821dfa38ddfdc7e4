/*
 * Writes a small PNG into a fresh temporary folder and reads it back, then checks how writing and
 * reading fail. The round trip passes if size and bytes survive unchanged. The failure cases pass
 * if the call returns false and the message holds the path or file name, plus a reason for writes.
 * The folder is made before each test and deleted after it, so the tests share no files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/stb/PngFile.h"

namespace {

using engine::PngFile;

struct PlatformPngFile : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the template has to be a writable array,
        // not a pointer to a literal.
        char tmpl[] = "/tmp/hidehunt-png-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PlatformPngFile, WritesAndReadsBackTheSamePixelsTopRowFirst) {
    const int w = 3, h = 2;
    std::vector<std::uint8_t> rgba;
    // Pixel i gets the bytes i*40, 255-i, 0 or 255, and 100+i, so pixel 1 is 40, 254, 255, 101. No
    // two pixels are equal, so flipped rows or swapped channels show up in the final comparison.
    for (int i = 0; i < w * h; ++i)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i),
                                 static_cast<std::uint8_t>(i % 2 ? 255 : 0), static_cast<std::uint8_t>(100 + i)});
    std::string error;
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(PngFile::Write(path, rgba, w, h, error)) << error;
    PngFile::Image img;
    ASSERT_TRUE(PngFile::Read(path, img, error)) << error;
    EXPECT_EQ(img.width, w);
    EXPECT_EQ(img.height, h);
    EXPECT_EQ(img.rgba, rgba);
}

TEST_F(PlatformPngFile, ProblemsComeBackAsMessagesNamingTheFile) {
    std::string error;
    const std::vector<std::uint8_t> four(4, 255);
    struct Case {
        const char* what;
        std::string path;
        int w, h;
        const std::vector<std::uint8_t>* pixels;
        const char* says;
    };
    const std::vector<std::uint8_t> none;
    // Four bytes are exactly one RGBA pixel: enough for the 1x1 cases, while 2x2 would need 16.
    const Case cases[] = {
        {"zero size", (dir / "a.png").string(), 0, 1, &four, "0x1"},
        {"short buffer", (dir / "b.png").string(), 2, 2, &four, "4 bytes for a 2x2"},
        {"no such folder", (dir / "missing" / "c.png").string(), 1, 1, &four, "missing"},
        // A full disk used to count as a written picture.
        {"full disk", "/dev/full", 1, 1, &four, "No space left"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message left by the previous case cannot satisfy the checks below.
        error.clear();
        EXPECT_FALSE(PngFile::Write(c.path, *c.pixels, c.w, c.h, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
    }

    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "a failed write removes only plain files";

    PngFile::Image img;
    EXPECT_FALSE(PngFile::Read((dir / "nothing.png").string(), img, error));
    EXPECT_NE(error.find("nothing.png"), std::string::npos);
    const auto text = dir / "text.png";
    std::ofstream(text) << "not a picture";
    EXPECT_FALSE(PngFile::Read(text.string(), img, error));
    EXPECT_NE(error.find("text.png"), std::string::npos);
}

}  // namespace
