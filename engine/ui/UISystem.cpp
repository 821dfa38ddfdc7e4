/*
 * Keeps the enabled canvases laid out against one screen size, routes the pointer through them and
 * turns them into overlay quads. Two callbacks drive it: the input-phase hook lays out and then
 * processes events, and the overlay provider draws and can also ask for a layout alone. Both go
 * through UpdateLayout, which skips the work while its key of layout versions and root canvases
 * equals the last settled one. Size overrides and the reserved bottom strip are pushed to the root
 * canvases at once.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/FrameDrawList.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/QuadWriter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteFactory.h"

namespace engine {

UISystem::UISystem(Engine& engine)
    : engine_(engine),
      events_(std::make_unique<EventSystem>(engine, *this)),
      fonts_(std::make_unique<FontLibrary>()),
      sprites_(std::make_unique<SpriteFactory>()) {
    // Input first, so its frame hook (taking in the events) runs before ours.
    engine_.Subsystem<Input>();
    engine_.AddFrameHook(FramePhase::Input, [this] { FrameStart(); });
    overlay_ = engine_.Subsystem<RenderSystem>().AddOverlayProvider([this](FrameDrawList& f) { Draw(f); },
                                                                    [this] { UpdateLayout(); });
}

UISystem::~UISystem() {
    if (RenderSystem* rs = engine_.FindSubsystem<RenderSystem>()) rs->RemoveOverlayProvider(overlay_);
}

Vector2 UISystem::screenSize() const {
    if (screenOverride_) return screen_;
    if (const RenderSystem* rs = engine_.FindSubsystem<RenderSystem>())
        return {static_cast<float>(rs->screenWidth()), static_cast<float>(rs->screenHeight())};
    // With neither an override nor a render system, this is the default size or the last one set,
    // since clearing the override leaves screen_ as it was.
    return screen_;
}

void UISystem::SetScreenSize(int width, int height) {
    screenOverride_ = true;
    screen_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
    for (Canvas* c : rootCanvases()) c->ApplyScreen();
}

void UISystem::ClearScreenSizeOverride() {
    screenOverride_ = false;
    for (Canvas* c : rootCanvases()) c->ApplyScreen();
}

Rect UISystem::safeArea() const {
    const Vector2 screen = screenSize();
    // The cap is applied here and not in ReserveBottom, so it follows the current height: on a 540
    // x 960 screen a reserve of 600 gives bottom 480 and leaves 480 to lay out in.
    const float bottom = std::min(reservedBottom_, screen.y * 0.5f);
    return {0.0f, bottom, screen.x, screen.y - bottom};
}

void UISystem::ReserveBottom(float pixels) {
    // Negative and NaN amounts both fail this comparison and become 0.
    const float p = pixels > 0.0f ? pixels : 0.0f;
    if (p == reservedBottom_) return;
    reservedBottom_ = p;
    for (Canvas* c : rootCanvases()) c->ApplyScreen();
}

void UISystem::Register(Canvas& canvas) {
    // Refs whose canvas is gone are dropped first; the search then keeps a canvas that registers
    // twice from being listed twice.
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

std::vector<Canvas*> UISystem::rootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    return roots;
}

UISystem::LayoutKey UISystem::CurrentLayoutKey(const std::vector<Canvas*>& roots) const {
    return {engine_.layoutVersion(), engine_.layoutInputVersion(), {roots.begin(), roots.end()}};
}

void UISystem::UpdateLayout() {
    const std::vector<Canvas*> roots = rootCanvases();
    // A screen change shows up as a new size version.
    for (Canvas* c : roots) c->ApplyScreen();
    // Taken after ApplyScreen, so a resize is already in the key, and before the rebuild, so
    // whatever the rebuild moves makes the later key differ.
    LayoutKey before = CurrentLayoutKey(roots);
    if (layoutSettled_ && before == settledKey_) return;
    for (Canvas* c : roots) {
        c->ApplyScreen();
        if (RectTransform* rt = c->rectTransform()) LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
    }
    // Only a pass that moved nothing proves the next one would do nothing too.
    layoutSettled_ = CurrentLayoutKey(rootCanvases()) == before;
    // If the pass did move something, the old key stays but layoutSettled_ is false, so the next
    // call runs a full pass again.
    if (layoutSettled_) settledKey_ = std::move(before);
}

std::vector<GraphicList::Entry> UISystem::DrawOrder() const { return GraphicList::Build(rootCanvases()); }

void UISystem::Draw(FrameDrawList& frame) {
    UpdateLayout();
    const Vector2 screen = screenSize();
    QuadWriter writer(frame.overlay, Rect(0, 0, screen.x, screen.y));
    for (const GraphicList::Entry& e : DrawOrder()) {
        // Written as a negated comparison so that a NaN alpha is skipped along with zero and
        // negative ones.
        if (!(e.alpha > 0.0f)) continue;
        writer.Begin(e.toScreen, e.alpha, e.clipped ? &e.clip : nullptr);
        e.graphic->Populate(writer);
    }
    lastQuads_ = writer.written();
}

void UISystem::FrameStart() {
    // Layout comes first so that pointer events are tested against this frame's rectangles and not
    // the previous ones.
    UpdateLayout();
    events_->Process();
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 p) const { return events_->RaycastAll(p); }

bool UISystem::IsPointerOverUI() const { return events_->IsPointerOverGameObject(); }

bool UISystem::wantsTextInput() const {
    const GameObject* selected = events_->currentSelectedGameObject();
    const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
    return field && field->isFocused();
}

}  // namespace engine
