#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Engine;
class EventSystem;
class FontLibrary;
class SpriteFactory;
struct FrameDrawList;

// The engine's UI: `engine.Subsystem<UISystem>()`. Keeps the enabled
// canvases, the event system, the fonts and the drawn-from-code sprites.
// Each frame, right after Input has taken in its events and before any
// Update, it lays out the canvases and routes the pointer; at render time
// it lays out again and adds every canvas's quads to the frame's overlay.
//
// The screen is the render system's render target unless a size is set
// here (tests, tools).
class UISystem final : public EngineSubsystem {
public:
    static constexpr float kDefaultWidth = 540.0f;
    static constexpr float kDefaultHeight = 960.0f;

    explicit UISystem(Engine& engine);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    Vector2 screenSize() const;
    // Fixes the screen size the UI lays out for, whatever the renderer says.
    void SetScreenSize(int width, int height);
    void ClearScreenSizeOverride();

    // The part of the screen that canvases fitting the safe area lay out in:
    // the screen less what is reserved along its bottom, in pixels.
    Rect safeArea() const;
    // Keeps `pixels` along the bottom free (a banner lies there); 0 frees it.
    // At most half the screen is kept, so a layout always has room.
    void ReserveBottom(float pixels);
    float reservedBottom() const { return reservedBottom_; }

    EventSystem& eventSystem() { return *events_; }
    const EventSystem& eventSystem() const { return *events_; }
    FontLibrary& fonts() { return *fonts_; }
    SpriteFactory& sprites() { return *sprites_; }

    // Canvases register themselves while enabled.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled root canvases, in the order they were enabled.
    std::vector<Canvas*> rootCanvases() const;

    // Places the canvases on the screen and runs the layout groups and size
    // fitters now (the phone engine's "force update canvases").
    void UpdateLayout();
    // What would be drawn now, back to front.
    std::vector<GraphicList::Entry> DrawOrder() const;
    // Lays out and appends every canvas's quads to `frame.overlay`.
    void Draw(FrameDrawList& frame);
    int lastQuadCount() const { return lastQuads_; }

    // Shortcuts to the event system.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    bool IsPointerOverUI() const;
    // An input field has the keyboard: the window should deliver text input.
    bool wantsTextInput() const;

private:
    void FrameStart();
    // What a layout pass reads, in versions: equal keys mean a pass would change nothing.
    struct LayoutKey {
        unsigned long long sizes = 0;
        unsigned long long inputs = 0;
        std::vector<const Canvas*> roots;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey CurrentLayoutKey(const std::vector<Canvas*>& roots) const;

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SpriteFactory> sprites_;
    bool screenOverride_ = false;
    Vector2 screen_{kDefaultWidth, kDefaultHeight};
    float reservedBottom_ = 0.0f;
    RenderSystem::OverlayHandle overlay_;
    int lastQuads_ = 0;
    // The key of the last pass that changed nothing; empty until there is one.
    bool layoutSettled_ = false;
    LayoutKey settledKey_;
};

}  // namespace engine
