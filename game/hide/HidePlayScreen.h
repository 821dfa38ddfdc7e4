#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/hide/HideScreensConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Character;
class ConfettiFx;

// The screen of a hide level's hunt: the player's name floats over the
// player's hider, a searching notice runs while the bot hunter looks, and a
// win banner pops with confetti when the hider has survived every shot.
class HidePlayScreen : public UIPanel {
public:
    static inline engine::Ref<HidePlayScreen> Instance;

    static constexpr const char* kSearchingText = "Searching";
    static constexpr float kWinPopTime = 0.3f;
    // How far above the chest the marker floats, in the hider's x scale.
    static constexpr float kIndicatorLift = 2.0f;
    // The searching notice gains a dot this often, up to three (real time).
    static constexpr float kDotSeconds = 0.4f;

    engine::Ref<engine::RectTransform> playerIndicator;
    engine::Ref<engine::Text> playerNameTxt;
    engine::Ref<engine::GameObject> searchingText;
    engine::Ref<engine::Transform> winText;
    engine::Ref<ConfettiFx> confettiFx;

    static HidePlayScreen* Show(Character& player);
    // The confetti from content/game/hide_screens.json when the game environment names a content folder.
    static Prefab Layout();
    static Prefab Layout(const HideScreensConfig& config);

    UiPanelType GetId() const override { return UiPanelType::HidePlayScreen; }
    void OnDisappear() override;
    // Esc while hiding opens the settings, as it does in a hunt.
    void OnBackKey() override;

    // The hider survived the hunt: the searching notice goes, the banner pops.
    void WinNotif();
    // The hunter's bullet is on its way to the hider: the search is over.
    void OnLastShotStart();

    // The name over the hider: "You" for the default name or none.
    static std::string DisplayName(const std::string& name);
    Character* Player() const { return _player.get(); }

protected:
    void LateUpdate() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    void Init(Character& player);
    void FollowPlayer();
    void ShowDots();

    engine::Ref<Character> _player;
    engine::Ref<engine::Camera> _mainCam;
    // The searching notice's words, which gain their dots.
    engine::Ref<engine::Text> _searchingLabel;
    float _dotClock = 0.0f;
    int _dots = 0;
};

}  // namespace game
