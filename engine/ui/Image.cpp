/*
 * Works out where a picture is painted and which part of it shows. DrawRect fits the sprite's
 * shape into the widget's rectangle, while FillPolygon describes the visible part in unit-square
 * coordinates, so neither needs the other and the painter maps one onto the other. Bars are plain
 * quads; a sweep is built by Radial as a fan around the centre.
 */
#include "engine/ui/Image.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

ENGINE_COMPONENT(Image, "Image");

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("sprite", sprite);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

Rect Image::DrawRect() const {
    Rect r = LocalRect();
    // The ratios below divide by these sizes, so a missing sprite or an empty side falls back to
    // the widget's rectangle.
    if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    float aspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    float w = r.width, h = r.height;
    // A square sprite in a 200 by 100 rectangle: 2 is above 1, so the width shrinks to 100 and the
    // picture starts 50 in from the left.
    if (w / h > aspect) w = h * aspect;
    else h = w / aspect;
    return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

namespace {

Vector2 OnSquareEdge(double degrees) {
    // From the centre of the unit square towards the angle, out to its border.
    double r = degrees * std::numbers::pi / 180.0;
    double dx = std::cos(r), dy = std::sin(r);
    // The larger component meets the border first. At 45 degrees both are about 0.707, so t is
    // about 0.707 and the point is the corner (1, 1).
    double t = 0.5 / std::max(std::abs(dx), std::abs(dy));
    return {static_cast<float>(0.5 + dx * t), static_cast<float>(0.5 + dy * t)};
}

std::vector<Vector2> Radial(float amount, int origin, bool clockwise) {
    static constexpr double Starts[] = {270, 0, 90, 180}; // bottom, right, top, left
    // fillOrigin is a plain int, so clamping keeps the index inside the table.
    double start = Starts[std::clamp(origin, 0, 3)];
    double sweep = amount * 360.0;
    double sign = clockwise ? -1 : 1;
    std::vector<Vector2> out{{0.5f, 0.5f}, OnSquareEdge(start)};
    // The corners the sweep passes, in the order it passes them.
    std::vector<double> corners;
    for (double corner : {45.0, 135.0, 225.0, 315.0}) {
        // Degrees from the start to the corner, measured in the direction of the sweep. Clockwise
        // from the top, the corner at 45 gives 45 + 720, which is 45 along; the 720 keeps the
        // operand of fmod positive.
        double along = std::fmod(sign * (corner - start) + 720.0, 360.0);
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // The loop visits corners by fixed angle, not by distance along the sweep; unsorted, the
    // outline could fold over itself.
    std::sort(corners.begin(), corners.end());
    for (double along : corners) out.push_back(OnSquareEdge(start + sign * along));
    out.push_back(OnSquareEdge(start + sign * sweep));
    return out;
}

} // namespace

std::vector<Vector2> Image::FillPolygon() const {
    float amount = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    switch (fillMethod) {
    case FillMethod::None: break;
    case FillMethod::Horizontal: {
        float x0 = fillOrigin == 1 ? 1 - amount : 0, x1 = fillOrigin == 1 ? 1 : amount;
        return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
    }
    case FillMethod::Vertical: {
        float y0 = fillOrigin == 1 ? 1 - amount : 0, y1 = fillOrigin == 1 ? 1 : amount;
        return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
    }
    case FillMethod::Radial360: return Radial(amount, fillOrigin, fillClockwise);
    }
    // Reached only with no fill method: the whole square.
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

} // namespace Engine
