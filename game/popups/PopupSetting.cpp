/*
 * Shows the game's settings and changes them one click at a time. Layout builds six rows and
 * connects each button to a handler; a handler changes the value in the game manager, calls
 * Refresh to redraw the rows, then commits. Sound, music and vibration live in the save record and
 * go through Commit, while look speed, inverted look and colour-safe live in the manager's
 * controls and go through CommitControls. Both commits end by dispatching OnUpdateSetting. The
 * panel keeps no copy of the values, so Refresh can be called at any moment.
 */
#include "game/popups/PopupSetting.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/data/ConfigManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelFrame.h"
#include "game/ui/QoButton.h"
#include "game/ui/QoVibrate.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// A switch that is off turns slate instead of green, with white writing: off must not
// look like on, and the word reads at 6:1 or better.
constexpr engine::Color kOffFace{0.33f, 0.36f, 0.42f};

// --- the popup's layout, portrait 1080 x 1920 ---

struct SwitchRowLook {
    const char* name;
    const char* label;
};

// The rows run down from the content's top, a label on the left half and a switch at three quarters across.
struct SettingLayout {
    engine::Vector2 window{900.0f, 1640.0f};
    float rowHeight = 180.0f;
    // The first row's centre sits this many rows below the top.
    float firstRowAt = 0.6f;
    // Layout picks these rows by index, 0 to 5, and wires each to a fixed handler. Reordering the
    // entries here without changing Layout would put a label beside another setting's switch.
    SwitchRowLook rows[6]{{"Sound", "Sound"},
                          {"Music", "Music"},
                          {"Vibrate", "Vibration"},
                          {"LookSpeed", "Look speed"},
                          {"InvertLook", "Invert look"},
                          {"ColourSafe", "Colour-safe"}};
    UiSpot switchButton{"Switch", {0.78f, 0.5f}, {}, {300.0f, 130.0f}};
    // The labels take this share of the row's width, at this size.
    float labelWidth = 0.58f;
    int labelSize = 60;
    // The desktop controls, listed under the rows.
    UiSpot controls{"Controls", {0.5f, 1.0f}, {0.0f, -1250.0f}, {820.0f, 260.0f}};
    const char* controlsText =
        "Drag: look around\nHold Space, right button or wheel: scope\nLet go: shoot\n"
        "Esc: back; in a level, settings";
    int controlsSize = 34;
};
constexpr SettingLayout kLayout{};

struct SwitchRow {
    QoButton* button = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
};

// A label on the left and the row's button on the right, without its face.
QoButton& MakeRowButton(engine::Transform& parent, int index) {
    const SwitchRowLook& look = kLayout.rows[index];
    engine::RectTransform& row = engine::UIBuilder::CreateRect(parent, look.name);
    // Both anchors lie on the content's top edge, from its left to its right. In the sizeDelta
    // below, x = 0 therefore means the full width, while y is the plain height.
    row.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    row.set_sizeDelta({0.0f, kLayout.rowHeight});
    // Negative y runs downwards: row 0 is centred at -180 * 0.6 = -108 and row 5 at -180 * 5.6 =
    // -1008.
    row.set_anchoredPosition({0.0f, -kLayout.rowHeight * (static_cast<float>(index) + kLayout.firstRowAt)});

    engine::Text& text = UiLook::Label(row.transform(), "Label", look.label, kLayout.labelSize, UiLook::kTextDark);
    engine::RectTransform& textRect = *text.rectTransform();
    textRect.SetAnchors({0.0f, 0.0f}, {kLayout.labelWidth, 1.0f});
    textRect.set_sizeDelta({0.0f, 0.0f});

    const UiSpot& spot = kLayout.switchButton;
    // The caption is empty because the callers put their own text on the button: ON and OFF, or a
    // value.
    QoButton& button = QoButton::Create(row.transform(), spot.name, "", spot.size, UiLook::kButton);
    spot.Apply(button.gameObject());
    return button;
}

// A label on the left, a button on the right showing the current value.
engine::Text& MakeValueRow(engine::Transform& parent, int index, QoButton*& button) {
    // The button goes back through the reference parameter and the text through the return value.
    // The text stays empty until Refresh fills it.
    button = &MakeRowButton(parent, index);
    engine::Text& value = UiLook::Label(button->transform(), "Value", "", UiLook::kBodySize, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*value.rectTransform());
    return value;
}

// A label on the left, a switch on the right showing ON or OFF.
SwitchRow MakeRow(engine::Transform& parent, int index) {
    SwitchRow result;
    result.button = &MakeRowButton(parent, index);

    engine::Transform& face = result.button->transform();
    engine::Text& on = UiLook::Label(face, "On", "ON", UiLook::kBodySize, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*on.rectTransform());
    // The off face covers the green one while it shows.
    engine::Image& off = UiLook::RoundedBox(face, "Off", kLayout.switchButton.size, kOffFace);
    // The cover lies over the button, so it is kept out of raycasts to leave clicks to the button
    // beneath.
    off.set_raycastTarget(false);
    engine::UIBuilder::Stretch(*off.rectTransform());
    engine::Text& offLabel = UiLook::Label(off.transform(), "Label", "OFF", UiLook::kBodySize, UiLook::kTextLight);
    engine::UIBuilder::Stretch(*offLabel.rectTransform());
    // The two halves differ: on is just the word, while off is the whole slate cover with its
    // label as a child, so switching the cover hides or shows both.
    result.on = &on.gameObject();
    result.off = &off.gameObject();
    return result;
}

// Takes null for either object, as the panel's references may be empty. With both present, exactly
// one is active afterwards.
void ShowPair(engine::GameObject* on, engine::GameObject* off, bool state) {
    if (on) on->SetActive(state);
    if (off) off->SetActive(!state);
}

// The pointer leads into the game manager's own record, so writing through it changes the live
// settings. It is fetched anew for each use and is null when there is no manager.
GameData* Data() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->data : nullptr;
}

}  // namespace

PopupSetting* PopupSetting::Show() {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<PopupSetting*>(gui->NewPanel(UiPanelType::PopupSetting));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init();
    return panel;
}

void PopupSetting::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void PopupSetting::Init() { Refresh(); }

// Only reads the settings and updates the display; it neither saves nor notifies. Without a game
// manager the rows stay as they were.
void PopupSetting::Refresh() {
    const GameData* data = Data();
    if (!data) return;
    // A volume is shown as a switch: anything above 0 counts as ON, so 0.3 and 1.0 look the same.
    ShowPair(soundOn.get(), soundOff.get(), data->setting.soundVolume > 0.0f);
    ShowPair(musicOn.get(), musicOff.get(), data->setting.musicVolume > 0.0f);
    ShowPair(vibrateOn.get(), vibrateOff.get(), data->setting.haptic);
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (engine::Text* text = lookSpeedText.get()) text->set_text(SensitivityText(gm->controls.lookSensitivity));
    ShowPair(invertLookOn.get(), invertLookOff.get(), gm->controls.invertLook);
    ShowPair(colourSafeOn.get(), colourSafeOff.get(), gm->controls.colourSafe);
}

// %g drops trailing zeros, which gives "x1" for 1.0 and "x0.75" for 0.75. snprintf never writes
// past the 16 bytes and always ends the string.
std::string PopupSetting::SensitivityText(float sensitivity) {
    char text[16];
    std::snprintf(text, sizeof text, "x%g", static_cast<double>(sensitivity));
    return text;
}

void PopupSetting::CommitControls() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The choice stays in effect for this run even when the store refused it; the
    // game manager tells the player.
    if (!gm->SaveControls()) engine::Log::Warning("[PopupSetting] the control settings could not be saved");
    // Dispatched whether or not the save worked, so that listeners follow the values now in
    // effect.
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
}

void PopupSetting::StepLookSpeed() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const ConfigManager* cfg = ConfigManager::Instance();
    // Without a config manager, the steps come from a default-constructed GameConfig. It is a
    // local that lives until the end of the method, long enough for the call below.
    const GameConfig fallback;
    gm->controls.lookSensitivity = gm->controls.NextSensitivity((cfg ? cfg->gameCfg : fallback).lookSensitivitySteps);
    // The popup is redrawn before the commit, so it already shows the new value when saving and
    // the listeners run. The other handlers keep the same order.
    Refresh();
    CommitControls();
}

void PopupSetting::SwitchInvertLook() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->controls.invertLook = !gm->controls.invertLook;
    Refresh();
    CommitControls();
}

void PopupSetting::SwitchColourSafe() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->controls.colourSafe = !gm->controls.colourSafe;
    Refresh();
    CommitControls();
}

void PopupSetting::Commit() {
    if (GameManager* gm = GameManager::Instance()) gm->SaveData();
    if (EventGlobalManager* hub = EventGlobalManager::Instance()) hub->OnUpdateSetting.Dispatch();
}

void PopupSetting::SwitchSound() {
    GameData* data = Data();
    if (!data) return;
    // The switch knows two volumes, 0 and 1. A stored 0.4 goes to 0 on the first click and to 1 on
    // the second; the 0.4 is not remembered.
    data->setting.soundVolume = data->setting.soundVolume > 0.0f ? 0.0f : 1.0f;
    Refresh();
    Commit();
}

void PopupSetting::SwitchMusic() {
    GameData* data = Data();
    if (!data) return;
    data->setting.musicVolume = data->setting.musicVolume > 0.0f ? 0.0f : 1.0f;
    Refresh();
    Commit();
}

void PopupSetting::SwitchVibrate() {
    GameData* data = Data();
    if (!data) return;
    // The flip has to come before the haptic call. The other way round, the old value would
    // decide, and the player would feel a tap on turning vibration off.
    data->setting.haptic = !data->setting.haptic;
    // Felt only when vibration has just been turned on.
    QoVibrate::Haptic(QoHapticTypes::RigidImpact);
    Refresh();
    Commit();
}

Prefab PopupSetting::Layout() {
    return Prefab("PopupSetting", [](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = PanelFrame::Popup(e, "PopupSetting", "SETTINGS", kLayout.window);
        engine::Transform& content = frame.content->transform();
        const SwitchRow sound = MakeRow(content, 0);
        const SwitchRow music = MakeRow(content, 1);
        const SwitchRow vibrate = MakeRow(content, 2);
        // Filled in by MakeValueRow on the next line. Look speed steps through several values, so
        // it gets a text instead of an ON/OFF pair.
        QoButton* lookSpeed = nullptr;
        engine::Text& lookSpeedValue = MakeValueRow(content, 3, lookSpeed);
        const SwitchRow invertLook = MakeRow(content, 4);
        const SwitchRow colourSafe = MakeRow(content, 5);
        engine::Text& controls = UiLook::Label(content, kLayout.controls.name, kLayout.controlsText,
                                               kLayout.controlsSize, UiLook::kTextDark);
        kLayout.controls.Apply(controls.gameObject());

        // The panel is added once the rows exist, and takes references to the objects it will
        // switch. The SwitchRow values are only carriers and end with this function.
        PopupSetting& panel = frame.root->AddComponent<PopupSetting>();
        panel.soundOn = sound.on;
        panel.soundOff = sound.off;
        panel.musicOn = music.on;
        panel.musicOff = music.off;
        panel.vibrateOn = vibrate.on;
        panel.vibrateOff = vibrate.off;
        panel.lookSpeedText = &lookSpeedValue;
        panel.invertLookOn = invertLook.on;
        panel.invertLookOff = invertLook.off;
        panel.colourSafeOn = colourSafe.on;
        panel.colourSafeOff = colourSafe.off;
        frame.Attach(panel);
        sound.button->onClick.AddListener(&panel, &PopupSetting::SwitchSound);
        music.button->onClick.AddListener(&panel, &PopupSetting::SwitchMusic);
        vibrate.button->onClick.AddListener(&panel, &PopupSetting::SwitchVibrate);
        lookSpeed->onClick.AddListener(&panel, &PopupSetting::StepLookSpeed);
        invertLook.button->onClick.AddListener(&panel, &PopupSetting::SwitchInvertLook);
        colourSafe.button->onClick.AddListener(&panel, &PopupSetting::SwitchColourSafe);
        return *frame.root;
    });
}

}  // namespace game
