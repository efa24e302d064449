#pragma once
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
} // namespace Engine

// A world as the application has it just after start-up, with an empty in-memory store and
// the wall clock fixed at a known local moment. Frames are one fixed step (20 ms) long, so
// seconds of play map exactly onto steps.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static constexpr double Step = 0.02;
    // Runs frames until that much simulated time has passed.
    static void Run(double seconds);
    static void Steps(int count);

    // "2026-12-22T08:00:00+01:00"
    static Engine::LocalDateTime At(const std::string& iso);
    static void SetClock(const std::string& iso);

    // Every animator parameter set since the test began: "object param value".
    std::vector<std::string> AnimEvents() const;
    // The times (seconds since the test began) at which a trigger was set on an object.
    std::vector<double> TriggerTimes(const std::string& object, const std::string& trigger) const;
    void ClearAnimEvents();
};
