#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want this event: The pointer moved far enough from the press for a drag of this object
// to start.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
