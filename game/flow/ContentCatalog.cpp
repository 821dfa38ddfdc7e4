/*
 * Reads the whole content folder in one pass over a table whose entries each know how to read one
 * file. Load creates a Walk, hands it to each entry in table order, and returns what was filled
 * together with the problems the session gathered. The game configuration builds up inside
 * GameContentLoader and is taken out after the last entry; the other results go straight into the
 * Walk's LoadedContent.
 */
#include "game/flow/ContentCatalog.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentNode.h"
#include "engine/audio/SoundBankReader.h"
#include "game/data/ContentSession.h"
#include "game/data/GameContentLoader.h"
#include "sdk/core/SdkSettings.h"

namespace game {

// The state the entries of one Load share. Collect mode lets the session gather problems so that
// the pass can go on to the next file.
struct ContentCatalog::Walk {
    explicit Walk(const std::filesystem::path& dir)
        : contentDir(dir), session(dir, engine::ContentReader::Mode::Collect), game(session) {}

    // Whether a problem has already been told about `file` (its own reader's report would repeat it).
    bool HasProblemIn(const std::string& file) const {
        // The colon closes the name, so a file whose name merely begins with the same text does
        // not match.
        const std::string prefix = session.NameOf(file) + ":";
        for (const std::string& p : session.problems())
            if (p.starts_with(prefix)) return true;
        return false;
    }

    std::filesystem::path contentDir;
    // Declared before game, which is constructed from it; members are initialised in declaration
    // order.
    ContentSession session;
    GameContentLoader game;
    LoadedContent out;
};

namespace {

constexpr const char* kSoundsFile = "audio/sounds.json";

template <class Config>
ContentCatalog::Entry Tuning(const char* fills, Config LoadedContent::*slot) {
    // The member pointer ties the configuration type to its field of LoadedContent, so a
    // mismatched pair does not compile.
    return {Config::kFile, fills,
            [slot](ContentCatalog::Walk& w) { w.out.*slot = w.session.Open(Config::kFile).template As<Config>(); }};
}

// The sound bank has a reader of its own that stops at its first problem.
void ReadSoundBank(ContentCatalog::Walk& w) {
    if (w.HasProblemIn(kSoundsFile)) return;
    // A file that cannot be opened raises nothing here: Parse then receives an empty text.
    std::ifstream in(w.session.PathOf(kSoundsFile), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        engine::SoundBankReader::Parse(text.str(), w.session.NameOf(kSoundsFile));
    } catch (const std::exception& e) {
        // Turns the parser's exception into an ordinary problem, so the entries after this one
        // still run.
        w.session.Report(e.what());
    }
}

void ReadSdkSettings(ContentCatalog::Walk& w) {
    // Read for its problems only: LoadedContent has no field for these settings, and the object
    // ends with the function.
    sdk::SdkSettings settings;
    settings.ReadFrom(w.session.Open(sdk::SdkSettings::kContentFile), w.contentDir);
}

std::vector<ContentCatalog::Entry> BuildEntries() {
    std::vector<ContentCatalog::Entry> entries;
    // The step's reader is copied into the closure, which outlives the loop.
    for (const GameContentLoader::Step& step : GameContentLoader::Steps())
        entries.push_back({step.file, step.fills, [read = step.read](ContentCatalog::Walk& w) { read(w.game); }});
    // Must follow the game steps: ReadSoundBank skips a file with a reported problem, and it can
    // see only what earlier entries reported.
    entries.push_back({kSoundsFile, "the sounds the game plays", ReadSoundBank});
    entries.push_back(
        {GunModels::kFile, "GunModels: the gun, its skins, bullets and trails",
         [](ContentCatalog::Walk& w) { w.out.guns = GunModels::Read(w.session.Open(GunModels::kFile)); }});
    // The file text is a pattern for display; LoadPlanned finds the actual file.
    entries.push_back({std::string(BonusMapReader::kFolder) + "/<bonusMapPrefab>.json",
                       "BonusMapData of the bonus map the level plan names",
                       [](ContentCatalog::Walk& w) { w.out.bonusMap = BonusMapReader::LoadPlanned(w.session); }});
    entries.push_back(Tuning("HunterConfig: the hunter rig", &LoadedContent::hunter));
    entries.push_back(Tuning("BotHunterConfig: the bot hunter of the hide levels", &LoadedContent::botHunter));
    entries.push_back(Tuning("HideRoundConfig: the hide round's scene", &LoadedContent::hideRound));
    entries.push_back(Tuning("HideScreensConfig: the hide screens", &LoadedContent::hideScreens));
    entries.push_back(Tuning("ProgressionConfig: the result screens", &LoadedContent::progression));
    entries.push_back({RewardsConfig::kFile,
                       "RewardsConfig: the lucky wheel, the chest room's keys and the leaderboard's scores",
                       [](ContentCatalog::Walk& w) { w.out.rewards = RewardsConfig::Read(w.session); }});
    entries.push_back({sdk::SdkSettings::kContentFile, "SdkSettings: how the local services behave", ReadSdkSettings});
    return entries;
}

}  // namespace

const std::vector<ContentCatalog::Entry>& ContentCatalog::Entries() {
    // Built once, on first use, and shared by later loads. The readers get their Walk as an
    // argument, so the table keeps nothing from one load to the next.
    static const std::vector<Entry> entries = BuildEntries();
    return entries;
}

ContentCatalog::Result ContentCatalog::Load(const std::filesystem::path& contentDir) {
    Walk walk(contentDir);
    for (const Entry& entry : Entries()) entry.read(walk);
    // Taken only after the loop, since the game steps fill the loader.
    walk.out.game = std::make_shared<const GameContent>(walk.game.Take());
    return {std::move(walk.out), walk.session.problems()};
}

}  // namespace game
