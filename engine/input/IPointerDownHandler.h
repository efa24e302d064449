#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when the pointer is pressed on the object or one of
// its children.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

} // namespace Engine
