#pragma once
#include <filesystem>
#include <string>

// A throw-away content root for one test: clips, pictures and trees written to a fresh temp
// folder that Engine::Resources reads from, removed again afterwards.
class TestContentRoot {
public:
    TestContentRoot();
    ~TestContentRoot();
    TestContentRoot(const TestContentRoot&) = delete;
    TestContentRoot& operator=(const TestContentRoot&) = delete;

    const std::filesystem::path& Path() const { return root; }
    // A 16-bit PCM WAV of silence at resource path `resourcePath` (".wav" is added).
    void WriteClip(const std::string& resourcePath, float seconds = 0.5f);
    // The head of a PNG, all the engine reads of a picture.
    void WritePicture(const std::string& resourcePath, int width = 64, int height = 64);
    void WriteText(const std::string& fileName, const std::string& text);
    // A tree of the committed content pack (content/Dialogue/Examples), with every clip and
    // picture it names.
    void AddExampleTree(const std::string& name);

private:
    std::filesystem::path root;
};
