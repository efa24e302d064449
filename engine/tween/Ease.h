#pragma once

namespace Engine {

// How a tween's progress maps to its value. Every tween uses DefaultEase unless told
// otherwise; content and game code rely on that default (a quick start that settles
// softly at the target), so it is not to be changed lightly.
enum class Ease { Linear, OutQuad };

constexpr Ease DefaultEase = Ease::OutQuad;

// The eased progress for a linear progress t in [0, 1]; 0 and 1 map to exactly 0 and 1.
float ApplyEase(Ease ease, float t);

} // namespace Engine
