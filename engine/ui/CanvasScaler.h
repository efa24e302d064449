#pragma once
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>

namespace Engine {

// How a canvas would scale on screens of other shapes. The logical screen is always
// 720x1280 points shown letterboxed, so the layout never depends on these values; they
// are kept because the game reads and adjusts them.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;

    void Fields(FieldVisitor& v) override;
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::CanvasScaler::ScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
