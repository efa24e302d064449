/*
 * Maps linear progress to eased progress; OutQuad turns 0.5 into 0.75.
 */
#include "engine/tween/Ease.h"

namespace Engine {

float ApplyEase(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    }
    return t;
}

} // namespace Engine
