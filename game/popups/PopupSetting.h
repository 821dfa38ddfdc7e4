#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Sound, music and vibration switches. Each switch flips one setting of the
// save record, saves it and tells the listeners (the audio player) to apply it.
// Below them the look speed, inverted look and colour-blind-safe switches,
// kept apart from the record (ControlSettings), and the desktop controls.
class PopupSetting : public UIPanel {
public:
    static inline engine::Ref<PopupSetting> Instance;

    // Exactly one of each pair is visible.
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;
    engine::Ref<engine::GameObject> musicOn;
    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> vibrateOn;
    engine::Ref<engine::GameObject> vibrateOff;
    engine::Ref<engine::Text> lookSpeedText;
    engine::Ref<engine::GameObject> invertLookOn;
    engine::Ref<engine::GameObject> invertLookOff;
    engine::Ref<engine::GameObject> colourSafeOn;
    engine::Ref<engine::GameObject> colourSafeOff;

    static PopupSetting* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupSetting; }
    void OnDisappear() override;

    void SwitchSound();
    void SwitchMusic();
    void SwitchVibrate();
    // Steps the look sensitivity to the next choice (after the fastest, the slowest).
    void StepLookSpeed();
    void SwitchInvertLook();
    void SwitchColourSafe();
    // "x1", "x0.75", "x1.5".
    static std::string SensitivityText(float sensitivity);

private:
    void Init();
    void Refresh();
    // Save point, then the listeners apply the new values.
    static void Commit();
    // Stores the control settings (telling the player when that failed), then the listeners apply them.
    static void CommitControls();
};

}  // namespace game
