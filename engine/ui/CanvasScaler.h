#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>

namespace Engine {

// Sizes the UI of its canvas to the screen. The layout below the canvas is made for a
// screen of referenceResolution units, its origin at that screen's bottom-left corner; on
// the real screen a unit becomes ScaleFactor() pixels and the layout stays centred. The
// world and the canvas are both shown in the letterboxed 720x1280 logical screen, so on a
// screen of the reference's shape, or when the weight matches the side the letterbox fits
// (the height on a squat or landscape screen, the width on a tall one), the canvas fills
// the logical screen exactly as laid out; any other weight makes it larger, and what then
// lies beyond the logical screen is not shown. Only the outermost canvas is scaled: the
// placement its object had when the scaler woke is the layout's on the reference screen,
// and from then on the scaler drives that object's placement, so drawing, taps and anything
// reading positions below it agree.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{720, 1280};
    // 0 matches the width, 1 the height, between them a blend of the two in log2 space.
    float matchWidthOrHeight = 0;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    // After the frame's scripts, which may change the weight or see the screen resized.
    void LateUpdate() override;

    // Screen pixels per canvas unit for a screen of the given size in pixels. A reference
    // with a side below one unit leaves the canvas at the letterbox's own scale.
    static float ScaleFactor(ScaleMode mode, Vector2 reference, float match, Vector2 screen);
    // Logical points per canvas unit on the current screen.
    float PointsPerUnit() const;
    // Places the canvas's object for the current screen; nothing unless it is the
    // outermost canvas.
    void Apply();

private:
    Vector3 laidOutPosition;
    Vector3 laidOutScale = Vector3::One();
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::CanvasScaler::ScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
