#pragma once
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class FieldVisitor;
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Zandor::UI::Elements {

// Pictures beside the speech-feedback line for a child who cannot read it: an ear while the
// pet asks ("Listen ..."), a mouth when the child answers ("Answer ..."), thumbs up and down
// for "Yes or No.". The line's words stay as they are; the pictures follow them.
class SpeechFeedbackIcon : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;
    void LateUpdate() override;

    Engine::Text* txtSpeechFeedback = nullptr;
    Engine::Image* imgIcon = nullptr;
    // Beside the first, for a line that needs two pictures.
    Engine::Image* imgIconSecond = nullptr;
    std::shared_ptr<Engine::Sprite> spriteDefault;
    std::shared_ptr<Engine::Sprite> spriteListen;
    std::shared_ptr<Engine::Sprite> spriteAnswer;
    std::shared_ptr<Engine::Sprite> spriteYes;
    std::shared_ptr<Engine::Sprite> spriteNo;
};

} // namespace Zandor::UI::Elements
