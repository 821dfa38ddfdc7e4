/*
 * Checks how the game behaves when its data folder has no room left, first as a separate process
 * and then in-process through the harness. Both tests keep the data folder on a tiny mounted disk
 * and switch failure on and off by writing and removing one filler file beside it. Results are
 * judged by exit code, printed text, the notice on screen and the record read back from disk. The
 * order of steps matters, since each starts from the record the one before left.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/data/Database.h"
#include "game/popups/PopupNotification.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UiPanelType.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GameProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::GameHarness;
using test_support::HarnessOptions;
using test_support::RunGameProgram;

// A small tmpfs the test can fill to the last byte and free again. Mounting needs
// root; where that is missing the tests skip.
class SmallDisk {
public:
    // folder_ is declared before mount_, so it already exists when the mount path is built from
    // it.
    SmallDisk() : mount_(folder_ / "disk") {
        std::filesystem::create_directories(mount_);
        const std::string cmd = "mount -t tmpfs -o size=2m tmpfs '" + mount_.string() + "' 2>/dev/null";
        // The root check comes first, so without root the mount command is not even tried.
        mounted_ = ::geteuid() == 0 && std::system(cmd.c_str()) == 0;
    }
    ~SmallDisk() {
        // This runs before folder_ is destroyed, so the disk is detached before its parent folder
        // goes. The lazy -l detaches it even if something still holds a file open.
        if (mounted_) std::system(("umount -l '" + mount_.string() + "'").c_str());
    }
    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return mount_; }
    std::filesystem::path data() const { return mount_ / "data"; }
    // Writes a filler file until the disk refuses more.
    void Fill() const {
        std::ofstream out(mount_ / "filler", std::ios::binary);
        // The disk holds 2 MiB, so at most 512 blocks of 4096 bytes fit. Flushing after each block
        // brings the refusal to light at once instead of leaving it in the stream's buffer.
        const std::vector<char> block(4096, '\0');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }
    // Removes the filler only; whatever the game wrote under data() stays. A missing filler is no
    // error.
    void Free() const { std::filesystem::remove(mount_ / "filler"); }

private:
    test_support::TempFolder folder_{"full-disk"};
    std::filesystem::path mount_;
    bool mounted_ = false;
};

// Opens the folder afresh on each call, so the answer comes from what is on disk and not from a
// running game's memory.
std::optional<game::GameData> StoredRecord(const std::filesystem::path& dataDir) {
    engine::PlayerPrefs prefs(dataDir);
    return game::Database::LoadData(prefs);
}

std::string Autoplay(int levels, const SmallDisk& disk) {
    return "--autoplay " + std::to_string(levels) + " --seed 1 --data-dir '" + disk.data().string() + "'";
}

// The whole program on a disk that is full, or fills up while the bot plays: it
// says the disk is full, fails, and what was stored before is still there.
TEST(FullDisk, TheProgramSaysTheDiskIsFullFailsAndKeepsWhatWasStored) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    // A run with room sets the baseline: one level won moves the record from level 1 to 2.
    ASSERT_EQ(RunGameProgram(Autoplay(1, disk)).code, 0);
    ASSERT_EQ(StoredRecord(disk.data())->user.level, 2);

    disk.Fill();
    const test_support::ProgramRun full = RunGameProgram(Autoplay(1, disk));
    EXPECT_NE(full.code, 0) << full.output;
    EXPECT_NE(full.output.find("the disk is full"), std::string::npos) << full.output;
    disk.Free();
    EXPECT_EQ(StoredRecord(disk.data())->user.level, 2) << "a run on a full disk breaks nothing";

    // Filled while playing: once the first level's line is out, nothing more fits.
    const std::string cmd = std::string(HIDEHUNT_BINARY_DIR) + "/app/hidehunt " + Autoplay(3, disk) + " 2>&1";
    // A pipe is used here because the test must act while the program is still running. popen
    // reads standard output only, hence the 2>&1 in the command.
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> line{};
    bool filled = false;
    while (std::fgets(line.data(), static_cast<int>(line.size()), pipe)) {
        output += line.data();
        // rfind with position 0 is a prefix test, and the trailing space keeps "level=20" from
        // matching. The stored record is at level 2, so that is the first level this run plays.
        if (!filled && std::string(line.data()).rfind("level=2 ", 0) == 0) {
            disk.Fill();
            filled = true;
        }
    }
    const int status = pclose(pipe);
    // Had the line never come, the disk would never have been filled and the checks below would
    // prove nothing.
    ASSERT_TRUE(filled) << output;
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << "progress it could not save is a failed run\n" << output;
    EXPECT_NE(output.find("could not be saved"), std::string::npos) << output;
    EXPECT_NE(output.find("the disk is full"), std::string::npos) << output;
    disk.Free();
    const std::optional<game::GameData> after = StoredRecord(disk.data());
    ASSERT_TRUE(after.has_value());
    // At least 3 rather than exactly 3: the program plays on while the test reads its output, so a
    // later win may be stored before the disk is full.
    EXPECT_GE(after->user.level, 3) << "level 2, won before the disk filled, is kept";
    const std::string headless = "--headless --frames 120 --data-dir '" + disk.data().string() + "'";
    EXPECT_EQ(RunGameProgram(headless).code, 0) << "with room again the game runs and saves";
}

// In the game the player reads it: once when saving starts to fail, and again
// only after a save has worked in between.
TEST(FullDisk, ThePlayerIsToldOnceWhenSavingStartsToFail) {
    SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
    HarnessOptions o;
    o.dataDir = disk.data();
    o.skipWaits = true;
    o.adsOff = true;
    // Declared after the disk, so the harness is destroyed first, while its data folder is still
    // mounted.
    GameHarness h(o);
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(game::UiPanelType::PopupConsent); }, 15.0f));
    ASSERT_TRUE(h.Click("PopupConsent/AgreeButton"));
    ASSERT_TRUE(h.StepUntil([&] { return h.IsShowing(game::UiPanelType::MainScreen); }, 30.0f));
    // Gives the notice's text only while its panel is active; a panel that is absent or hidden
    // gives nullopt, so has_value() means the player can read it now.
    auto notice = [] {
        game::GUIManager* gui = game::GUIManager::Instance();
        auto* panel = dynamic_cast<game::PopupNotification*>(gui->GetPanel(game::UiPanelType::PopupNotification));
        return panel && panel->gameObject().activeInHierarchy() && panel->txtMessage
                   ? std::optional<std::string>(panel->txtMessage->text())
                   : std::nullopt;
    };
    const int before = *h.Money();

    disk.Fill();
    h.gm()->AddMoney(10);
    h.Step();
    ASSERT_TRUE(notice().has_value());
    EXPECT_NE(notice()->find("the disk is full"), std::string::npos) << *notice();
    h.StepSeconds(7.0f);
    ASSERT_FALSE(notice().has_value()) << "the notice closes by itself";
    h.gm()->AddMoney(10);
    h.Step();
    EXPECT_FALSE(notice().has_value()) << "a second failure in a row is not told again";

    disk.Free();
    h.gm()->AddMoney(10);
    // Two additions failed to save and the third worked, so 3 x 10 = 30 coins must be there: a
    // failed save does not roll back the money in memory.
    EXPECT_EQ(h.SavedRecord()->user.money, before + 30) << "the next save that works keeps every coin";
    disk.Fill();
    h.gm()->AddMoney(10);
    h.Step();
    EXPECT_TRUE(notice().has_value()) << "after a save that worked, a new failure is told";

    // Lets the previous notice close, then makes one save with room. Without that save the next
    // failure would be another in a row and stay silent.
    h.StepSeconds(7.0f);
    disk.Free();
    h.gm()->AddMoney(10);
    disk.Fill();
    h.gm()->controls.invertLook = !h.gm()->controls.invertLook;
    EXPECT_FALSE(h.gm()->SaveControls());
    h.Step();
    EXPECT_TRUE(notice().has_value()) << "the control settings' own key is told the same way";
    disk.Free();
}

}  // namespace
