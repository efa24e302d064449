#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

// A PNG read back through SDL_image as the game's window backend reads it, as RGBA.
class LoadedPicture {
public:
    using Pixel = std::array<uint8_t, 4>;

    // Throws std::runtime_error when the file is not a picture SDL_image can read.
    explicit LoadedPicture(const std::filesystem::path& file);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<Pixel>& Pixels() const { return pixels; }
    static double Luma(const Pixel& p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

private:
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};
