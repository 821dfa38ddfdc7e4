#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want this event: The pointer moved during a drag of this object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
