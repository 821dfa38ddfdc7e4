/*
 * Times layout, hit testing and drawing of a long scrolling list, then font baking, text layout
 * and icon making on their own. The first three each build a Board, which sets up the list and
 * runs one frame so that first-frame work is not timed, and then call one UISystem method on it
 * over and over. The last three need no engine and make their fonts, text or sprites directly.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/FrameDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/stb/StbGlyphRasterizer.h"

namespace {

// A leaderboard-like screen: a scroll view whose content is a vertical
// layout of rows, each an image with a label and a button (a button is an
// image plus a label): `rows` x 5 graphics, 60 rows ~ 300 elements.
struct Board {
    explicit Board(int rows) : ui(engine.Subsystem<engine::UISystem>()) {
        ui.SetScreenSize(1080, 1920);
        engine::Canvas& canvas = engine::UIBuilder::CreateCanvas(engine, "board");
        scroll = &engine::UIBuilder::CreateScrollView(canvas.transform(), "scroll", {900, 1600});
        engine::RectTransform& content = *scroll->content();
        auto& group = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
        group.set_spacing(8);
        // Keeps spare height from being shared out, so rows stay at the 110 they ask for.
        group.set_childForceExpandHeight(false);
        // The content grows to the height its rows ask for: 60 rows need 60 * 110 + 59 * 8 = 7072
        // before any padding, far more than the 1600 of the view, so most rows lie outside it.
        content.gameObject().AddComponent<engine::ContentSizeFitter>().set_verticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < rows; ++i) {
            engine::Image& row =
                engine::UIBuilder::CreateImage(content.transform(), "row", ui.sprites().RoundedRect(16));
            row.set_type(engine::Image::Type::Sliced);
            row.rectTransform()->set_sizeDelta({900, 110});
            auto& le = row.gameObject().AddComponent<engine::LayoutElement>();
            le.set_preferredHeight(110);
            engine::Text& name = engine::UIBuilder::CreateText(
                row.transform(), "name", "#" + std::to_string(i + 1) + "  Player " + std::to_string(i));
            name.rectTransform()->set_sizeDelta({500, 80});
            engine::UIBuilder::CreateButton(row.transform(), "go", "Go", {160, 80});
        }
        engine.Step(1.0f / 60.0f);
    }
    // Must stay declared before ui: members are initialised in this order, and ui is bound by
    // asking the engine for its subsystem.
    engine::Engine engine;
    engine::UISystem& ui;
    engine::ScrollRect* scroll = nullptr;
};

// Nothing is changed between calls, so this is the cost of a pass over an unchanged board.
void BM_UiLayout(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    for (auto _ : state) board.ui.UpdateLayout();
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_UiLayout)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastAll(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    float y = 300;
    for (auto _ : state) {
        // Sweeps the point from 307 in steps of 7 up to 1707, then starts again at 300, so the
        // test does not keep hitting one row.
        y = y > 1700 ? 300 : y + 7;
        benchmark::DoNotOptimize(board.ui.RaycastAll({900, y}));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 5);
}
BENCHMARK(BM_UiRaycastAll)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_UiDrawCanvas(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    engine::FrameDrawList frame;
    frame.width = 1080;
    frame.height = 1920;
    for (auto _ : state) {
        // Each draw starts from an empty list, so the quad count at the end is that of one frame.
        frame.overlay.clear();
        board.ui.Draw(frame);
        benchmark::DoNotOptimize(frame.overlay.data());
    }
    state.counters["quads"] = static_cast<double>(frame.overlay.size());
}
BENCHMARK(BM_UiDrawCanvas)->Arg(60)->Unit(benchmark::kMicrosecond);

// Baking the common set (ASCII, Latin-1, punctuation) of one face at one size.
void BM_UiFontAtlasBake(benchmark::State& state) {
    std::string error;
    const std::string path = engine::FontLibrary::FindFile("DejaVuSans.ttf");
    auto rasterizer = engine::StbGlyphRasterizer::FromFile(path, error);
    if (!rasterizer) {
        state.SkipWithError(("font missing: " + error).c_str());
        return;
    }
    const auto size = static_cast<float>(state.range(0));
    int glyphs = 0;
    for (auto _ : state) {
        // A new atlas each pass, so the baking is done again. It is handed a plain pointer to the
        // rasterizer, which has to outlive it.
        engine::FontAtlas atlas(rasterizer.get(), size);
        glyphs = atlas.glyphCount();
        benchmark::DoNotOptimize(atlas.texture().get());
    }
    state.SetItemsProcessed(state.iterations() * glyphs);
}
BENCHMARK(BM_UiFontAtlasBake)->Arg(20)->Arg(40)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_UiTextLayoutParagraph(benchmark::State& state) {
    engine::FontLibrary fonts;
    // Parsed once outside the loop, so only the layout is timed.
    const auto chars = engine::RichText::Parse(
        "<b>Daily reward!</b> Come back tomorrow to claim <color=#FFD700>500 coins</color> and a brand new gun skin. "
        "The longer your streak, the bigger the prize: day seven gives a chest full of keys.");
    engine::TextSettings s;
    s.fontSize = 40;
    s.extents = {800, 600};
    s.alignment = engine::TextAnchor::MiddleCenter;
    for (auto _ : state) benchmark::DoNotOptimize(engine::TextLayout::Layout(chars, s, fonts));
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(chars.size()));
}
BENCHMARK(BM_UiTextLayoutParagraph)->Unit(benchmark::kMicrosecond);

void BM_UiIconSprites(benchmark::State& state) {
    for (auto _ : state) {
        // A new factory each pass, so no sprite can be reused from the one before.
        engine::SpriteFactory f;
        // Relies on the icon values running from 0 without gaps up to Arrow. An icon added after
        // Arrow would be left out.
        for (int i = 0; i <= static_cast<int>(engine::SpriteFactory::Icon::Arrow); ++i)
            benchmark::DoNotOptimize(f.IconSprite(static_cast<engine::SpriteFactory::Icon>(i), 128));
    }
}
BENCHMARK(BM_UiIconSprites)->Unit(benchmark::kMillisecond);

}  // namespace
