#pragma once
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>

namespace EngineUiTest {

constexpr int64_t Frame30 = 1'000'000'000 / 30;

// A fresh world on the simulated clock, with the input and pointer routing installed and
// the headless screen.
struct UiFixture : ::testing::Test {
    void SetUp() override {
        Engine::Input::Install();
        Engine::World::Instance().Clear();
        Engine::Time::Reset();
        Engine::Screen::Reset();
    }
    void TearDown() override {
        Engine::World::Instance().Clear();
        Engine::Screen::Reset();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::World::Instance().Frame(Frame30);
    }
    // An object with a rectangle of size centred on a point (the default pivot).
    static Engine::GameObject* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 centre,
                                    Engine::Vector2 size) {
        auto* o = Engine::GameObject::Create(name, parent);
        o->transform()->SetPosition(Engine::Vector3(centre));
        o->transform()->sizeDelta = size;
        return o;
    }
};

} // namespace EngineUiTest
