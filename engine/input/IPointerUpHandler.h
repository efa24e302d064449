#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when a press that began on the object or one of its
// children is released, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

} // namespace Engine
