/*
 * Builds a temporary resource tree for dialogue tests and points Engine::Resources at it. Clips
 * and pictures are assembled as byte vectors, and like plain text they reach the disk through one
 * writer that creates missing folders. Adding an example copies its JSON, then walks the parsed
 * copy and writes a placeholder for each clip and picture it names. The constructor sets the root,
 * and the destructor empties the resource cache before deleting the folder.
 */
#include "TestContentRoot.h"

#include "engine/resources/Resources.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {
void Put16(std::vector<unsigned char>& out, uint16_t v) {
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xff);
}
// PNG integers go most significant byte first: 13 becomes 00 00 00 0d, where Put32 would give 0d
// 00 00 00.
void PutBig32(std::vector<unsigned char>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back((v >> (8 * i)) & 0xff);
}
// Copies exactly four bytes and no terminator, so a tag needs at least four characters; "fmt "
// relies on its trailing space.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

void WriteBytes(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Every string value under a "clip" or "portrait" key.
void CollectAssets(const nlohmann::json& value, std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_object()) {
        for (auto& [key, child] : value.items()) {
            // A string under either key is taken as it is, while an object or array there is
            // searched further: {"clip":{"portrait":"p"}} yields only ("portrait", "p").
            // Duplicates stay in the list.
            if ((key == "clip" || key == "portrait") && child.is_string())
                out.emplace_back(key, child);
            else
                CollectAssets(child, out);
        }
    } else if (value.is_array()) {
        for (auto& child : value)
            CollectAssets(child, out);
    }
}
} // namespace

TestContentRoot::TestContentRoot() {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for instances within one process.
    root = std::filesystem::temp_directory_path() /
           ("zandor-dialogue-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may already have this name.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
}

TestContentRoot::~TestContentRoot() {
    Engine::Resources::ClearCache();
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void TestContentRoot::WriteClip(const std::string& resourcePath, float seconds) {
    const uint32_t rate = 8000;
    // The fraction is cut off: 0.5 s gives 4000 frames, hence 8000 bytes of samples.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<unsigned char> wav;
    PutTag(wav, "RIFF");
    // A RIFF size leaves out the first eight bytes of the file, so 0.5 s gives 36 + 8000 = 8036.
    Put32(wav, 36 + frames * 2);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    Put32(wav, 16);
    Put16(wav, 1); // PCM
    Put16(wav, 1); // mono
    Put32(wav, rate);
    // Bytes per second, 16000 here; then come the bytes per frame and the bits per sample.
    Put32(wav, rate * 2);
    Put16(wav, 2);
    Put16(wav, 16);
    PutTag(wav, "data");
    Put32(wav, frames * 2);
    wav.resize(wav.size() + frames * 2, 0);
    WriteBytes(root / (resourcePath + ".wav"), wav);
}

void TestContentRoot::WritePicture(const std::string& resourcePath, int width, int height) {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length IHDR declares for its data; only width and height, eight bytes of it, are
    // written.
    PutBig32(png, 13);
    PutTag(png, "IHDR");
    PutBig32(png, static_cast<uint32_t>(width));
    PutBig32(png, static_cast<uint32_t>(height));
    WriteBytes(root / (resourcePath + ".png"), png);
}

void TestContentRoot::WriteText(const std::string& fileName, const std::string& text) {
    WriteBytes(root / fileName, std::vector<unsigned char>(text.begin(), text.end()));
}

void TestContentRoot::AddExampleTree(const std::string& name) {
    // The committed pack, so that the examples need no build step to be current.
    const auto source = std::filesystem::path(ZANDOR_TEST_DATA).parent_path().parent_path() / "content";
    const auto file = source / "Dialogue/Examples" / (name + ".json");
    std::ifstream in(file);
    // Without this check a missing example would only show up as a JSON parse error on empty text,
    // with no file name.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    WriteText("Dialogue/Examples/" + name + ".json", text.str());
    std::vector<std::pair<std::string, std::string>> assets;
    CollectAssets(nlohmann::json::parse(text.str()), assets);
    for (auto& [kind, path] : assets) {
        if (kind == "clip")
            WriteClip(path);
        else
            WritePicture(path);
    }
}
