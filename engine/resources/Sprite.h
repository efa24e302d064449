#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// A picture from the content pack. The engine knows its size; the pixels are read by
// whichever backend draws it.
class Sprite {
public:
    static constexpr const char* ResourceExtension = ".png";
    static std::shared_ptr<Sprite> LoadResource(const std::filesystem::path& file, const std::string& resourcePath);
    // A picture made in code (tests, generated content).
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height, std::filesystem::path file = {});

    const std::string& Name() const { return name; }
    const std::string& ResourcePath() const { return resourcePath; }
    const std::filesystem::path& FilePath() const { return file; }
    int Width() const { return width; }
    int Height() const { return height; }

    std::string name;
    std::string resourcePath;
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};

} // namespace Engine
