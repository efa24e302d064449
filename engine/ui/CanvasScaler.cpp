#include "engine/ui/CanvasScaler.h"

#include "engine/app/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(CanvasScaler, "CanvasScaler");

void CanvasScaler::Fields(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode);
    v.Field("referenceResolution", referenceResolution);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

void CanvasScaler::Awake() {
    laidOutPosition = transform()->localPosition;
    laidOutScale = transform()->localScale;
}

void CanvasScaler::OnEnable() { Apply(); }
void CanvasScaler::LateUpdate() { Apply(); }

namespace {
// Pixels per logical point of the letterbox for a screen of this size.
double LetterboxOf(Vector2 screen) {
    return std::min(double(screen.x) / Screen::LogicalWidth, double(screen.y) / Screen::LogicalHeight);
}

bool HasSize(Vector2 reference) { return reference.x >= 1 && reference.y >= 1; }
} // namespace

float CanvasScaler::ScaleFactor(ScaleMode mode, Vector2 reference, float match, Vector2 screen) {
    if (mode == ScaleMode::ConstantPixelSize) return 1.0f;
    if (!HasSize(reference)) return static_cast<float>(LetterboxOf(screen));
    const double w = std::clamp(double(match), 0.0, 1.0);
    const double across = double(screen.x) / reference.x, up = double(screen.y) / reference.y;
    // 2^lerp(log2 across, log2 up, w), written from the smaller ratio so that a weight that
    // picks it, or a screen of the reference's shape, gives that ratio exactly.
    return static_cast<float>(across <= up ? across * std::pow(up / across, w)
                                           : up * std::pow(across / up, 1.0 - w));
}

float CanvasScaler::PointsPerUnit() const {
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    return static_cast<float>(ScaleFactor(uiScaleMode, referenceResolution, matchWidthOrHeight, screen) /
                              LetterboxOf(screen));
}

void CanvasScaler::Apply() {
    auto* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas || Canvas::RootOf(gameObject()) != canvas) return;
    const float k = PointsPerUnit();
    // The layout's centre, in its own units, on the logical screen's centre.
    const Vector2 reference =
        HasSize(referenceResolution) ? referenceResolution
                                     : Vector2{float(Screen::LogicalWidth), float(Screen::LogicalHeight)};
    const Vector2 centre{Screen::LogicalWidth / 2.0f, Screen::LogicalHeight / 2.0f};
    const Vector2 origin = centre + (laidOutPosition.XY() - reference / 2) * k;
    Transform* t = transform();
    t->localPosition = {origin.x, origin.y, laidOutPosition.z};
    t->localScale = {laidOutScale.x * k, laidOutScale.y * k, laidOutScale.z};
}

} // namespace Engine
