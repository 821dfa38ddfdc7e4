#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/bonus/BonusMapReader.h"
#include "game/data/BonusMapData.h"
#include "game/data/GameContent.h"
#include "game/hide/BotHunterConfig.h"
#include "game/hide/HideRoundConfig.h"
#include "game/hide/HideScreensConfig.h"
#include "game/hunt/GunModels.h"
#include "game/hunt/HunterConfig.h"
#include "game/progression/ProgressionConfig.h"
#include "game/rewards/RewardsConfig.h"

namespace game {

class ContentSession;
class GameContentLoader;

// What one reading of the whole content folder holds.
struct LoadedContent {
    std::shared_ptr<const GameContent> game;
    GunModels guns;
    std::optional<BonusMapData> bonusMap;
    HunterConfig hunter;
    BotHunterConfig botHunter;
    HideRoundConfig hideRound;
    HideScreensConfig hideScreens;
    ProgressionConfig progression;
    RewardsConfig rewards;
};

// Every content file of the game, in the order they are read (a file may name
// entries of one above it), with what each fills. Start-up and
// --validate-content both walk this one table, so a file checked by one is
// checked by the other, and every problem is listed once.
class ContentCatalog {
public:
    // One reading in progress.
    struct Walk;

    struct Entry {
        std::string file;   // under the content folder; <name> where the file is named by another
        std::string fills;  // what it fills
        std::function<void(Walk&)> read;
    };

    struct Result {
        LoadedContent content;
        // Each problem once, "content/game/x.json: field.path: problem", in the order
        // met; empty when the content is sound.
        std::vector<std::string> problems;
    };

    static const std::vector<Entry>& Entries();
    // Reads every file of the table and goes on past problems.
    static Result Load(const std::filesystem::path& contentDir);
};

}  // namespace game
