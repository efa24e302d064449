#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(Text, "Text");

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    // The text a label is built with is where it starts, not a change.
    v.Field("text", value);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("richText", richText);
}

void Text::SetText(const std::string& text) {
    if (text == value) return;
    value = text;
    Changed.Invoke(this, value);
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) return value.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{TextRun{.text = value}};
    return RichText::Parse(value);
}

} // namespace Engine
