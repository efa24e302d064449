#pragma once
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

class Sprite;

// A picture in the object's rectangle, optionally only partly filled: a bar that grows
// from one side, or a clock-hand sweep around the centre.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Values of fillOrigin: the side a bar grows from, or the direction from the centre
    // a sweep begins in.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin360 { Bottom, Right, Top, Left };

    std::shared_ptr<Sprite> sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1; // 0 to 1
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;

    // The rectangle the picture is painted in, in the object's own space: the widget's
    // rectangle, or with preserveAspect the largest rectangle of the picture's shape
    // centred in it.
    Rect DrawRect() const;
    // The visible part as a polygon in the draw rectangle's unit square (0 to 1, origin
    // bottom-left), which serves both as texture coordinates and as position; paint it
    // as a triangle fan from the first point. Empty when nothing shows.
    std::vector<Vector2> FillPolygon() const;
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::Image::FillMethod> {
    static constexpr std::array names{"None", "Horizontal", "Vertical", "Radial360"};
};
