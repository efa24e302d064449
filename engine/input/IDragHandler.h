#pragma once
#include "engine/input/PointerEventData.h"

namespace Engine {

// For components that want to know when the pointer moves during the object's drag; the
// object that implements this takes the drags of presses on its children.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine
