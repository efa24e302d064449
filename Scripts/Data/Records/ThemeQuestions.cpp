/*
 * Reads a theme's questions and draws distinct ones; the stored list is left as it is, since
 * drawing is const.
 */
#include "Scripts/Data/Records/ThemeQuestions.h"

#include "Scripts/Data/DrawDistinct.h"

namespace Zandor::Data {

std::vector<std::shared_ptr<ItemQuestion>> ThemeQuestions::GetQuestions(int amount) const {
    return Trevam::Data::DrawDistinct(items, amount);
}

void ThemeQuestions::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("items", items);
}

} // namespace Zandor::Data
