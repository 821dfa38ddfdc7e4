/*
 * Has the bot open the lucky wheel from the main screen, spin it while its button can be tapped,
 * then close it, all through the hand's taps.
 */
#include "game/hunt/AutoPlayerWheel.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/data/UserData.h"
#include "game/hunt/AutoPlayerHand.h"
#include "game/progression/MainScreen.h"
#include "game/rewards/PopupLuckyWheel.h"
#include "game/ui/QoButton.h"

namespace game {

namespace {

engine::Button* ButtonNamed(UIPanel& panel, const std::string& name) {
    for (engine::Button* b : panel.gameObject().GetComponentsInChildren<engine::Button>())
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

}  // namespace

bool AutoPlayerWheel::MainScreenTick(MainScreen& main, AutoPlayerHand& hand) {
    // Zero still counts as waiting; only a negative remaining time goes on to the tap.
    if (PopupLuckyWheel::GetRemainTime() >= 0) return false;
    engine::Button* open = ButtonNamed(main, "LuckyWheelButton");
    return open && hand.TapButton(open);
}

bool AutoPlayerWheel::PopupTick(UIPanel& popup, AutoPlayerHand& hand) {
    auto* wheel = dynamic_cast<PopupLuckyWheel*>(&popup);
    if (!wheel) return false;
    // True claims the popup without a tap, so a running spin is left to end.
    if (wheel->isSpinning()) return true;
    if (QoButton* spin = wheel->spinBtn.get(); spin && spin->interactable() && hand.TapButton(spin)) return true;
    // Reached when the spin button is missing, not interactable or its tap was refused.
    if (engine::Button* close = ButtonNamed(*wheel, "CloseButton")) hand.TapButton(close);
    return true;
}

std::string AutoPlayerWheel::FormatRewards(const UserData& user) {
    std::ostringstream out;
    // The leading space lets this be appended to a report line, as in " keys=2 score=150 spins=3".
    out << " keys=" << user.KeyCount() << " score=" << user.score << " spins=" << user.luckyWheelProgress;
    return out.str();
}

}  // namespace game
