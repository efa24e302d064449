/*
 * Binds a colour's content; currentRotationIndex stays out, being run-time state.
 */
#include "Scripts/Data/Records/ColorVariation.h"

namespace Zandor::Data {

void ColorVariation::Fields(Engine::FieldVisitor& v) {
    v.Required("id", id);
    v.Required("color", color);
    v.Required("audio", audio);
}

} // namespace Zandor::Data
