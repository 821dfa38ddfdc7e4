#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"

namespace engine {
class Canvas;
class Image;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The loading overlay: a full-screen picture with the game's title, a label
// and a progress bar, shown by the panel manager while a scene loads. Covers
// and blocks everything below it.
class UILoading : public QoBehaviour {
public:
    engine::Ref<engine::Image> loadingBg;
    engine::Ref<engine::Text> loadingLb;
    // 0 to 1.
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::Canvas> root;

    // Stops the running bar tween and moves the bar linearly towards `p` at
    // `speed` units per second (real time, so a paused game still shows progress).
    void Progress(float p, float speed);
    // The bar at `p` at once.
    void SetProgress(float p);
    float progress() const;
    void Write(const std::string& text);
    void ChangeLoadingBackground(std::shared_ptr<const engine::Sprite> sprite);

    // The overlay's layout: a stretched, inactive tree with a UILoading on its root.
    static Prefab Layout();

private:
    engine::Tween _barTween;
};

}  // namespace game
