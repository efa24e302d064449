#include "Scripts/Data/Records/Theme.h"

#include "Scripts/Data/ContentReader.h"

namespace Zandor::Data {

using Trevam::Data::ContentReader;

std::shared_ptr<Item> Theme::GetRandomItem() {
    if (!poolItems) poolItems.emplace(items);
    auto item = poolItems->GetRandom();
    return item ? item->Clone() : nullptr;
}

void Theme::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "items"});
    id = node.Require<std::string>("id");
    items = ContentReader::Records<Item>(node, "items", ContentReader::Count::AtLeastOne);
}

} // namespace Zandor::Data
