#pragma once

#include <functional>

#include "engine/core/EngineSubsystem.h"

namespace engine {
class Engine;
}

namespace game {

class GameData;

// What the UI framework asks of the game flow, per engine:
// `engine.Subsystem<GameFlowLink>()`. The game manager fills it in its
// creation step (and the app-open ad manager its flag), so the UI code needs
// neither header; tests fill it by hand.
//
// Every hook may be left empty; the defaults say what an absent owner means.
class GameFlowLink final : public engine::EngineSubsystem {
public:
    explicit GameFlowLink(engine::Engine& /*engine*/) {}

    // The save record in memory (the game manager's `data`). Empty or null:
    // there is no game manager, and whatever reads the record does nothing.
    std::function<GameData*()> gameData;
    // The game manager's AddMoney (adds, then dispatches OnMoneyChange(true)).
    std::function<void(int)> addMoney;
    // The game manager's SaveData: writes the record now; false when it failed.
    std::function<bool()> saveData;
    // Whether advertisements are on (the game manager's EnableAds); on when empty.
    std::function<bool()> enableAds;
    // Whether the opening app-open ad phase is over (the app-open ad manager's
    // showedFirstOpenAd). Empty: there is no such manager, so nothing holds a
    // scene back for an opening ad.
    std::function<bool()> showedFirstOpenAd;

    GameData* Data() const { return gameData ? gameData() : nullptr; }
    // False when there is no game manager to pay into.
    bool AddMoney(int value) const {
        if (!addMoney) return false;
        addMoney(value);
        return true;
    }
    // False without a game manager or when the write failed.
    bool SaveData() const { return saveData && saveData(); }
    // Credits `value` and saves at once, so a prize survives a crash right
    // after it; false when either step could not be done.
    bool AddMoneyAndSave(int value) const { return AddMoney(value) && SaveData(); }
    bool EnableAds() const { return enableAds ? enableAds() : true; }
    bool ShowedFirstOpenAd() const { return showedFirstOpenAd ? showedFirstOpenAd() : true; }

    // The link of `engine`, if anything made one; null otherwise.
    static GameFlowLink* Find(engine::Engine& engine);
    // The link of the current engine, if any.
    static GameFlowLink* Current();
};

}  // namespace game
