#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want this event: The drag of this object ended (the pointer was released).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
