#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A fresh World on the simulated clock, with the animation, tween and sound systems
// installed, and the log's warnings and errors kept for the test to read.
struct FrameFixture : ::testing::Test {
    static constexpr int64_t Frame30 = 1'000'000'000 / 30;
    std::vector<std::string> problems;
    int sink = 0;

    void SetUp() override {
        Reset();
        Engine::Animator::Install();
        Engine::Tweens::Install();
        Engine::AudioSystem::Install();
        sink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            if (level != Engine::LogLevel::Info) problems.push_back(text);
        });
    }
    void TearDown() override {
        Engine::Log::RemoveSink(sink);
        Reset();
    }
    static void Reset() {
        Engine::Tweens::Reset();
        Engine::World::Instance().Clear();
        Engine::Time::Reset();
        Engine::AudioSystem::Reset();
    }
    static void Frames(int n, int64_t delta = Frame30) {
        for (int i = 0; i < n; ++i)
            Engine::World::Instance().Frame(delta);
    }
    bool Logged(const std::string& part) const {
        for (auto& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    }
};
