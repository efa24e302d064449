/*
 * Loads the shuffle steps for one board size, checks them and draws them at random. Fields fills
 * the cup count and the steps; Check then tests each step against that count, using the JSON nodes
 * to report where a fault lies. GetRandomMove builds its pool on the first draw and keeps it.
 */
#include "Scripts/Data/Records/CupMovementList.h"

#include <set>
#include <string>

namespace Zandor::Data {

std::shared_ptr<CupMovement> CupMovementList::GetRandomMove() {
    if (!poolMovements) poolMovements.emplace(movements);
    return poolMovements->GetRandom();
}

namespace {
// A step must move cups only among the places it empties, each place once: otherwise a
// cup would vanish from the board or stand in two places at the end of the step.
void CheckMovement(const Engine::JsonNode& node, const CupMovement& movement, int amountCups) {
    std::set<int> origins, destinations;
    const auto moves = node["moves"];
    for (size_t j = 0; j < movement.moves.size(); ++j) {
        const auto& move = movement.moves[j];
        const auto where = moves.At(j);
        // Both places are read by key from the JSON, so one range test serves both and a failure
        // names the exact field.
        for (const char* field : {"indexOrigin", "indexDestination"}) {
            const int place = where.Require<int>(field);
            if (place < 1 || place > amountCups)
                where[field].Fail("place " + std::to_string(place) + " is not on a board of " +
                                  std::to_string(amountCups) + " cups (places 1 to " +
                                  std::to_string(amountCups) + ")");
        }
        if (!origins.insert(move.indexOrigin).second)
            where["indexOrigin"].Fail("place " + std::to_string(move.indexOrigin) +
                                      " is moved twice in one step");
        if (!destinations.insert(move.indexDestination).second)
            where["indexDestination"].Fail("two cups are moved to place " +
                                           std::to_string(move.indexDestination) + " in one step");
    }
    // Moves 1 to 2 and 2 to 1 give {1, 2} on both sides and pass. Moves 1 to 2 and 2 to 3 give {1,
    // 2} and {2, 3}: place 3 would receive a second cup and place 1 would stay empty.
    if (origins != destinations)
        moves.Fail("the cups of a step must move among the places they leave: every destination must also be "
                   "an origin of the same step");
}
} // namespace

void CupMovementList::Fields(Engine::FieldVisitor& v) {
    v.Required("amountCups", amountCups);
    v.AtLeastOne("movements", movements);
}

void CupMovementList::Check(const Engine::JsonNode& node) const {
    if (amountCups < 1) node["amountCups"].Fail("a board needs at least one cup");
    // Elements and movements are walked by the same index, so entry i of the JSON must be the
    // source of movements[i].
    const auto elements = node["movements"].Elements();
    for (size_t i = 0; i < movements.size(); ++i)
        CheckMovement(elements[i], *movements[i], amountCups);
}

} // namespace Zandor::Data
