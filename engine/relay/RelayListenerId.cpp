#include "engine/relay/RelayListenerId.h"

namespace engine {

bool operator==(const RelayListenerId& a, const RelayListenerId& b) {
    if (a.kind_ != b.kind_ || a.owner_ != b.owner_ || a.slot_ != b.slot_) return false;
    if (a.kind_ == RelayListenerId::Kind::Keyed) return true;
    // Pointers of different types are different listeners, even if their bits agree.
    if (a.type_ != b.type_ && *a.type_ != *b.type_) return false;
    return a.same_(a.bytes_, b.bytes_);
}

}  // namespace engine
