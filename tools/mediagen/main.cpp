/*
 * Runs the generator from the command line and turns its outcome into an exit status. Help is
 * answered before parsing.
 */
#include "tools/mediagen/GeneratorOptions.h"
#include "tools/mediagen/MediaGenerator.h"

#include <iostream>

// Generates the content pack's pictures, voice clips and sounds from its manifests.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << MediaGen::GeneratorOptions::Usage;
        return 0;
    }
    // invalid_argument derives from std::exception, so it must be caught first to print the usage
    // and return 2; other failures return 1.
    try {
        return MediaGen::MediaGenerator(MediaGen::GeneratorOptions::Parse(args)).Run(std::cout, std::cerr);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zandor_mediagen: " << e.what() << '\n' << MediaGen::GeneratorOptions::Usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "zandor_mediagen: " << e.what() << '\n';
        return 1;
    }
}
