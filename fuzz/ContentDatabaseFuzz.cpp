// The content databases' loaders: the first byte picks the database (by its initial, so that
// seeds stay readable text), the rest is the file.
#include "FuzzContent.h"

#include "Scripts/Audio/AudioData.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Items/ItemData.h"
#include "Scripts/Data/KitchenData.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Data/RewardData.h"
#include "engine/json/JsonNode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {
template <typename Database> void Read(const std::string& text) {
    auto root = Engine::JsonNode::ParseText(text, std::string(Database::Path) + ".json");
    root.Expect(nlohmann::json::value_t::object, "an object");
    std::make_shared<Database>()->Read(root);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    FuzzContent::Prepare();
    const std::string text = FuzzContent::Text(data + 1, size - 1);
    using Reader = void (*)(const std::string&);
    static constexpr Reader readers[] = {Read<Trevam::Data::GameData>,    Read<Trevam::Items::ItemData>,
                                         Read<Trevam::Data::KitchenData>, Read<Trevam::Data::PetData>,
                                         Read<Trevam::Data::RewardData>,  Read<Trevam::Audio::AudioData>};
    static constexpr std::string_view initials = "GIKPRA";
    const size_t pick = initials.find(static_cast<char>(data[0]));
    try {
        readers[pick != std::string_view::npos ? pick : data[0] % initials.size()](text);
    } catch (const Engine::ContentError&) {
        // The clear refusal; anything else escaping is a fault.
    }
    return 0;
}
