#pragma once
#include "Scripts/Data/Records/CupMovement.h"
#include "Scripts/Utils/RandomPool.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Zandor::Data {

// The shuffle steps made for boards of amountCups cups.
class CupMovementList {
public:
    int32_t amountCups = 0;
    std::vector<std::shared_ptr<CupMovement>> movements;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<CupMovement>>> poolMovements; // run time

    std::shared_ptr<CupMovement> GetRandomMove();

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& node) const;
};

} // namespace Zandor::Data
