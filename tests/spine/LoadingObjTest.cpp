/*
 * Watches the loading indicator's scale and speed over many simulated frames to check that it
 * pulses evenly between its limits.
 */
#include "SpineFixture.h"

#include "Scripts/Utils/LoadingObj.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

using LoadingObjTest = SpineTest;

TEST_F(LoadingObjTest, TheLoadingIndicatorBreathesBetweenFourFifthsAndSixFifthsOfItsSize) {
    auto* indicator = Engine::GameObject::Create("LoadingIcon")->AddComponent<LoadingObj>();
    ASSERT_EQ(indicator->myTr, indicator->transform());

    float smallest = 1, largest = 1;
    int turns = 0;
    float lastSpeed = indicator->speed;
    // At 1/32 s a frame, 640 frames are 20 simulated seconds, room for several full pulses.
    for (int i = 0; i < 32 * 20; ++i) {
        Frames(1);
        const auto scale = indicator->transform()->localScale;
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.z, 1);
        smallest = std::min(smallest, scale.x);
        largest = std::max(largest, scale.x);
        // A changed speed marks a turn, so the two values are compared exactly.
        if (indicator->speed != lastSpeed) ++turns;
        lastSpeed = indicator->speed;
    }
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_NEAR(smallest, 0.8f, 0.01f);
    EXPECT_GE(turns, 3) << "in and out, again and again";
}
