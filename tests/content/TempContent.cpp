/*
 * Builds a content directory under the system's temporary folder and points the engine's resource
 * root at it. The constructor starts from an empty directory and cleared game data; the destructor
 * clears the data and the resource cache before it deletes the files. WriteDatabase saves the JSON
 * first, then asks ResourceFields which paths it mentions and writes small PNG and WAV files
 * assembled byte by byte.
 */
#include "TempContent.h"

#include "ResourceFields.h"

#include "Scripts/Data/DataManager.h"

#include "engine/resources/Resources.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {
void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The byte order depends on the format: 13 becomes 00 00 00 0D big-endian for PNG, and 0D 00 00 00
// little-endian for WAV.
void Push32(std::vector<uint8_t>& b, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
}
void Push16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
} // namespace

TempContent::TempContent() {
    // The process id keeps test programs running side by side apart; the counter does the same for
    // instances within one process.
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("zandor-content-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Engine::Resources::SetRoot(root);
    Trevam::Data::DataManager::Instance().Clear();
}

TempContent::~TempContent() {
    Trevam::Data::DataManager::Instance().Clear();
    Engine::Resources::ClearCache();
    // With an error_code a failed removal is reported there instead of thrown, and a throw out of
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

void TempContent::WriteText(const std::string& relativeFile, const std::string& text) const {
    std::filesystem::create_directories((root / relativeFile).parent_path());
    std::ofstream(root / relativeFile, std::ios::binary) << text;
}

void TempContent::WritePicture(const std::string& resourcePath) const {
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 13 is the length of the IHDR data: two 4-byte sizes and the five single bytes below.
    Push32(png, 13, true);
    for (char c : std::string("IHDR"))
        png.push_back(static_cast<uint8_t>(c));
    Push32(png, 4, true); // width
    Push32(png, 4, true); // height
    for (uint8_t b : {8, 6, 0, 0, 0})
        png.push_back(b);
    WriteBytes(root / (resourcePath + ".png"), png);
}

void TempContent::WriteClip(const std::string& resourcePath) const {
    const uint16_t samples[] = {0, 1000, 0, 64536};
    std::vector<uint8_t> wav;
    const auto tag = [&wav](const char* t) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 36 bytes of format and chunk headers plus 8
    // bytes of samples give 44.
    Push32(wav, 36 + sizeof samples, false);
    tag("WAVE");
    tag("fmt ");
    Push32(wav, 16, false);
    Push16(wav, 1); // PCM
    Push16(wav, 1); // mono
    Push32(wav, 22050, false);
    // Bytes per second: 22050 samples of 2 bytes each.
    Push32(wav, 44100, false);
    Push16(wav, 2);
    Push16(wav, 16);
    tag("data");
    Push32(wav, sizeof samples, false);
    for (uint16_t s : samples)
        Push16(wav, s);
    WriteBytes(root / (resourcePath + ".wav"), wav);
}

void TempContent::WriteDatabase(const std::string& resourcePath, const nlohmann::json& document) const {
    WriteText(resourcePath + ".json", document.dump(2));
    for (const auto& ref : ResourceFields::Find(document)) {
        // Tests hand in paths that try to leave the pack; a stand-in must never be written there.
        if (!Engine::Resources::IsSafePath(ref.path)) continue;
        if (ref.kind == ResourceFields::Kind::Picture) WritePicture(ref.path);
        if (ref.kind == ResourceFields::Kind::Clip) WriteClip(ref.path);
    }
}
