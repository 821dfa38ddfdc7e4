#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class GameObject;
}

namespace game {

// Sound, music and vibration switches. Each switch flips one setting of the
// save record, saves it and tells the listeners (the audio player) to apply it.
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

    static PopupSetting* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupSetting; }
    void OnDisappear() override;

    void SwitchSound();
    void SwitchMusic();
    void SwitchVibrate();

private:
    void Init();
    void Refresh();
    // Save point, then the listeners apply the new values.
    static void Commit();
};

}  // namespace game
