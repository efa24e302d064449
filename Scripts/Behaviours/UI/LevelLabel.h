#pragma once
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class FieldVisitor;
class Image;
class Sprite;
} // namespace Engine

namespace Zandor::Minigames {

// A whole number drawn with digit pictures, in a frame stretched to the number's width.
class LevelLabel : public Engine::Component {
public:
    static constexpr const char* Trigger_Show = "Show";

    void Fields(Engine::FieldVisitor& v) override;

    int Level() const { return currentLevel; }
    // Clamps to 0 ... maxLevel, then shows the number.
    void SetLevel(int value);

    virtual void OnUpdatedLevel();
    void Refresh();
    void Animate();
    // Puts the picture of the digit `num` on the place `img` and shows it.
    void ApplySpriteByNum(const std::string& num, Engine::Image* img);

    Engine::Animator* anim = nullptr;
    std::vector<Engine::Transform*> frames;
    Engine::GameObject* objMaxLevel = nullptr;
    int maxLevel = 999;
    // Places from the right: element 0 holds the units.
    std::vector<Engine::Image*> imgsChars;
    // Element d pictures the digit d.
    std::vector<std::shared_ptr<Engine::Sprite>> sprsNumbers;
    int currentLevel = 0;
};

} // namespace Zandor::Minigames
