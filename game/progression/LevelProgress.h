#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/core/Prefab.h"
#include "game/core/QoBehaviour.h"
#include "game/data/MapConfig.h"

namespace engine {
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MapConfigGroup;

// The map-progress bar of the result and main screens: one segment per level
// of the current map, filled up to the wins already made on it, with the
// current and the next map's pictures at its ends.
class LevelProgress : public QoBehaviour {
public:
    static constexpr float kFillTime = 1.0f;
    static constexpr float kSplitLineWidth = 8.0f;

    // The rectangle of the bar.
    engine::Ref<engine::RectTransform> background;
    // Holds the split lines.
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    // One split line.
    Prefab splitLinePrefab;
    // Its fill amount shows the progress.
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> currentMapPreview;
    engine::Ref<engine::Image> nextMapPreview;
    // The padlock on the next map's picture, shown until the map is opened.
    engine::Ref<engine::Image> nextMapLock;
    // Names under the pictures; optional.
    engine::Ref<engine::Text> currentMapName;
    engine::Ref<engine::Text> nextMapName;
    // Real time: the fill moves while the game is paused.
    bool unscaleTime = true;

    // Shows the progress of the map that holds `level`; nothing (with an error
    // in the log) for a level the plan cannot place.
    void Init(int level);
    // Fills one more segment in 1 s; `onComplete(true)` when that completes the map,
    // and then the next map's padlock goes.
    engine::Tween UpdateProgress(std::function<void(bool)> onComplete);
    // The next map is open already (the bonus level after the win that opened it).
    void ShowNextMapOpen(bool open);
    bool nextMapOpen() const { return _nextMapOpen; }

    // Wins still needed to open the next map, counting the level being played.
    int NextMapRequired() const { return _currentNextMapInterval - _currentProgress; }
    const MapConfig& NextMapConfig() const { return _nextMapConfig; }
    const MapConfig& CurrentMapConfig() const { return _currentMapConfig; }
    int currentNextMapInterval() const { return _currentNextMapInterval; }
    int currentProgress() const { return _currentProgress; }
    // The split lines now under the layout group.
    int splitLineCount() const;

    // A bar `width` wide with its pictures, split line template and labels.
    static LevelProgress& Create(engine::Transform& parent, const std::string& name, float width = 560.0f);
    static Prefab DefaultSplitLine();

private:
    void ShowPreview(engine::Image* image, engine::Text* label, const MapConfig& map);
    const MapConfigGroup* Plan();

    int _currentNextMapInterval = 1;
    int _currentProgress = 0;
    bool _nextMapOpen = false;
    MapConfig _currentMapConfig;
    MapConfig _nextMapConfig;
};

}  // namespace game
