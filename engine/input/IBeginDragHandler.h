#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when a press on the object moved further than the drag
// threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
