#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when a press is released over the object it began on,
// without a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

} // namespace Engine
