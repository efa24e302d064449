#pragma once
#include "Scripts/Data/Records/ItemQuestion.h"

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
class Image;
class MethodTable;
} // namespace Engine

namespace Zandor::UI::Elements {

// Answers a child can give with a finger, beside the spoken ones: thumbs up and down while a
// yes-or-no question or the standby question waits, a speech bubble where any answer will do,
// and in the chat games three pictures, one of them the answer, once the child has missed the
// answer aloud or at once when the game cannot hear at all. A tap goes on exactly as the
// same word said aloud would.
class TapAnswers : public Engine::Component {
public:
    static constexpr size_t PictureCount = 3;

    // Whether the child can be heard at all. Without a recogniser, or with the microphone
    // refused, every spoken moment offers its taps from the start.
    static bool CanHear();

    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;
    void LateUpdate() override;

    void OnClickAnswerYes();
    void OnClickAnswerNo();
    void OnClickAnswerAny();
    void OnClickAnswerPicture(size_t index);

    Engine::GameObject* btnAnswerYes = nullptr;
    Engine::GameObject* btnAnswerNo = nullptr;
    Engine::GameObject* btnAnswerAny = nullptr;
    // The picture buttons, left to right.
    std::vector<Engine::Image*> picturesAnswer;

private:
    // Lays out the answer's picture and up to two others of its theme that it cannot be
    // mistaken for; false when the question has no picture.
    bool LayOutPictures(const std::shared_ptr<Zandor::Data::ItemQuestion>& question);
    void ShowPictures(bool show);
    void Answer(const std::string& words);

    std::shared_ptr<Zandor::Data::ItemQuestion> laidOutFor;
    // What each picture says when tapped, in the order of picturesAnswer; empty for a picture
    // left unused.
    std::vector<std::string> pictureWords;
};

} // namespace Zandor::UI::Elements
