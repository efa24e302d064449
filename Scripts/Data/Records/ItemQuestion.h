#pragma once
#include "Scripts/Data/Records/QuestionType.h"

#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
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
    std::shared_ptr<Engine::AudioClip> clipQuestionAux;
    // Without it the question is not listened for and counts as answered right.
    std::shared_ptr<Engine::AudioClip> clipAnswer;
    std::shared_ptr<Engine::Template> prefabObj;
    std::vector<std::string> answers;

    void Read(const Engine::JsonNode& node);
};

} // namespace Zandor::Data
