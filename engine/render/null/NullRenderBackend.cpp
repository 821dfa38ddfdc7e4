/*
 * Counts the frames it is handed and reads nothing from them.
 */
#include "engine/render/null/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Render(const FrameDrawList& frame) {
    (void)frame;
    ++frames_;
}

}  // namespace engine
