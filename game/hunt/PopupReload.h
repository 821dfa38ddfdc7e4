#pragma once

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// Out of bullets: a rewarded advertisement refills the magazine; when the
// countdown runs out the level is lost.
class PopupReload : public UIPanel {
public:
    static inline engine::Ref<PopupReload> Instance;
    static constexpr float Timer = 5.0f;
    static constexpr const char* kTweenId = "PopupReload";
    static constexpr const char* kPlacement = "ReloadBullet";

    engine::Ref<engine::Image> timerFill;
    engine::Ref<engine::Text> timerText;

    static PopupReload* Show();
    static Prefab Layout();

    UiPanelType GetId() const override { return UiPanelType::PopupReload; }
    void OnAppear() override;
    void OnDisappear() override;
    void Close() override;

    // The reload button: a rewarded ad; on reward, while the play screen is
    // open, a full magazine and the popup closes.
    void Reload();
    // The countdown's end: closes and shows the lose screen.
    void Refuse();

    float timer() const { return _timer; }

private:
    void Init();
    void ShowTime();

    float _timer = Timer;
};

}  // namespace game
