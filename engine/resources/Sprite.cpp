/*
 * Builds sprites either from a PNG file, reading just enough of its header to learn the size, or
 * from values given in code. No pixels are decoded here.
 */
#include "engine/resources/Sprite.h"

#include "engine/json/ContentError.h"

#include <array>
#include <fstream>

namespace Engine {

namespace {
// Most significant byte first, as PNG stores numbers: 0, 0, 1, 2 gives 258. Each byte is made
// unsigned before shifting, so a high top byte cannot run into a sign bit.
unsigned ReadBigEndian32(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}
} // namespace

std::shared_ptr<Sprite> Sprite::LoadResource(const std::filesystem::path& file, const std::string& resourcePath) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 24 bytes are the signature (8), the chunk length (4), the chunk type (4), width (4) and
    // height (4). A file that is too short or cannot be opened fails the count and throws.
    if (in.gcount() < 24 || !std::equal(signature, signature + 8, head.begin()) ||
        std::string(reinterpret_cast<char*>(&head[12]), 4) != "IHDR")
        throw ContentError(resourcePath + ".png", "header", "not a PNG picture");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = file.stem().string();
    sprite->resourcePath = resourcePath;
    sprite->file = file;
    sprite->width = static_cast<int>(ReadBigEndian32(&head[16]));
    sprite->height = static_cast<int>(ReadBigEndian32(&head[20]));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::filesystem::path file) {
    auto sprite = std::make_shared<Sprite>();
    // Copied before the next line moves name away; swapping the two would leave resourcePath
    // without the name.
    sprite->resourcePath = name;
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->file = std::move(file);
    return sprite;
}

} // namespace Engine
