/*
 * Steps the engine by a constant time until a quit request, the stop callback or the frame limit
 * ends the loop, then sends the quit notification.
 */
#include "engine/platform/HeadlessLoop.h"

#include "engine/core/Engine.h"

namespace engine {

long long HeadlessLoop::Run(Engine& engine, const HeadlessLoopOptions& options) {
    long long frame = 0;
    while (!engine.application().quitRequested()) {
        if (options.shouldStop && options.shouldStop()) break;
        if (options.frames && frame >= *options.frames) break;
        engine.Step(options.fixedStep);
        ++frame;
    }
    engine.application().NotifyQuit();
    return frame;
}

}  // namespace engine
