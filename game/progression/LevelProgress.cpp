/*
 * Draws a bar for the player's way through the current map's levels, with the current map pictured
 * on the left and the next on the right. Create builds the objects; Init must then be called with
 * a level to look up both maps, place the split lines and set the fill. UpdateProgress animates
 * the fill by one level and, if that completes the map, hides the lock on the next one. It relies
 * on the interval and progress that Init stored and does not advance them, so the next level needs
 * a new Init.
 */
#include "game/progression/LevelProgress.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "game/data/ConfigManager.h"
#include "game/progression/PreviewArt.h"
#include "game/ui/UiLook.h"

namespace game {

namespace {

constexpr float kBarHeight = 56.0f;
constexpr float kPreviewSize = 132.0f;
constexpr float kPreviewGap = 34.0f;
constexpr engine::Color kFillColor{0.46f, 0.86f, 0.32f};
constexpr engine::Color kSplitColor{1.0f, 1.0f, 1.0f, 0.85f};

}  // namespace

// Points into the config manager's own data. It is null without a manager, in which case Init
// leaves the bar untouched.
const MapConfigGroup* LevelProgress::Plan() {
    ConfigManager* cfg = Cfg();
    return cfg ? &cfg->gameCfg.mapCfgGroup : nullptr;
}

void LevelProgress::Init(int level) {
    const MapConfigGroup* plan = Plan();
    if (!plan) return;
    int totalPrev = 0;
    LevelConfig lvConfig;
    try {
        _currentMapConfig = plan->GetMapConfig(level, totalPrev, lvConfig);
        // The interval is a divisor several times below; at least 1 keeps a plan with 0 from
        // causing a division by zero.
        _currentNextMapInterval = std::max(1, _currentMapConfig.NextMapInterval());
        int nextPrev = 0;
        // Looks up the first level after this map. With 10 levels before the map and an interval
        // of 5, the map covers levels 11 to 15 and the lookup asks for 16. lvConfig is just a
        // place for an output that is not used here.
        _nextMapConfig = plan->GetMapConfig(totalPrev + _currentNextMapInterval + 1, nextPrev, lvConfig);
    } catch (const std::out_of_range& e) {
        engine::Log::Error("[LevelProgress] level " + std::to_string(level) + " has no map: " + e.what());
        return;
    }

    if (engine::HorizontalLayoutGroup* group = layoutGroup.get()) {
        // The children are gathered first, so that destroying them cannot disturb the list being
        // walked.
        std::vector<engine::GameObject*> old;
        for (engine::Transform* child : group->transform().children()) old.push_back(&child->gameObject());
        for (engine::GameObject* child : old) engine().Destroy(*child);
        // A bar of n segments has n - 1 inner borders: 5 levels need 4 lines, and a single level
        // needs none.
        for (int i = 0; i < _currentNextMapInterval - 1; ++i) {
            const Prefab line = splitLinePrefab ? splitLinePrefab : DefaultSplitLine();
            if (engine::GameObject* go = line.Instantiate(engine())) {
                go->transform().SetParent(&group->transform(), false);
                go->SetActive(true);
            }
        }
        // Centred lines `spacing` apart split the bar evenly when the gap
        // between neighbours is one segment less one line.
        const float width = background ? background->size().x : 0.0f;
        // For a width of 600 and 5 levels a segment is 120, so the spacing is 120 less the line's
        // own width. The four centred lines then stand at -180, -60, 60 and 180, exactly on the
        // segment borders.
        group->set_spacing(width / static_cast<float>(_currentNextMapInterval) - kSplitLineWidth);
    }

    // Levels already done on this map: level 13 with 10 before it and an interval of 5 gives 2, so
    // the fill is 0.4. In C++ the remainder of a negative number is negative; adding the interval
    // and taking the remainder again turns -1 into 4 and keeps the result within 0 to interval -
    // 1.
    _currentProgress =
        ((level - totalPrev - 1) % _currentNextMapInterval + _currentNextMapInterval) % _currentNextMapInterval;
    if (engine::Image* image = fill.get()) {
        // A fill animation still running from UpdateProgress would overwrite the amount set below.
        engine::DOKill(*image);
        image->set_fillAmount(static_cast<float>(_currentProgress) / static_cast<float>(_currentNextMapInterval));
    }
    ShowPreview(currentMapPreview.get(), currentMapName.get(), _currentMapConfig);
    ShowPreview(nextMapPreview.get(), nextMapName.get(), _nextMapConfig);
    // The lock is put back for every level; UpdateProgress takes it away once the map is
    // completed.
    ShowNextMapOpen(false);
}

void LevelProgress::ShowNextMapOpen(bool open) {
    _nextMapOpen = open;
    if (engine::Image* lock = nextMapLock.get()) lock->gameObject().SetActive(!open);
}

void LevelProgress::ShowPreview(engine::Image* image, engine::Text* label, const MapConfig& map) {
    if (image) {
        image->gameObject().SetActive(true);
        image->set_color(PreviewArt::MapColor(map.mapPreview));
    }
    if (label) label->set_text(PreviewArt::MapTitle(map.name));
}

engine::Tween LevelProgress::UpdateProgress(std::function<void(bool)> onComplete) {
    // True on the map's last level: with an interval of 5, when 4 are done. It is worked out now
    // and captured by value, so an Init during the animation does not change what the callback
    // reports.
    const bool completes = _currentNextMapInterval == _currentProgress + 1;
    // The callback may outlive the bar. The reference is then empty and the lock is left alone,
    // but onComplete still runs.
    const engine::Ref<LevelProgress> self(*this);
    auto done = [onComplete = std::move(onComplete), completes, self] {
        // The lock opens before onComplete is called, so the caller's code already finds the next
        // map shown as open.
        if (LevelProgress* bar = self.get(); bar && completes) bar->ShowNextMapOpen(true);
        if (onComplete) onComplete(completes);
    };
    // One step past the stored progress: 2 of 5 done fills up to 0.6. A second call without Init
    // in between aims at the same amount.
    const float target = static_cast<float>(_currentProgress + 1) / static_cast<float>(_currentNextMapInterval);
    if (engine::Image* image = fill.get()) {
        engine::DOKill(*image);
        return engine::DOFillAmount(*image, target, kFillTime)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(unscaleTime)
            .OnComplete(std::move(done));
    }
    // Without a fill image there is nothing to animate, but the caller still gets its callback
    // after the same time and on the same clock. done is still intact here, because the branch
    // that moves it returns.
    return engine().tweens().DelayedCall(kFillTime, std::move(done), unscaleTime).SetTarget(*this);
}

int LevelProgress::splitLineCount() const {
    const engine::HorizontalLayoutGroup* group = layoutGroup.get();
    if (!group) return 0;
    int n = 0;
    // Lines that Init has destroyed can still be among the children for a while, so right after a
    // new Init they must not be counted with the new ones.
    for (const engine::Transform* child : group->transform().children())
        if (!child->gameObject().destroying()) ++n;
    return n;
}

Prefab LevelProgress::DefaultSplitLine() {
    return Prefab("SplitLine", [](engine::Engine& e) -> engine::GameObject& {
        engine::GameObject& go = e.CreateGameObject("SplitLine");
        // 56 - 12 = 44 high: shorter than the track, but taller than the fill, which is inset by
        // 10 on each side to 36.
        go.AddComponent<engine::RectTransform>().set_sizeDelta({kSplitLineWidth, kBarHeight - 12.0f});
        engine::Image& image = go.AddComponent<engine::Image>();
        image.set_sprite(e.Subsystem<engine::UISystem>().sprites().White());
        image.set_color(kSplitColor);
        image.set_raycastTarget(false);
        return go;
    });
}

LevelProgress& LevelProgress::Create(engine::Transform& parent, const std::string& name, float width) {
    engine::Engine& e = parent.engine();
    engine::SpriteFactory& sprites = e.Subsystem<engine::UISystem>().sprites();
    engine::RectTransform& root = engine::UIBuilder::CreateRect(parent, name);
    // Room for the bar plus a preview and a gap on each side: a width of 600 gives 600 + 2 * (132
    // + 34) = 932.
    root.set_sizeDelta({width + 2.0f * (kPreviewSize + kPreviewGap), kPreviewSize + 70.0f});

    engine::Image& track = UiLook::RoundedBox(root.transform(), "Background", {width, kBarHeight}, UiLook::kTrack, 28);
    track.set_raycastTarget(false);
    engine::RectTransform& trackRect = *track.rectTransform();
    trackRect.set_anchoredPosition({0.0f, 20.0f});

    engine::Image& fillImage = engine::UIBuilder::CreateImage(track.transform(), "Fill", sprites.White(), kFillColor);
    fillImage.set_type(engine::Image::Type::Filled);
    fillImage.set_fillMethod(engine::Image::FillMethod::Horizontal);
    fillImage.set_fillOrigin(engine::Image::Left);
    fillImage.set_fillAmount(0.0f);
    fillImage.set_raycastTarget(false);
    engine::RectTransform& fillRect = *fillImage.rectTransform();
    engine::UIBuilder::Stretch(fillRect);
    // Once stretched, these offsets inset the fill by 10 on every side, leaving a rim of the track
    // visible.
    fillRect.set_offsetMin({10.0f, 10.0f});
    fillRect.set_offsetMax({-10.0f, -10.0f});

    // Created after the fill, so that as a later sibling it is drawn on top and the lines stay
    // visible over the filled part.
    engine::RectTransform& lines = engine::UIBuilder::CreateRect(track.transform(), "SplitLines");
    engine::UIBuilder::Stretch(lines);
    engine::HorizontalLayoutGroup& group = lines.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    group.set_childAlignment(engine::TextAnchor::MiddleCenter);
    // The group may place the lines but not resize or spread them. Init's spacing is right only
    // while each line keeps kSplitLineWidth and the gap is exactly the spacing.
    group.set_childControlWidth(false);
    group.set_childControlHeight(false);
    group.set_childForceExpandWidth(false);
    group.set_childForceExpandHeight(false);

    LevelProgress& progress = root.gameObject().AddComponent<LevelProgress>();
    progress.background = &trackRect;
    progress.layoutGroup = &group;
    progress.fill = &fillImage;
    progress.splitLinePrefab = DefaultSplitLine();

    // The preview's centre, measured from the bar's middle: for a width of 600 it is 300 + 34 + 66
    // = 400, with the current map at -400 and the next at 400.
    const float previewX = width * 0.5f + kPreviewGap + kPreviewSize * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const bool next = side == 1;
        engine::Image& ring = engine::UIBuilder::CreateImage(root.transform(), next ? "NextMap" : "CurrentMap",
                                                             sprites.Circle(256), UiLook::kTextLight);
        ring.set_raycastTarget(false);
        engine::RectTransform& ringRect = *ring.rectTransform();
        ringRect.set_sizeDelta({kPreviewSize, kPreviewSize});
        ringRect.set_anchoredPosition({next ? previewX : -previewX, 20.0f});
        engine::Image& tile =
            engine::UIBuilder::CreateImage(ring.transform(), "Preview", sprites.Circle(256), UiLook::kAccent);
        tile.set_raycastTarget(false);
        // 16 smaller than the ring, which leaves a light rim of 8 all round. Init replaces the
        // tile's colour with that of the map.
        tile.rectTransform()->set_sizeDelta({kPreviewSize - 16.0f, kPreviewSize - 16.0f});
        engine::Image& glyph = engine::UIBuilder::CreateImage(
            tile.transform(), "Glyph",
            sprites.IconSprite(next ? engine::SpriteFactory::Icon::Lock : engine::SpriteFactory::Icon::Crosshair, 128),
            {1.0f, 1.0f, 1.0f, 0.9f});
        glyph.set_raycastTarget(false);
        glyph.rectTransform()->set_sizeDelta({kPreviewSize * 0.5f, kPreviewSize * 0.5f});
        engine::Text& label =
            UiLook::Label(root.transform(), next ? "NextMapName" : "CurrentMapName", "", 26, UiLook::kTextLight);
        label.set_horizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
        engine::RectTransform& labelRect = *label.rectTransform();
        labelRect.set_sizeDelta({kPreviewSize + 120.0f, 44.0f});
        // The name is centred 30 below the ring's lower edge: 20 - 66 - 30 = -76. At 44 high, that
        // leaves 8 between the two.
        labelRect.set_anchoredPosition({next ? previewX : -previewX, 20.0f - kPreviewSize * 0.5f - 30.0f});
        (next ? progress.nextMapPreview : progress.currentMapPreview) = &tile;
        (next ? progress.nextMapName : progress.currentMapName) = &label;
        // Only the next map's icon is kept, because ShowNextMapOpen hides and shows it. The
        // crosshair on the current map stays as it is.
        if (next) progress.nextMapLock = &glyph;
    }
    return progress;
}

}  // namespace game
