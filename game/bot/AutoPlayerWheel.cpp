/*
 * Plays the lucky wheel, the chest room and the leaderboard through the hand's taps, and puts the
 * level's key on the aim list. MainScreenTick opens the wheel from the lobby; PopupTick then
 * handles whichever of the three popups is on top, with at most one tap per call. True means the
 * frame is taken, even when the bot only waited.
 */
#include "game/bot/AutoPlayerWheel.h"

#include <iterator>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/bot/AutoPlayerHand.h"
#include "game/core/GameManager.h"
#include "game/data/UserData.h"
#include "game/hunt/LevelKey.h"
#include "game/progression/MainScreen.h"
#include "game/rewards/ChestItem.h"
#include "game/rewards/PopupChestRoom.h"
#include "game/rewards/PopupLeaderboard.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

constexpr float kSettleSeconds = 0.5f;

// Null when no button under the panel has that name, so callers test the result before tapping.
engine::Button* ButtonNamed(UIPanel& panel, const std::string& name) {
    for (engine::Button* b : panel.gameObject().GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

}  // namespace

bool AutoPlayerWheel::MainScreenTick(MainScreen& main, AutoPlayerHand& hand) {
    if (PopupLuckyWheel::GetRemainTime() >= 0) return false;
    const GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    // The sign keeps a bonus level apart from the normal level of the same number: 7 and -7 each
    // get their own try.
    const int level = gm->isBonusLevel ? -gm->data.user.level : gm->data.user.level;
    if (level == _triedOn) return false;
    // A press while the lobby is still coming up can reach the level behind it.
    if (main.idleTime() < kSettleSeconds) return true;
    engine::Button* open = ButtonNamed(main, "LuckyWheelButton");
    if (!open || !hand.TapButton(open)) return false;
    // Noted only once the tap is booked, so a button that could not be reached is tried again on a
    // later call.
    _triedOn = level;
    return true;
}

bool AutoPlayerWheel::PopupTick(UIPanel& popup, AutoPlayerHand& hand) {
    if (auto* room = dynamic_cast<PopupChestRoom*>(&popup)) {
        // Every chest the keys open, then out.
        if (const GameManager* gm = GameManager::Instance(); gm && gm->data.user.KeyCount() > 0)
            for (const auto& c : room->chestItems)
                if (ChestItem* chest = c.get(); chest && !chest->Claimed() && hand.TapButton(chest->chestButton.get()))
                    return true;
        // Reached when no key is left or no unclaimed chest can be tapped. The frame is taken even
        // if the close tap fails, and the next call tries again.
        if (engine::Button* close = ButtonNamed(*room, "CloseButton")) hand.TapButton(close);
        return true;
    }
    if (auto* board = dynamic_cast<PopupLeaderboard*>(&popup)) {
        // Watches the climb, then goes on (past the offer of bought points too).
        for (QoButton* b : {board->continueButton.get(), board->refuseAddRankButton.get()})
            if (b && hand.TapButton(b)) return true;
        // Neither button can be tapped yet, so the frame is spent waiting.
        return true;
    }
    auto* wheel = dynamic_cast<PopupLuckyWheel*>(&popup);
    if (!wheel) return false;
    // Tested before the buttons: with the spin button out of reach during a turn, the code below
    // would go on to close the wheel.
    if (wheel->isSpinning()) return true;
    if (QoButton* spin = wheel->spinBtn.get(); spin && spin->interactable() && hand.TapButton(spin)) return true;
    if (engine::Button* close = ButtonNamed(*wheel, "CloseButton")) hand.TapButton(close);
    return true;
}

void AutoPlayerWheel::AddKeyAim(std::vector<AutoPlayerAim::AimPoint>& points) {
    // The alive test below keeps its own copy of this reference and asks it afresh at each call,
    // so it stays usable after this function returns.
    const engine::Ref<LevelKey> key = LevelKey::Current;
    if (!key) return;
    // First: the last hider's shot ends the level, key or not.
    std::vector<AutoPlayerAim::AimPoint> parts = AutoPlayerAim::PartsOf(*key, [key] { return key.get() != nullptr; });
    points.insert(points.begin(), std::make_move_iterator(parts.begin()), std::make_move_iterator(parts.end()));
}

std::string AutoPlayerWheel::FormatRewards(const UserData& user) {
    std::ostringstream out;
    // Each field starts with a space, so the text can follow other fields on one line.
    out << " keys=" << user.KeyCount() << " score=" << user.score << " spins=" << user.luckyWheelProgress;
    return out.str();
}

}  // namespace game
