/*
 * Builds the loading overlay and moves its bar. Layout returns a Prefab whose function creates the
 * tree from the kLayout table, then puts a UILoading on the root and hands it the background,
 * label and slider. The other methods reach those parts through their references and do nothing
 * when one is unset. Progress and SetProgress share _barTween, and both stop it first so that only
 * the latest request drives the bar.
 */
#include "game/ui/UILoading.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameEnvironment.h"
#include "game/ui/UiLabel.h"
#include "game/ui/UiLook.h"
#include "game/ui/UiSpot.h"

namespace game {

// The time follows from the distance, so the pace is the same however far the bar has to go: from
// 0.2 to 0.8 at speed 0.5 is 0.6 / 0.5 = 1.2 seconds. The absolute distance lets the bar run
// backwards too. A speed of zero or less gives a duration of 0 instead of a division by zero or a
// negative time.
void UILoading::Progress(float p, float speed) {
    _barTween.Kill();
    engine::Slider* bar = progressBar.get();
    if (!bar) return;
    const float distance = std::abs(p - bar->value());
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    _barTween = engine::DOValue(*bar, p, duration).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void UILoading::SetProgress(float p) {
    // A tween left running would go on writing its own values over the one set here.
    _barTween.Kill();
    if (engine::Slider* bar = progressBar.get()) bar->set_value(p);
}

float UILoading::progress() const { return progressBar ? progressBar->value() : 0.0f; }

void UILoading::Write(const std::string& text) {
    if (engine::Text* label = loadingLb.get()) label->set_text(text);
}

void UILoading::ChangeLoadingBackground(std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* bg = loadingBg.get()) bg->set_sprite(std::move(sprite));
}

namespace {

// --- the overlay's layout, portrait 1080 x 1920, from the screen centre unless anchored elsewhere ---

// Every element of the overlay where it sits, in drawing order.
struct LoadingLayout {
    UiSpot reticle{"Crosshair", UiSpot::kCentre, {0.0f, 420.0f}, {320.0f, 320.0f}};
    // Shows the game's name (GameEnvironment::GameName).
    UiLabel title{{"Title", UiSpot::kCentre, {0.0f, 140.0f}, {1000.0f, 180.0f}}, "", 120};
    UiLabel label{{"Label", UiSpot::kBottom, {0.0f, 420.0f}, {900.0f, 90.0f}}, "Loading...", 56};
    UiSpot progressBar{"ProgressBar", UiSpot::kBottom, {0.0f, 320.0f}, {840.0f, 64.0f}};
};
// Layout builds from these entries one by one, so a new entry shows up only once Layout has a line
// for it.
constexpr LoadingLayout kLayout{};

}  // namespace

Prefab UILoading::Layout() {
    return Prefab("UILoading", [](engine::Engine& engine) -> engine::GameObject& {
        engine::SpriteFactory& sprites = engine.Subsystem<engine::UISystem>().sprites();
        engine::GameObject& go = engine.CreateGameObject("UILoading");
        // Switched off before anything is added, so the overlay is not active while half built;
        // whoever shows it has to activate it.
        go.SetActive(false);
        engine::RectTransform& rootRect = go.AddComponent<engine::RectTransform>();
        engine::UIBuilder::Stretch(rootRect);

        // The background catches every press, so nothing below reacts while loading.
        engine::Image& bg = engine::UIBuilder::CreateImage(go.transform(), "Background", nullptr, UiLook::kLoadingSky);
        engine::UIBuilder::Stretch(*bg.rectTransform());

        UiLook::Picture(go.transform(), kLayout.reticle,
                        sprites.IconSprite(engine::SpriteFactory::Icon::Crosshair, 256), UiLook::kAccent);
        // The table leaves the title's text empty; the game's name goes in once the label exists.
        kLayout.title.Build(go.transform()).set_text(GameEnvironment::GameName());
        engine::Text& label = kLayout.label.Build(go.transform());

        engine::Slider& bar =
            engine::UIBuilder::CreateSlider(go.transform(), kLayout.progressBar.name, kLayout.progressBar.size);
        kLayout.progressBar.Apply(bar.gameObject());
        // A bar to look at, not to drag.
        bar.set_interactable(false);
        bar.set_transition(engine::Selectable::Transition::None);
        // The slider's parts are found by the names UIBuilder gave them, so these paths must
        // follow any renaming there. A part that is not found is skipped and keeps its default
        // look.
        if (engine::Transform* handleArea = bar.transform().Find("Handle Slide Area"))
            handleArea->gameObject().SetActive(false);
        if (engine::Transform* fill = bar.transform().Find("Fill Area/Fill"))
            if (auto* fillImage = fill->gameObject().GetComponent<engine::Image>()) fillImage->set_color(UiLook::kCoin);
        if (engine::Transform* track = bar.transform().Find("Background"))
            if (auto* trackImage = track->gameObject().GetComponent<engine::Image>())
                trackImage->set_color(UiLook::kTrack);
        // Sets the starting value without telling listeners of a change.
        bar.SetValueWithoutNotify(0.0f);

        UILoading& loading = go.AddComponent<UILoading>();
        // Progress, SetProgress and Write have no effect until these references are set.
        loading.loadingBg = &bg;
        loading.loadingLb = &label;
        loading.progressBar = &bar;
        return go;
    });
}

}  // namespace game
