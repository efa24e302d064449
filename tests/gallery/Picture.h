#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// A screenshot read back as RGBA pixels, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    // Adds a test failure and gives an empty picture when the file cannot be read.
    static Picture Load(const std::filesystem::path& file);
    // Two colours a child would tell apart, not a rounding difference of the drawing.
    static bool Distinct(uint32_t a, uint32_t b);

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The share of pixels that are Distinct from the other picture's; all of them when the
    // sizes differ.
    double ShareDiffering(const Picture& other) const;
    // The same within a square of `half` pixels either side of a point (from the top left).
    double ShareDifferingAround(const Picture& other, int x, int y, int half) const;
};
