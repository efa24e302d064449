#include "Scripts/Data/Records/ThemeQuestions.h"

#include "Scripts/Data/ContentReader.h"
#include "Scripts/Data/DrawDistinct.h"

namespace Zandor::Data {

std::vector<std::shared_ptr<ItemQuestion>> ThemeQuestions::GetQuestions(int amount) const {
    return Trevam::Data::DrawDistinct(items, amount);
}

void ThemeQuestions::Read(const Engine::JsonNode& node) {
    node.CheckKeys({"id", "items"});
    id = node.Require<std::string>("id");
    items = Trevam::Data::ContentReader::Records<ItemQuestion>(node, "items");
}

} // namespace Zandor::Data
