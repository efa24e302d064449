/*
 * Turns the generator's command line into a filled GeneratorOptions, or stops at the first bad
 * argument with std::invalid_argument. Parse starts from the defaults in the struct and walks the
 * arguments in pairs, a flag and then its value. A repeated single setting replaces the earlier
 * one, while the four manifest flags add to their lists. Paths and program names are stored as
 * given, without a look at the disk.
 */
#include "tools/mediagen/GeneratorOptions.h"

#include <charconv>
#include <stdexcept>

namespace MediaGen {

const char* const GeneratorOptions::Usage =
    "usage: zandor_mediagen --out DIR [--stamps FILE] [--cache DIR] [--jobs N] [--font FILE]\n"
    "                       [--festival PROGRAM] [--espeak PROGRAM] [--sox PROGRAM] [--recordings DIR]\n"
    "                       [--rsvg PROGRAM]\n"
    "                       [--pictures MANIFEST]... [--voice MANIFEST]... [--sounds MANIFEST]...\n"
    "                       [--vectors MANIFEST]...\n"
    "  pictures: RESOURCE_PATH EMOJI\n"
    "  voice:    RESOURCE_PATH | TEXT\n"
    "  sounds:   RESOURCE_PATH | tone FREQ SECONDS | chord FREQ1,FREQ2,... SECONDS | noise SECONDS\n"
    "                          | sweep FREQ_FROM FREQ_TO SECONDS | melody NOTE:SECONDS,...\n"
    "                          | trumpet|bell|piano NOTES [& NOTES]... | recording FILE [SECONDS]\n"
    "                          | song NOTES = WORDS / NOTES = WORDS / ...\n"
    "  vectors:  RESOURCE_PATH DRAWING.svg WIDTH (the drawing beside the manifest)\n"
    "  '#' at the start of a line or after a blank starts a comment.\n";

GeneratorOptions GeneratorOptions::Parse(const std::vector<std::string>& args) {
    GeneratorOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Each option takes a value, so this test comes before the name is looked at: a lone
        // "--help" is reported as needing a value, not as unknown.
        if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
        // Takes the next argument whatever it looks like: "--out --jobs" makes "--jobs" the output
        // folder.
        const std::string& value = args[++i];
        if (flag == "--out") {
            options.outDir = value;
        } else if (flag == "--stamps") {
            options.stamps = value;
        } else if (flag == "--cache") {
            options.cache = value;
        } else if (flag == "--jobs") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.jobs);
            // The whole text must be one number: "8x" stops from_chars before the end, "-1" and an
            // empty value do not parse, and a number too large for unsigned is out of range. A
            // plain 0 is refused because 0 in this field stands for one job per core.
            if (error != std::errc() || end != value.data() + value.size() || options.jobs == 0)
                throw std::invalid_argument("--jobs needs a positive number, not \"" + value + "\"");
        } else if (flag == "--font") {
            options.font = value;
        } else if (flag == "--festival") {
            options.festival = value;
        } else if (flag == "--recordings") {
            options.recordings = value;
        } else if (flag == "--espeak") {
            options.espeak = value;
        } else if (flag == "--sox") {
            options.sox = value;
        } else if (flag == "--rsvg") {
            options.rsvg = value;
        } else if (flag == "--vectors") {
            options.vectors.emplace_back(value);
        } else if (flag == "--pictures") {
            options.pictures.emplace_back(value);
        } else if (flag == "--voice") {
            options.voice.emplace_back(value);
        } else if (flag == "--sounds") {
            options.sounds.emplace_back(value);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (options.outDir.empty()) throw std::invalid_argument("--out is required");
    return options;
}

} // namespace MediaGen
