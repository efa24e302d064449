#include "Scripts/Data/Items/ItemQuestion.h"

#include "Scripts/Data/ContentReader.h"

namespace Trevam::Items {

using Trevam::Data::ContentReader;

void ItemQuestion::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "clipQuestion", "clipQuestionAux", "clipAnswer", "prefabObj", "answers"});
    id = node.Require<std::string>("id");
    clipQuestion = ContentReader::Clip(node, "clipQuestion");
    clipQuestionAux = ContentReader::Clip(node, "clipQuestionAux", ContentReader::Presence::Optional);
    clipAnswer = ContentReader::Clip(node, "clipAnswer", ContentReader::Presence::Optional);
    prefabObj = ContentReader::TemplateRef(node, "prefabObj");
    answers = node.GetVector<std::string>("answers");
}

} // namespace Trevam::Items
