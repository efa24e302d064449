/*
 * Turns the command line into an Options value in one pass from left to right, so a repeated
 * option keeps its last value. The first bad argument throws; --help only sets a flag, and a bad
 * option after it still throws.
 */
#include "app/Options.h"

#include <stdexcept>

namespace App {

const char* Options::Usage() {
    return "usage: zandor [--headless] [--scenario FILE] [--trace OUT] [--prefs DB] [--seed N]\n"
           "              [--content DIR] [--fps N] [--scene NAME] [--debug] [--fullscreen]\n"
           "              [--speech auto|scripted|pocketsphinx|none]\n";
}

Options Options::Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances the loop's own i, so that the value is not read again as an option. Even a word
        // with dashes is taken: "--trace --debug" sets the trace path to "--debug".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        auto number = [&](long long lo, long long hi) -> long long {
            std::string v = value();
            size_t used = 0;
            long long n = 0;
            try {
                n = std::stoll(v, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stoll stops at the first character it cannot use: "30x" gives 30 with used at 2
            // against a size of 3, and is refused. A failed conversion leaves used at 0, which
            // only an empty word would match, hence the separate test for that.
            if (used != v.size() || v.empty() || n < lo || n > hi)
                throw std::invalid_argument(a + " takes a whole number from " + std::to_string(lo) + " to " +
                                            std::to_string(hi) + ", not \"" + v + "\"");
            return n;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--scenario") o.scenario = value();
        else if (a == "--trace") o.trace = value();
        else if (a == "--prefs") o.prefs = value();
        else if (a == "--seed") o.seed = static_cast<uint64_t>(number(0, INT64_MAX));
        else if (a == "--content") o.content = value();
        else if (a == "--fps") o.fps = static_cast<int>(number(1, 1000));
        else if (a == "--scene") o.scene = value();
        else if (a == "--debug") o.debug = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--speech") {
            o.speech = value();
            if (o.speech != "auto" && o.speech != "scripted" && o.speech != "pocketsphinx" && o.speech != "none")
                throw std::invalid_argument("--speech takes auto, scripted, pocketsphinx or none, not \"" + o.speech +
                                            "\"");
        }
        else if (a == "--help" || a == "-h") o.help = true;
        else throw std::invalid_argument("unknown option " + a);
    }
    return o;
}

} // namespace App
