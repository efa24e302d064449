#pragma once
#include <string>

// What every fuzz target shares: the content pack the loaders resolve pictures, sounds and
// templates against (ZANDOR_FUZZ_CONTENT, or the build tree's pack), and a quiet log, so
// that the only output is the fuzzer's own.
class FuzzContent {
public:
    // Once per process, before the first input.
    static void Prepare();
    static std::string Text(const unsigned char* data, unsigned long size);
};
