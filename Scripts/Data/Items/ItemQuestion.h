#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Trevam::Items {

// A spoken question of the catalogue; the same as the chat games' question, without its staging.
class ItemQuestion {
public:
    std::string id;
    std::shared_ptr<Engine::AudioClip> clipQuestion;
    std::shared_ptr<Engine::AudioClip> clipQuestionAux;
    std::shared_ptr<Engine::AudioClip> clipAnswer;
    std::shared_ptr<Engine::Template> prefabObj;
    std::vector<std::string> answers;

    void Fields(Engine::FieldVisitor& v);
};

} // namespace Trevam::Items
