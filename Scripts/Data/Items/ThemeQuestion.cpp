/*
 * Binds a question theme; its items key is required.
 */
#include "Scripts/Data/Items/ThemeQuestion.h"

namespace Trevam::Items {

void ThemeQuestion::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("items", items);
}

} // namespace Trevam::Items
