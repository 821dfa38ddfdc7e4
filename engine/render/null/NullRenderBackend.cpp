/*
 * Rendering is a by-value copy that replaces the previous frame's.
 */
#include "engine/render/null/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const FrameDrawList& frame) {
    last_ = frame;
    ++frames_;
}

}  // namespace engine
