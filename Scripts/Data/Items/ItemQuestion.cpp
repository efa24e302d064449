/*
 * Binds a spoken question to its keys; just the id and the question clip are required, so users
 * must allow for the rest being unset.
 */
#include "Scripts/Data/Items/ItemQuestion.h"

namespace Trevam::Items {

void ItemQuestion::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("clipQuestion", clipQuestion);
    v.Field("clipQuestionAux", clipQuestionAux);
    v.Field("clipAnswer", clipAnswer);
    v.Field("prefabObj", prefabObj);
    v.Field("answers", answers);
}

} // namespace Trevam::Items
