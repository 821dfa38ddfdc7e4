#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Implemented by components that want this event: This object stopped being the selected object.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(PointerEventData& eventData) = 0;
};

}  // namespace engine
