#pragma once
#include "engine/core/Event.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label: text laid out in the object's rectangle, plain or with rich-text markup.
class Text : public Graphic {
public:
    // A label's text changed (the headless trace writes "text OBJECT TEXT"). Setting the
    // text it already has is no change.
    static inline Event<Text*, const std::string&> Changed;

    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    void Fields(FieldVisitor& v) override;

    const std::string& text() const { return value; }
    void SetText(const std::string& text);
    // The styled pieces to paint, in order; a single run for a plain label.
    std::vector<TextRun> Runs() const;

private:
    std::string value;
};

} // namespace Engine

template <> struct Engine::EnumNames<Engine::TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
};
