/*
 * Visits the shared collider fields, passing enabled through a local so SetEnabled applies
 * whatever the visitor leaves there.
 */
#include "engine/physics/Collider2D.h"

#include "engine/scene/FieldVisitor.h"

namespace Engine {

void Collider2D::Fields(FieldVisitor& v) {
    bool on = enabled();
    v.Field("enabled", on);
    SetEnabled(on);
    v.Field("offset", offset);
}

} // namespace Engine
