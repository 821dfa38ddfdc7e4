#pragma once

#include <map>
#include <memory>

#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/routine/WaitForSeconds.h"

namespace engine {

// Shared wait objects keyed by duration rounded to hundredths (halves to even),
// so routines that wait the same time reuse one object instead of making their own.
class WaitCache {
public:
    const WaitForSeconds& Get(float seconds);
    const WaitForEndOfFrame& EndOfFrame() const { return endOfFrame_; }
    std::size_t size() const { return waits_.size(); }

    // The key a duration is filed under, in hundredths of a second.
    static long long KeyOf(float seconds);

private:
    std::map<long long, std::unique_ptr<WaitForSeconds>> waits_;
    WaitForEndOfFrame endOfFrame_;
};

}  // namespace engine
