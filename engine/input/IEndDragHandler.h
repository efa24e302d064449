#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when the press that dragged the object is released.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
