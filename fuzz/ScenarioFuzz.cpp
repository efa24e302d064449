// The headless runner's scenario parser.
#include "FuzzContent.h"

#include "app/Scenario.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto scenario = App::Scenario::Parse(FuzzContent::Text(data, size), "fuzz.scn");
        // What the parser passes on, the runner turns into frames and pixels: it must be
        // a number the runner can count with.
        for (const auto& line : scenario.lines)
            for (double number : line.numbers)
                if (!std::isfinite(number) || std::fabs(number) > 1e9) std::abort();
    } catch (const App::ScenarioError&) {
    }
    return 0;
}
