#include "Scripts/Data/Records/ItemQuestion.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

void ItemQuestion::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Field("type", type);
    v.Required("clipQuestion", clipQuestion);
    v.Field("clipQuestionShort", clipQuestionShort);
    // The pet listens to this sound before the child may answer; the question makes no sense without it.
    v.Field("clipQuestionAux", clipQuestionAux,
            type == QuestionType::ShowObjAfter ? Engine::FieldVisitor::Need::Required
                                               : Engine::FieldVisitor::Need::Optional);
    v.Field("clipAnswer", clipAnswer);
    v.Field("prefabObj", prefabObj);
    v.Field("picture", picture);
    v.Field("answers", answers);
}

void ItemQuestion::Check(const Engine::JsonNode& node) const {
    if (clipAnswer && answers.empty())
        ContentReader::Warn(node, "question \"" + id + "\" is listened for but accepts no answer");
}

} // namespace Zandor::Data
