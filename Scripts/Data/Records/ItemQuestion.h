#pragma once
#include "Scripts/Data/Records/QuestionType.h"

#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Zandor::Data {

// One question of the Guess or Quiz chat games.
class ItemQuestion {
public:
    std::string id;
    QuestionType type = QuestionType::Standard;
    std::shared_ptr<Engine::AudioClip> clipQuestion;
    // Said instead of clipQuestion when the question is asked again after a miss: a child who
    // has heard the whole question once needs only its end, not its clue.
    std::shared_ptr<Engine::AudioClip> clipQuestionShort;
    std::shared_ptr<Engine::AudioClip> clipQuestionAux;
    // Without it the question is not listened for and counts as answered right.
    std::shared_ptr<Engine::AudioClip> clipAnswer;
    std::shared_ptr<Engine::Template> prefabObj;
    // What the answer looks like, for a child who answers by tapping its picture; without it,
    // the picture of prefabObj.
    std::shared_ptr<Engine::Sprite> picture;
    std::vector<std::string> answers;

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Zandor::Data
