#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;  // run this many frames, then quit
    unsigned seed = 5489u;
    std::string dataDir;              // empty: the default data folder
    float fixedStep = 1.0f / 60.0f;   // headless frame length in seconds
    bool verbose = false;
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string UsageText();
