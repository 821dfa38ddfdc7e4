#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want this event: This object became the event system's selected object.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(PointerEventData& eventData) = 0;
};

}  // namespace engine
