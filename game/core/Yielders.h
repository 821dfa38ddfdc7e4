#pragma once

#include "engine/routine/WaitCache.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"

namespace game {

// One shared wait object per duration, so routines that wait the same time do
// not each make their own:  co_await Yielders::Get(1.0f);
// Durations are filed by hundredths (halves to even): Get(1) and Get(1.001) are one object.
class Yielders {
public:
    Yielders() = delete;

    static const engine::WaitForSeconds& Get(float seconds) { return Cache().Get(seconds); }
    static const engine::WaitForEndOfFrame& EndOffFrame() { return Cache().EndOfFrame(); }
    static std::size_t Count() { return Cache().size(); }

private:
    // Lives for the whole run; a wait object holds no engine state.
    static engine::WaitCache& Cache();
};

}  // namespace game
