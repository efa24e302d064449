#pragma once
#include "GameWorld.h"

#include <string>
#include <vector>

namespace Zandor::Behaviours {
class KitchenRoomBehaviour;
}

// Plays the kitchen the way a child does: sideways swipes turn the row, a tap gives the
// centre plate. Gestures are made in the middle of the screen, clear of the HUD.
class KitchenPlay : public GameWorld {
protected:
    static Zandor::Behaviours::KitchenRoomBehaviour& Kitchen();
    // The foods of the row in list order, and the one on the centre plate.
    static std::vector<std::string> Row();
    static std::string Centre();
    static std::string Wanted();
    // Ready for the child: a request is out and neither a turn nor a bite is under way.
    static bool Ready();

    // A quick stroke to the left (the row shifts towards +x), or to the right.
    static void SwipeLeft();
    static void SwipeRight();
    static void Give();
    // Turns the row to the wanted food, waiting out each turn; false when it is on no plate
    // that still holds food.
    static bool TurnToWanted();
    // Turns the row until a plate with another food than the wanted one is in the centre.
    static bool TurnToAnother();
    // Runs frames until Ready(); false after `limit` seconds.
    static bool RunUntilReady(double limit = 30);
    // Gives the wanted food at every request until the meal is over (the log says so) or
    // `limit` seconds have passed; returns whether it ended.
    bool FeedUntilTheMealIsOver(double limit = 300);

    bool Logged(const std::string& part, double from = 0) const;

    // Plate distance of the default pack's kitchen.
    static constexpr float Offset = 180;
};
