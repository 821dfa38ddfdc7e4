#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line asked for.
struct Options {
    bool help = false;
    bool headless = false;
    std::optional<long long> frames;  // run this many frames, then quit
    std::optional<int> autoplay;      // a bot plays this many levels headless, then quits
    unsigned seed = 5489u;
    std::string dataDir;             // empty: the default data folder
    float fixedStep = 1.0f / 60.0f;  // headless frame length in seconds
    bool fixedStepGiven = false;     // windowed runs then use it too, for repeatable frames
    bool verbose = false;
    bool stats = false;  // after a headless run, frames and game time on stderr
    // Windowed mode.
    int windowWidth = 540;  // portrait, as on the phone
    int windowHeight = 960;
    float renderScale = 1.0f;       // share of the window's resolution drawn (0.5..1)
    std::string screenshot;         // write the last frame here as PNG
    bool offline = false;           // report no internet whatever the network says
    bool mute = false;              // windowed without the sound device
    std::optional<double> adsFill;  // every ad fills with this chance (0..1)
    bool adsOff = false;            // the remote configuration switches ads off
    bool skipWaits = false;         // pass the logo at once, no wait for the opening ad
    std::string contentDir;         // empty: found next to the program or its source tree
    bool validateContent = false;   // check every content file, list the problems, exit
    // The sample scene (engine/samples) instead of the game, with its variants.
    bool sample = false;
    bool sampleNight = false;
    bool sampleNoOutline = false;
    bool sampleNoUi = false;
};

// Parses argv; on a bad flag returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

std::string UsageText();
