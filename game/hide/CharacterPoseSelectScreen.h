#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Prefab.h"
#include "game/hide/HideScreensConfig.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Canvas;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Character;
class MaterialSelectButton;
class PosePreviewPainter;
class PoseSelectButton;
class QoButton;
struct HiderBody;

// Before a hide level's hunt the player dresses the player's hider: one pose
// from a row of poses and one colour from a row of colours (each row shuffled
// anew at every showing), then hides. Nothing says which choices suit the
// spot, except the first-time tutorial that walks through a fitting pose, a
// fitting colour and the hide button over a dimming layer.
class CharacterPoseSelectScreen : public UIPanel {
public:
    static inline engine::Ref<CharacterPoseSelectScreen> Instance;

    static constexpr float kTutDelay = 1.0f;
    static constexpr const char* kPoseTutText = "Select suitable pose!";
    static constexpr const char* kColorTutText = "Select suitable color!";
    static constexpr const char* kHideTutText = "Hide!";

    Prefab poseSelectButtonPrefab, materialSelectButtonPrefab;
    // Buttons are made under these, in creation order.
    engine::Ref<engine::Transform> poseButtonContainer, materialButtonContainer;
    engine::Ref<QoButton> hideButton;
    // The hide button's own canvas, raised above the fade in the tutorial.
    engine::Ref<engine::Canvas> hideButtonCanvas;
    // The tutorial's dimming layer: a canvas drawn above the rest of the screen.
    engine::Ref<engine::Canvas> tutFade;
    engine::Ref<engine::Transform> tutHand;
    engine::Ref<engine::Text> tutDesc;
    // Grid of the rows.
    HideScreensConfig layout;
    // Draws the buttons' pictures; shared by every button of the screen.
    std::shared_ptr<PosePreviewPainter> painter;

    static CharacterPoseSelectScreen* Show(Character& character);
    // The layout from content/game/hide_screens.json and the hider's body from
    // the loaded content, when the game environment has them.
    static Prefab Layout();
    static Prefab Layout(const HideScreensConfig& config, const HiderBody& body);

    UiPanelType GetId() const override { return UiPanelType::CharacterPoseSelectScreen; }
    void OnDisappear() override;

    // Rebuilds both rows for the character (see the class comment).
    void Init(Character& character);
    // Listeners of the pose and the colour buttons.
    void OnSelectPose();
    void OnSelectMat();
    // Shows the hide button once a pose and a colour have been chosen.
    void TryShowHideButton();
    // The hide button: the tutorial is done, the hunt starts, the play screen opens.
    void OnHide();
    void PoseTut();
    void ColorTut();
    void HideTut();

    const std::vector<engine::Ref<PoseSelectButton>>& PoseButtons() const { return _poseSelectButtons; }
    const std::vector<engine::Ref<MaterialSelectButton>>& MaterialButtons() const { return _materialSelectButtons; }
    QoButton* HideButton() const;
    Character* CurrentCharacter() const { return _character.get(); }
    bool PoseSelected() const { return _poseSelected; }
    bool MatSelected() const { return _matSelected; }

    // The hunt starter; empty: HideGameController::Instance->HunterStartHunt(). (tests)
    std::function<void()> startHunt;

private:
    void ClearRows();
    // Stacks the row titles and the rows above the hide button, each row's
    // buttons on a centred grid.
    void LayoutRows();
    void PlaceInRow(engine::Transform& button, int index, int count) const;
    float RowsHeight(int count) const;
    void PointHandAt(const engine::Transform& target);
    void ShowFade(const char* text);

    std::vector<engine::Ref<PoseSelectButton>> _poseSelectButtons;
    std::vector<engine::Ref<MaterialSelectButton>> _materialSelectButtons;
    engine::Ref<Character> _character;
    // The layout's moving parts: the row titles, the tray behind the rows and
    // the hand's finger (which bobs inside the hand).
    engine::Ref<engine::RectTransform> _poseTitle, _colourTitle, _tray;
    engine::Ref<engine::Transform> _finger;
    bool _poseSelected = false;
    bool _matSelected = false;
};

}  // namespace game
