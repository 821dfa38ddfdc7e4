/*
 * Numbers the game's panels and gives each number its name as text. Since a panel's kind is read
 * from its name, the enum and the EnumNames table have to be changed together: a new panel needs a
 * value here, a row there, and a name holding the right word.
 */
#pragma once

#include <array>

#include "engine/assets/EnumNames.h"

namespace game {

// Every panel of the game, one reusable panel per value. The name decides the
// panel's kind (see GetPanelType): keep "Screen" / "Popup" in the names.
enum class UiPanelType {
    // Also what UIPanel::GetId returns unless a panel overrides it, so a concrete panel needs a
    // value of its own.
    None = 0,
    MainScreen = 1,
    PopupSetting = 2,
    PopupRate = 3,
    PopupTutorial = 4,
    PopupNoInternet = 5,
    PopupNotification = 6,
    PlayScreen = 7,
    // Samples of the panel framework; the game never shows them.
    DemoPopup = 8,
    DemoBottomPopup = 9,
    DemoSidePopup = 10,
    // The kind word may stand at either end of the name: here it leads, in MainScreen it closes.
    // Apart from None and SdkPlaceHolder, each name holds just one of the two words, and a new
    // name should too, so that its kind stays clear.
    ScreenDemoShop = 11,
    PopupOnlineReward = 12,
    PopupLuckyWheel = 13,
    PopupOfflineReward = 14,
    PopupChestRoom = 15,
    PopupDailyReward = 16,
    PopupLeaderboard = 17,
    PopupConsent = 18,
    PopupInterAdsNotif = 19,
    CharacterPoseSelectScreen = 20,
    VictoryScreen = 21,
    LoseScreen = 22,
    PopupUnlockMap = 23,
    UnlockGunScreen = 24,
    // Contains the whole of PlayScreen's name, so the two can be told apart only by comparing full
    // names, not by searching for a part.
    HidePlayScreen = 25,
    PopupShop = 26,
    RoleScreen = 27,
    PopupReload = 28,
    PopupGunReward = 29,
    RehydratePopup = 30,
    // Never shown: its kind is None.
    SdkPlaceHolder = 31,
};

// One row for each value, 0 to 31, in the order of the enum. The length comes from the rows, so
// the compiler does not notice one left out. The text must match the enumerator's spelling,
// because a slip in it could change the kind read from the name.
constexpr auto EnumNames(UiPanelType) {
    return std::to_array<engine::EnumEntry<UiPanelType>>({
        {UiPanelType::None, "None"},
        {UiPanelType::MainScreen, "MainScreen"},
        {UiPanelType::PopupSetting, "PopupSetting"},
        {UiPanelType::PopupRate, "PopupRate"},
        {UiPanelType::PopupTutorial, "PopupTutorial"},
        {UiPanelType::PopupNoInternet, "PopupNoInternet"},
        {UiPanelType::PopupNotification, "PopupNotification"},
        {UiPanelType::PlayScreen, "PlayScreen"},
        {UiPanelType::DemoPopup, "DemoPopup"},
        {UiPanelType::DemoBottomPopup, "DemoBottomPopup"},
        {UiPanelType::DemoSidePopup, "DemoSidePopup"},
        {UiPanelType::ScreenDemoShop, "ScreenDemoShop"},
        {UiPanelType::PopupOnlineReward, "PopupOnlineReward"},
        {UiPanelType::PopupLuckyWheel, "PopupLuckyWheel"},
        {UiPanelType::PopupOfflineReward, "PopupOfflineReward"},
        {UiPanelType::PopupChestRoom, "PopupChestRoom"},
        {UiPanelType::PopupDailyReward, "PopupDailyReward"},
        {UiPanelType::PopupLeaderboard, "PopupLeaderboard"},
        {UiPanelType::PopupConsent, "PopupConsent"},
        {UiPanelType::PopupInterAdsNotif, "PopupInterAdsNotif"},
        {UiPanelType::CharacterPoseSelectScreen, "CharacterPoseSelectScreen"},
        {UiPanelType::VictoryScreen, "VictoryScreen"},
        {UiPanelType::LoseScreen, "LoseScreen"},
        {UiPanelType::PopupUnlockMap, "PopupUnlockMap"},
        {UiPanelType::UnlockGunScreen, "UnlockGunScreen"},
        {UiPanelType::HidePlayScreen, "HidePlayScreen"},
        {UiPanelType::PopupShop, "PopupShop"},
        {UiPanelType::RoleScreen, "RoleScreen"},
        {UiPanelType::PopupReload, "PopupReload"},
        {UiPanelType::PopupGunReward, "PopupGunReward"},
        {UiPanelType::RehydratePopup, "RehydratePopup"},
        {UiPanelType::SdkPlaceHolder, "SdkPlaceHolder"},
    });
}

}  // namespace game
