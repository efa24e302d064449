/*
 * Drives the kitchen through pointer gestures and reads its state from the room object in the
 * scene. Small queries tell what is in the centre, what is wanted and whether input is accepted;
 * the turning and feeding helpers repeat gestures until a query is satisfied. They look the
 * kitchen up again as they go, and time passes only through the frames they run.
 */
#include "KitchenPlay.h"

#include "Scripts/Behaviours/FoodElement.h"
#include "Scripts/Behaviours/Rooms/KitchenRoomBehaviour.h"

#include "engine/scene/GameObject.h"

#include <stdexcept>

using Zandor::Behaviours::KitchenRoomBehaviour;

namespace {
// Gives null when the scene has no kitchen, which lets Ready be asked before the room has loaded.
KitchenRoomBehaviour* Find() {
    auto* room = Engine::GameObject::Find("RoomKitchen");
    return room ? room->GetComponent<KitchenRoomBehaviour>() : nullptr;
}
} // namespace

KitchenRoomBehaviour& KitchenPlay::Kitchen() {
    auto* kitchen = Find();
    // Throwing ends the test with a message, which an ASSERT cannot do in a function that returns
    // a reference.
    if (!kitchen) throw std::runtime_error("no kitchen in the scene");
    return *kitchen;
}

std::vector<std::string> KitchenPlay::Row() {
    std::vector<std::string> ids;
    for (auto* plate : Kitchen().foods)
        ids.push_back(plate->id);
    return ids;
}

std::string KitchenPlay::Centre() {
    // at() throws if the selected index lies outside the row, for instance when the row is empty.
    return Kitchen().foods.at(Kitchen().selectedFoodIndex)->id;
}

std::string KitchenPlay::Wanted() {
    return Kitchen().selectedFood ? Kitchen().selectedFood->id : "";
}

bool KitchenPlay::Ready() {
    auto* k = Find();
    return k && k->allowSwipe && k->selectedFood && !k->foods.empty();
}

void KitchenPlay::SwipeLeft() {
    Stroke({520, 640}, {200, 640}, 0.1);
}
void KitchenPlay::SwipeRight() {
    Stroke({200, 640}, {520, 640}, 0.1);
}
void KitchenPlay::Give() {
    Tap({360, 640});
}

bool KitchenPlay::TurnToWanted() {
    // One look more than there are plates: with 3 plates it checks up to 4 times, so each has been
    // in the centre before it gives up.
    for (size_t i = 0; i <= Kitchen().foods.size(); ++i) {
        auto& k = Kitchen();
        if (Centre() == Wanted() && !k.foods[k.selectedFoodIndex]->IsEaten()) return true;
        SwipeLeft();
        // Longer than the 0.4 s in which the row takes no new swipe, so the next one is not lost.
        Run(0.5);
    }
    return false;
}

bool KitchenPlay::TurnToAnother() {
    for (size_t i = 0; i <= Kitchen().foods.size(); ++i) {
        if (Centre() != Wanted()) return true;
        SwipeLeft();
        Run(0.5);
    }
    return false;
}

bool KitchenPlay::RunUntilReady(double limit) {
    const double until = Now() + limit;
    while (!Ready() && Now() < until)
        Frames(1);
    // Asks again because the last frame before the limit may have made it ready.
    return Ready();
}

bool KitchenPlay::FeedUntilTheMealIsOver(double limit) {
    // Only log lines from here on count, so the end of an earlier meal is not mistaken for this
    // one.
    const double from = Now();
    const auto over = [&] { return Logged("Kitchen OnFinishEating food ended", from); };
    while (Now() < from + limit && !over()) {
        if (!Ready()) {
            Frames(1);
            continue;
        }
        // When no plate with the wanted food is found nothing is given, and the loop tries again
        // until the limit.
        if (TurnToWanted()) Give();
        Run(0.5);
    }
    return over();
}

bool KitchenPlay::Logged(const std::string& part, double from) const {
    for (auto& r : logs)
        if (r.at >= from && r.text.find(part) != std::string::npos) return true;
    return false;
}
