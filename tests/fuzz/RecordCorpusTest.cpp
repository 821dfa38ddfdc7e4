#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fuzz/RecordRoundTrip.h"

namespace {

// The fuzzer's seed corpus, replayed on every build: each record loads, saves
// and loads to the same text.
TEST(RecordFuzzCorpus, EverySeedRecordRoundTrips) {
    const std::filesystem::path corpus = std::filesystem::path(HIDEHUNT_SOURCE_DIR) / "tests/fuzz/record_corpus";
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string why;
        EXPECT_TRUE(fuzz::RecordRoundTrips(text.str(), why)) << entry.path().filename() << "\n" << why;
        ++seeds;
    }
    EXPECT_GT(seeds, 0) << "no seed records in " << corpus;
}

}  // namespace
