#pragma once
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class FieldVisitor;
class Image;
class Sprite;
} // namespace Engine

// A medal in a row of medals, greyed by a mask until it is won; the mask can be partly filled
// to show how near the medal is.
class MedalElement : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;

    void SetMedal(std::shared_ptr<Engine::Sprite> spr, bool isEnabled);
    // 0 (no mask) to 1 (fully masked).
    void SetMaskAmp(float amp);

    Engine::Image* imgMedal = nullptr;
    Engine::Image* imgMask = nullptr;
};
