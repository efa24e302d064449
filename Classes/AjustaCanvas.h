#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

#include <array>

// Makes a canvas match the screen's height on screens whose shape would otherwise
// crop it: squat portrait screens for a vertical layout, very wide ones for a horizontal.
class AjustaCanvas : public Engine::Component {
public:
    enum class Layout { Horizontal = 0, Vertical = 1 };
    Layout layout = Layout::Horizontal;

    void Fields(Engine::FieldVisitor& v) override;
    void Start() override;
};

template <> struct Engine::EnumNames<AjustaCanvas::Layout> {
    static constexpr std::array names{"Horizontal", "Vertical"};
};
