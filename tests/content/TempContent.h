#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

// A throw-away content root, made the resource root while it lives. Pictures and clips are
// written as the smallest files the engine's loaders accept, so a database can be loaded
// without the generated media.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root; }

    void WriteText(const std::string& relativeFile, const std::string& text) const;
    void WritePicture(const std::string& resourcePath) const;
    void WriteClip(const std::string& resourcePath) const;
    // Writes a database at resourcePath (".json" added) and a stand-in for every picture and
    // clip it refers to.
    void WriteDatabase(const std::string& resourcePath, const nlohmann::json& document) const;

private:
    std::filesystem::path root;
};
