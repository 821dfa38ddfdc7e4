/*
 * Runs the screen on which the player picks a pose and a colour for a hider and then presses the
 * hide button to start the hunt. Layout builds the fixed parts once as a prefab; Show opens the
 * panel, and Init refills it for a character, making one button per choice and fitting titles,
 * rows and tray to their number. Two flags record that a pose and a colour have been picked, and
 * the hide button appears when both are set. An optional tutorial chains PoseTut, ColorTut and
 * HideTut, each raising one button above a dark layer that blocks the others. Instance marks the
 * showing that is still live, and OnHide relies on it to act once.
 */
#include "game/hide/CharacterPoseSelectScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/GameEnvironment.h"
#include "game/core/GameManager.h"
#include "game/core/TuningCache.h"
#include "game/core/Utils.h"
#include "game/data/GameContent.h"
#include "game/data/HiderBody.h"
#include "game/hide/HideGameController.h"
#include "game/hide/HidePlayScreen.h"
#include "game/hide/MaterialSelectButton.h"
#include "game/hide/PosePreviewPainter.h"
#include "game/hide/PoseSelectButton.h"
#include "game/hunt/Character.h"
#include "game/progression/ProgressionLayout.h"
#include "game/ui/GUIManager.h"
#include "game/ui/QoButton.h"
#include "game/ui/UiBox.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

namespace {

// --- the screen's layout, portrait 1080 x 1920, from the screen centre ---
constexpr engine::Vector2 kHideButtonSize{560.0f, 170.0f};
// The rows' base line below comes to -740 + 85 + 45 = -610. The 85 is half the button's height of
// 170 and the 45 is the gap above it, so a taller button needs that number changed too.
constexpr float kHideButtonY = -740.0f;
// The rows stand on this line and grow upwards.
constexpr float kRowsBottom = kHideButtonY + 85.0f + 45.0f;
constexpr float kRowTitleHeight = 60.0f;
constexpr float kRowTitleGap = 14.0f;
constexpr float kSectionGap = 28.0f;
constexpr float kTrayMargin = 34.0f;
constexpr engine::Color kTray{0.04f, 0.06f, 0.14f, 0.72f};
constexpr engine::Color kFade{0.0f, 0.0f, 0.0f, 0.72f};
constexpr engine::Color kLabelShadow{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kHandSize = 180.0f;
// The fingertip rests a little below and right of a button's centre, and bobs.
constexpr engine::Vector2 kFingerAt{30.0f, -20.0f};
// Subtracted from the finger's resting height, so the finger dips from -20 to -54 and returns,
// taking kFingerBobSeconds each way.
constexpr float kFingerBob = 34.0f;
constexpr float kFingerBobSeconds = 0.45f;
// Above the screen layer, below the popups.
constexpr int kFadeOrder = GUIManager::kScreenOrder + 5;

// Every element of the screen where it sits as built, in drawing order; the
// rows, their titles and the tray move to fit the buttons each level.
struct PoseSelectLayout {
    // Spots with an empty position here are placed by LayoutRows; the ones with numbers stay where
    // they are built.
    UiSpot title{"TitleRibbon", UiSpot::kCentre, {0.0f, 780.0f}, {860.0f, 170.0f}};
    UiBox tray{{"Tray", UiSpot::kCentre, {}, {1040.0f, 700.0f}}, kTray, 56};
    UiLabel poseTitle{{"PoseTitle", UiSpot::kCentre, {}, {600.0f, kRowTitleHeight + 24.0f}}, "POSE", 52};
    UiSpot poseRow{"PoseButtons", UiSpot::kCentre, {}, {UiLook::kReference.x, 0.0f}};
    UiLabel colourTitle{{"ColorTitle", UiSpot::kCentre, {}, {600.0f, kRowTitleHeight + 24.0f}}, "COLOR", 52};
    UiSpot colourRow{"ColorButtons", UiSpot::kCentre, {}, {UiLook::kReference.x, 0.0f}};
    UiSpot hideButton{"HideButton", UiSpot::kCentre, {0.0f, kHideButtonY}, kHideButtonSize};
    int hideLabelSize = 84;

    // The tutorial layer.
    UiLabel tutDesc{{"TutDesc", UiSpot::kCentre, {0.0f, 300.0f}, {1000.0f, 140.0f}}, "", 80};
    UiSpot hand{"TutHand", UiSpot::kCentre, {}, {kHandSize, kHandSize}};
    UiSpot finger{"Finger", UiSpot::kCentre, kFingerAt, {kHandSize, kHandSize}};
    // The fingertip is the picture's top centre.
    engine::Vector2 fingertip{0.5f, 0.9f};
};
constexpr PoseSelectLayout kLayout{};

// In place, uniformly: from the end down, each slot swaps with one at or before it.
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
    // The random index has to stay below n. For n = 3 it picks slot 0, 1 or 2 and swaps that with
    // slot 2, which is then settled. The loop stops at 2 because a single item has nothing to swap
    // with, and an empty list is left alone.
    for (int n = static_cast<int>(list.size()); n >= 2; --n)
        std::swap(list[static_cast<std::size_t>(n - 1)], list[static_cast<std::size_t>(random.Range(0, n))]);
}

// Compares pointers, not contents: a choice counts as fitting only if the list holds the very same
// config object. A null item does not match, even if the list holds a null.
template <class T>
bool Contains(const std::vector<std::shared_ptr<const T>>& list, const std::shared_ptr<const T>& item) {
    return item && std::find(list.begin(), list.end(), item) != list.end();
}

// A hint target: a fitting one at random, any one when none fits (a character
// the content gave no fitting choice must not leave the player stuck under the fade).
template <class Button, class Fits, class Get>
Button* PickHint(const std::vector<engine::Ref<Button>>& buttons, const Fits& fits, Get config) {
    std::vector<Button*> fitting, all;
    for (const engine::Ref<Button>& ref : buttons) {
        Button* b = ref.get();
        // A button that no longer exists leaves an empty reference, which is skipped so it cannot
        // be picked.
        if (!b) continue;
        all.push_back(b);
        if (Contains(fits, config(*b))) fitting.push_back(b);
    }
    // Callers test the result for null before they point at it, which covers a row without
    // buttons.
    return Utils::GetRandom(fitting.empty() ? all : fitting);
}

// A bold label over its own drop shadow, in a holder at the label's spot; returns the holder.
engine::RectTransform& ShadowedLabel(engine::Transform& parent, const UiLabel& look, engine::Text** label = nullptr) {
    engine::RectTransform& holder = engine::UIBuilder::CreateRect(parent, look.spot.name);
    look.spot.Apply(holder);
    // The shadow is made before the front text, so it is drawn beneath it. Both stretch over the
    // holder, and the shadow is then moved 3 right and 5 down.
    engine::Text& shadow = UiLook::Label(holder.transform(), "Shadow", look.text, look.size, kLabelShadow);
    engine::UIBuilder::Stretch(*shadow.rectTransform());
    shadow.rectTransform()->set_anchoredPosition({3.0f, -5.0f});
    engine::Text& front = UiLook::Label(holder.transform(), "Text", look.text, look.size, look.color);
    engine::UIBuilder::Stretch(*front.rectTransform());
    if (label) *label = &front;
    return holder;
}

// The row's rect has no height, so its centre is also its top line. PlaceInRow counts on this when
// it hangs the buttons downwards from there.
engine::Transform& BuildRow(engine::Transform& page, const UiSpot& spot) {
    engine::RectTransform& row = engine::UIBuilder::CreateRect(page, spot.name);
    spot.Apply(row);
    return row.transform();
}

// The hide button, raised above the tutorial's fade when the tutorial points at it.
QoButton& BuildHideButton(CharacterPoseSelectScreen& panel, engine::Transform& page) {
    QoButton& hide = ProgressionLayout::PopButton(page, kLayout.hideButton, "HIDE!", ProgressionLayout::kAdsGreen);
    ProgressionLayout::SetLabelSize(hide, kLayout.hideLabelSize);
    panel.hideButton = &hide;
    // The button gets a canvas of its own so that its sorting can be overridden alone. HideTut
    // uses this to lift it over the fade, and Init turns it off again.
    panel.hideButtonCanvas = &hide.gameObject().AddComponent<engine::Canvas>();
    // The listener holds a reference that reads as null once the panel is destroyed, so a late
    // press does nothing.
    const engine::Ref<CharacterPoseSelectScreen> self(&panel);
    hide.onClick.AddListener(&panel, [self] {
        if (CharacterPoseSelectScreen* p = self.get()) p->OnHide();
    });
    return hide;
}

}  // namespace

// Opens the screen for a character. It returns null, with Instance cleared, if the manager gives
// no panel of this type; without a manager it returns null and leaves Instance as it was. The
// panel appears first and is filled afterwards, within the same call.
CharacterPoseSelectScreen* CharacterPoseSelectScreen::Show(Character& character) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return nullptr;
    auto* panel = dynamic_cast<CharacterPoseSelectScreen*>(gui->NewPanel(UiPanelType::CharacterPoseSelectScreen));
    Instance = panel;
    if (!panel) return nullptr;
    panel->OnAppear();
    panel->Init(character);
    return panel;
}

void CharacterPoseSelectScreen::OnDisappear() {
    UIPanel::OnDisappear();
    // From here on OnHide ignores presses, although the buttons may still be visible while the
    // screen fades out.
    Instance = nullptr;
}

QoButton* CharacterPoseSelectScreen::HideButton() const { return hideButton.get(); }

void CharacterPoseSelectScreen::ClearRows() {
    for (engine::Transform* container : {poseButtonContainer.get(), materialButtonContainer.get()}) {
        if (!container) continue;
        // Destroying inside this loop does not disturb the list being walked, because the objects
        // are not removed until the end of the frame.
        for (engine::Transform* child : container->children()) {
            // Gone from view now, destroyed at the end of the frame.
            child->gameObject().SetActive(false);
            engine().Destroy(child->gameObject());
        }
    }
    // LayoutRows takes its counts from these lists, so entries left over from the last character
    // would push the new buttons out of place.
    _poseSelectButtons.clear();
    _materialSelectButtons.clear();
}

// Resets the panel and fills it for one character. It may run many times on the same panel, so
// whatever an earlier showing changed has to be undone here: buttons, picks, raised canvas, fade,
// and running tweens.
void CharacterPoseSelectScreen::Init(Character& character) {
    // A reused screen drops the tutorial step its last showing left waiting.
    engine::DOKill(*this);
    ClearRows();
    _character = &character;
    _poseSelected = false;
    _matSelected = false;

    engine::Random& random = engine().random();
    // This reorders the character's own lists, so the new order stays with the character. The
    // fitting choices are matched by pointer, so shuffling does not affect the hints.
    Shuffle(character.poseConfigs, random);
    Shuffle(character.materialConfigs, random);

    const engine::Ref<CharacterPoseSelectScreen> self(this);
    if (engine::Transform* container = poseButtonContainer.get()) {
        for (const auto& config : character.poseConfigs) {
            engine::GameObject* made = poseSelectButtonPrefab.Instantiate(engine());
            // A prefab that yields nothing ends the loop, while an object without the expected
            // component is thrown away and the next choice is tried. In both cases the button list
            // has no hole, so the layout counts stay right.
            if (!made) break;
            made->transform().SetParent(container, false);
            made->SetActive(true);
            auto* button = made->GetComponent<PoseSelectButton>();
            if (!button) {
                engine().Destroy(*made);
                continue;
            }
            button->Init(character, config, [self] {
                if (CharacterPoseSelectScreen* screen = self.get()) screen->OnSelectPose();
            });
            _poseSelectButtons.emplace_back(button);
        }
    }
    if (engine::Transform* container = materialButtonContainer.get()) {
        for (const auto& config : character.materialConfigs) {
            engine::GameObject* made = materialSelectButtonPrefab.Instantiate(engine());
            if (!made) break;
            made->transform().SetParent(container, false);
            made->SetActive(true);
            auto* button = made->GetComponent<MaterialSelectButton>();
            if (!button) {
                engine().Destroy(*made);
                continue;
            }
            button->Init(character, config, [self] {
                if (CharacterPoseSelectScreen* screen = self.get()) screen->OnSelectMat();
            });
            _materialSelectButtons.emplace_back(button);
        }
    }
    // Needs both lists complete: the pose row stands on top of the colour row, so its height
    // depends on the number of colours as well.
    LayoutRows();

    if (QoButton* hide = hideButton.get()) hide->Hide(true);
    // The tutorial's last step leaves the button raised, and a reused screen would otherwise start
    // with it above the fade.
    if (engine::Canvas* raised = hideButtonCanvas.get()) raised->set_overrideSorting(false);
    if (engine::Canvas* fade = tutFade.get()) fade->gameObject().SetActive(false);
    // The finger's bob loops for ever and has the finger as its target, so the kill on the panel
    // at the top does not reach it.
    if (engine::Transform* finger = _finger.get()) engine::DOKill(*finger);

    const GameManager* gm = GameManager::Instance();
    // The flag stays set in the player's data until the hide button is pressed, so a tutorial
    // broken off early comes back at the next showing.
    if (gm && gm->data.user.showHideTut) {
        // Targeting the call at this panel is what lets the kill at the start of Init cancel it.
        // Without that, a quick reopening would start the tutorial twice.
        engine()
            .tweens()
            .DelayedCall(
                kTutDelay,
                [self] {
                    if (CharacterPoseSelectScreen* screen = self.get()) screen->PoseTut();
                },
                true)
            .SetTarget(*this);
    }
}

// Height of a block of buttons, with spacing between the lines but not after the last. The
// division rounds up: 5 buttons in 4 columns give (5 + 3) / 4 = 2 lines, so two button sizes plus
// one spacing. No buttons give 0.
float CharacterPoseSelectScreen::RowsHeight(int count) const {
    if (count <= 0) return 0.0f;
    const int columns = std::max(1, layout.columns);
    const int rows = (count + columns - 1) / columns;
    return static_cast<float>(rows) * layout.buttonSize + static_cast<float>(rows - 1) * layout.buttonSpacing;
}

void CharacterPoseSelectScreen::PlaceInRow(engine::Transform& button, int index, int count) const {
    auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // At least one column, since a configured 0 would divide by zero in the next lines. RowsHeight
    // applies the same limit, so the two agree on the number of lines.
    const int columns = std::max(1, layout.columns);
    const int row = index / columns;
    const int inRow = std::min(columns, count - row * columns);
    const int column = index % columns;
    const float step = layout.buttonSize + layout.buttonSpacing;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->set_sizeDelta({layout.buttonSize, layout.buttonSize});
    rect->set_anchoredPosition({(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * step,
                                -static_cast<float>(row) * step - layout.buttonSize * 0.5f});
}

// Stacks the page from the top down, after adding up the heights from the fixed base line to find
// that top. With one line of 200-unit buttons in each row, top is -610 + 74 + 200 + 28 + 74 + 200
// = -34. The pose row then hangs from -108 and the colour row from -410, which ends exactly at
// -610.
void CharacterPoseSelectScreen::LayoutRows() {
    const int poses = static_cast<int>(_poseSelectButtons.size());
    const int colours = static_cast<int>(_materialSelectButtons.size());
    const float poseHeight = RowsHeight(poses);
    const float colourHeight = RowsHeight(colours);
    const float section = kRowTitleHeight + kRowTitleGap;
    const float top = kRowsBottom + section + poseHeight + kSectionGap + section + colourHeight;

    float y = top;
    // Place gets the title's centre, hence the half height, whereas a row is given its top line.
    if (engine::RectTransform* title = _poseTitle.get())
        ProgressionLayout::Place(*title, {0.0f, y - kRowTitleHeight * 0.5f});
    y -= section;
    if (engine::Transform* container = poseButtonContainer.get())
        if (auto* rect = container->gameObject().GetComponent<engine::RectTransform>())
            ProgressionLayout::Place(*rect, {0.0f, y});
    y -= poseHeight + kSectionGap;
    if (engine::RectTransform* title = _colourTitle.get())
        ProgressionLayout::Place(*title, {0.0f, y - kRowTitleHeight * 0.5f});
    y -= section;
    if (engine::Transform* container = materialButtonContainer.get())
        if (auto* rect = container->gameObject().GetComponent<engine::RectTransform>())
            ProgressionLayout::Place(*rect, {0.0f, y});

    // A button that has gone leaves a gap and the others keep their places, because index and
    // count both come from the full list.
    for (int i = 0; i < poses; ++i)
        if (PoseSelectButton* b = _poseSelectButtons[static_cast<std::size_t>(i)].get())
            PlaceInRow(b->transform(), i, poses);
    for (int i = 0; i < colours; ++i)
        if (MaterialSelectButton* b = _materialSelectButtons[static_cast<std::size_t>(i)].get())
            PlaceInRow(b->transform(), i, colours);

    // The tray runs from above the rows to below the hide button.
    if (engine::RectTransform* tray = _tray.get()) {
        // In the same example the tray runs from 0 down to -740 - 85 - 34 = -859, so it is 859
        // high and centred at -429.5.
        const float trayTop = top + kTrayMargin;
        const float trayBottom = kHideButtonY - kHideButtonSize.y * 0.5f - kTrayMargin;
        tray->set_sizeDelta({UiLook::kReference.x - 40.0f, trayTop - trayBottom});
        ProgressionLayout::Place(*tray, {0.0f, (trayTop + trayBottom) * 0.5f});
    }
}

// Called by a pose button when it is picked. It clears the mark on every pose button, the pressed
// one included, so that button has to set its own mark after this call. Later picks stop at the
// flag, because changing the pose must not show the hide button again.
void CharacterPoseSelectScreen::OnSelectPose() {
    for (const auto& ref : _poseSelectButtons)
        if (PoseSelectButton* b = ref.get()) b->SetSelected(false);
    if (_poseSelected) return;
    _poseSelected = true;
    TryShowHideButton();
}

// The colour counterpart of OnSelectPose, with a flag of its own, so the player may pick in either
// order.
void CharacterPoseSelectScreen::OnSelectMat() {
    for (const auto& ref : _materialSelectButtons)
        if (MaterialSelectButton* b = ref.get()) b->SetSelected(false);
    if (_matSelected) return;
    _matSelected = true;
    TryShowHideButton();
}

void CharacterPoseSelectScreen::TryShowHideButton() {
    // Both handlers call this on their first pick, and the earlier of the two calls ends here. The
    // button is therefore shown once per Init, by whichever pick comes second.
    if (!_poseSelected || !_matSelected) return;
    if (QoButton* hide = hideButton.get()) hide->Show(false);
}

void CharacterPoseSelectScreen::OnHide() {
    // The screen fades out after the press; a second press then must not start another hunt.
    if (Instance.get() != this) return;
    if (GameManager* gm = GameManager::Instance()) {
        // The tutorial counts as done once the player has hidden, and it is saved before the hunt
        // begins.
        gm->data.user.showHideTut = false;
        gm->SaveData();
    }
    // A startHunt callback, when set, replaces the call to the round. Either way the hunt is
    // started before the play screen opens.
    if (startHunt) {
        startHunt();
    } else if (HideGameController* round = HideGameController::Instance.get()) {
        round->HunterStartHunt();
    }
    // Opening the play screen closes this one.
    if (Character* character = _character.get()) HidePlayScreen::Show(*character);
}

// Shows the dark layer and its instruction. Each tutorial step calls this before raising its own
// button, and repeating it just changes the text.
void CharacterPoseSelectScreen::ShowFade(const char* text) {
    if (engine::Canvas* fade = tutFade.get()) fade->gameObject().SetActive(true);
    if (engine::Text* desc = tutDesc.get()) desc->set_text(text);
}

void CharacterPoseSelectScreen::PointHandAt(const engine::Transform& target) {
    engine::Transform* hand = tutHand.get();
    if (!hand) return;
    // The hand jumps to the target in world space while the finger bobs in the hand's local space,
    // so the same motion works over any button.
    hand->set_position(target.position());
    if (engine::Transform* finger = _finger.get()) {
        // A stopped loop leaves the finger somewhere between its two ends. It is put back before
        // the new loop starts, or each step would bob from a different height.
        engine::DOKill(*finger);
        finger->set_localPosition({kFingerAt.x, kFingerAt.y, 0.0f});
        engine::DOLocalMoveY(*finger, kFingerAt.y - kFingerBob, kFingerBobSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetUpdate(true);
    }
}

// First tutorial step. It raises one pose button above the fade, and the press on that button
// leads on to ColorTut through the callback. The character is held by reference and may be gone by
// the time the delayed call arrives, in which case nothing is shown.
void CharacterPoseSelectScreen::PoseTut() {
    Character* character = _character.get();
    if (!character) return;
    ShowFade(kPoseTutText);
    PoseSelectButton* pick = PickHint(_poseSelectButtons, character->fitPoseConfigs,
                                      [](const PoseSelectButton& b) { return b.PoseConfig(); });
    if (!pick) return;
    PointHandAt(pick->transform());
    const engine::Ref<CharacterPoseSelectScreen> self(this);
    const engine::Ref<PoseSelectButton> picked(pick);
    // The order is read from the fade itself, so the button is raised relative to where the fade
    // really is; the constant serves only if the fade has gone.
    const int order = tutFade ? tutFade->sortingOrder() : kFadeOrder;
    pick->SetHintFocus(true, order, [self, picked] {
        // The pressed button gives up its focus before the next step raises another, so that one
        // choice at a time stands out.
        if (PoseSelectButton* b = picked.get()) b->SetHintFocus(false, 0, {});
        if (CharacterPoseSelectScreen* screen = self.get()) screen->ColorTut();
    });
}

// Second step, built like PoseTut but for the colours: it prefers a button whose material is among
// the character's fitting ones and passes on to HideTut when pressed.
void CharacterPoseSelectScreen::ColorTut() {
    Character* character = _character.get();
    if (!character) return;
    ShowFade(kColorTutText);
    MaterialSelectButton* pick = PickHint(_materialSelectButtons, character->fitMaterialConfigs,
                                          [](const MaterialSelectButton& b) { return b.MaterialConfig(); });
    if (!pick) return;
    PointHandAt(pick->transform());
    const engine::Ref<CharacterPoseSelectScreen> self(this);
    const engine::Ref<MaterialSelectButton> picked(pick);
    const int order = tutFade ? tutFade->sortingOrder() : kFadeOrder;
    pick->SetHintFocus(true, order, [self, picked] {
        if (MaterialSelectButton* b = picked.get()) b->SetHintFocus(false, 0, {});
        if (CharacterPoseSelectScreen* screen = self.get()) screen->HideTut();
    });
}

// Last step. It has no callback to wait for: pressing the raised button runs OnHide, which ends
// the tutorial and leaves the screen.
void CharacterPoseSelectScreen::HideTut() {
    ShowFade(kHideTutText);
    engine::Canvas* raised = hideButtonCanvas.get();
    if (!raised) return;
    raised->set_overrideSorting(true);
    // One above the fade is enough to be drawn over it and to receive the press that the fade
    // would otherwise catch.
    raised->set_sortingOrder((tutFade ? tutFade->sortingOrder() : kFadeOrder) + 1);
    PointHandAt(raised->transform());
}

// The config and the hider's body are looked up when the prefab is instantiated, not when it is
// made, because the engine is only at hand then. Without an environment or content, a default body
// is used.
Prefab CharacterPoseSelectScreen::Layout() {
    return Prefab("CharacterPoseSelectScreen", [](engine::Engine& e) -> engine::GameObject& {
        const GameEnvironment* env = e.FindSubsystem<GameEnvironment>();
        const HideScreensConfig config = TuningCache<HideScreensConfig>::Get(e);
        const HiderBody body = env && env->content ? env->content->hiderBody : HiderBody{};
        return *Layout(config, body).Instantiate(e);
    });
}

// Builds the panel from given values, which are copied into the prefab so it does not depend on
// the caller's objects. The choice buttons are not made here; Init adds them per character from
// the two button prefabs.
Prefab CharacterPoseSelectScreen::Layout(const HideScreensConfig& config, const HiderBody& body) {
    return Prefab("CharacterPoseSelectScreen", [config, body](engine::Engine& e) -> engine::GameObject& {
        PanelFrame frame = ProgressionLayout::Screen(e, "CharacterPoseSelectScreen", engine::Color::clear());
        engine::Transform& page = frame.content->transform();
        CharacterPoseSelectScreen& panel = frame.root->AddComponent<CharacterPoseSelectScreen>();
        panel.layout = config;
        PosePreviewPainter::Look look;
        look.pixels = config.iconPixels;
        look.viewYaw = config.poseViewYaw;
        look.figure = config.figureColor;
        look.shade = config.figureShade;
        // One painter serves both kinds of button and the tutorial's hand, and each shares
        // ownership of it or draws on the panel's copy. It has to exist before the two button
        // prefabs are laid out.
        panel.painter = std::make_shared<PosePreviewPainter>(body, look);
        panel.poseSelectButtonPrefab = PoseSelectButton::Layout(config.buttonSize, panel.painter);
        panel.materialSelectButtonPrefab = MaterialSelectButton::Layout(config.buttonSize, panel.painter);

        ProgressionLayout::Ribbon(page, kLayout.title, "HIDE YOURSELF!", ProgressionLayout::kGold);
        panel._tray = kLayout.tray.Build(page).rectTransform();
        panel._poseTitle = &ShadowedLabel(page, kLayout.poseTitle);
        panel.poseButtonContainer = &BuildRow(page, kLayout.poseRow);
        panel._colourTitle = &ShadowedLabel(page, kLayout.colourTitle);
        panel.materialButtonContainer = &BuildRow(page, kLayout.colourRow);
        BuildHideButton(panel, page);

        // The tutorial layer: drawn above the whole screen, it catches every
        // press except on what is raised above it.
        engine::RectTransform& fadeRect = engine::UIBuilder::CreateRect(page, "TutFade");
        engine::UIBuilder::Stretch(fadeRect);
        engine::Canvas& fade = fadeRect.gameObject().AddComponent<engine::Canvas>();
        fade.set_overrideSorting(true);
        // This order is what PoseTut, ColorTut and HideTut read back when they raise a button.
        fade.set_sortingOrder(kFadeOrder);
        engine::Image& dim = engine::UIBuilder::CreateImage(fadeRect.transform(), "Dim", nullptr, kFade);
        engine::UIBuilder::Stretch(*dim.rectTransform());
        engine::Text* desc = nullptr;
        ShadowedLabel(fadeRect.transform(), kLayout.tutDesc, &desc);
        panel.tutDesc = desc;
        engine::RectTransform& hand = engine::UIBuilder::CreateRect(fadeRect.transform(), kLayout.hand.name);
        kLayout.hand.Apply(hand);
        engine::Image& finger =
            UiLook::Picture(hand.transform(), kLayout.finger, panel.painter->HandSprite(), engine::Color::white());
        // With the pivot on the fingertip, the finger's position is the spot it touches, so
        // kFingerAt can be read directly as an offset from the button's centre.
        finger.rectTransform()->set_pivot(kLayout.fingertip);
        panel.tutHand = &hand.transform();
        panel._finger = &finger.transform();
        panel.tutFade = &fade;
        // The layer would block the whole screen, so it starts switched off and ShowFade turns it
        // on when a tutorial step needs it.
        fadeRect.gameObject().SetActive(false);

        panel.panelAnimator = frame.anim;
        return *frame.root;
    });
}

}  // namespace game
