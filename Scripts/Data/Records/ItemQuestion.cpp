#include "Scripts/Data/Records/ItemQuestion.h"

#include "Scripts/Data/ContentReader.h"

#include <array>
#include <utility>

namespace Zandor::Data {

using Trevam::Data::ContentReader;

namespace {
QuestionType ReadType(const Engine::JsonNode& node) {
    static constexpr std::array<std::pair<const char*, QuestionType>, 4> names{{
        {"Standard", QuestionType::Standard},
        {"ShowObjBefore", QuestionType::ShowObjBefore},
        {"ShowObjAfter", QuestionType::ShowObjAfter},
        {"ShowObjShadow", QuestionType::ShowObjShadow},
    }};
    auto field = node.Find("type");
    if (!field || field->IsNull()) return QuestionType::Standard;
    const auto text = field->As<std::string>();
    for (const auto& [name, type] : names)
        if (text == name) return type;
    field->Fail("unknown question type \"" + text +
                "\" (expected Standard, ShowObjBefore, ShowObjAfter or ShowObjShadow)");
}
} // namespace

void ItemQuestion::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "type", "clipQuestion", "clipQuestionShort", "clipQuestionAux", "clipAnswer", "prefabObj",
                    "picture", "answers"});
    id = node.Require<std::string>("id");
    type = ReadType(node);
    clipQuestion = ContentReader::Clip(node, "clipQuestion");
    clipQuestionShort = ContentReader::Clip(node, "clipQuestionShort", ContentReader::Presence::Optional);
    // The pet listens to this sound before the child may answer; the question makes no sense without it.
    clipQuestionAux =
        ContentReader::Clip(node, "clipQuestionAux",
                            type == QuestionType::ShowObjAfter ? ContentReader::Presence::Required
                                                               : ContentReader::Presence::Optional);
    clipAnswer = ContentReader::Clip(node, "clipAnswer", ContentReader::Presence::Optional);
    prefabObj = ContentReader::TemplateRef(node, "prefabObj");
    picture = ContentReader::Picture(node, "picture", ContentReader::Presence::Optional);
    answers = node.GetVector<std::string>("answers");
    if (clipAnswer && answers.empty())
        ContentReader::Warn(node, "question \"" + id + "\" is listened for but accepts no answer");
}

} // namespace Zandor::Data
