/*
 * Pins down the QOV helper functions and the AjustaCanvas component with fixed inputs and expected
 * results. The helpers are called directly; where a message or a stored value is part of the
 * outcome, a log sink or PrefsStore is read back. Screen and World are shared by the whole
 * process, so the tests that change them put them back, and log sinks are removed before the
 * locals they capture go away.
 */
#include "Classes/AjustaCanvas.h"
#include "Classes/QOV.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using QOV_Class::QOV;

TEST(Qov, ScreenRatioLabels) {
    struct Case {
        int w, h;
        const char* label;
    };
    const Case cases[] = {{1080, 2160, "19.5:9"}, {1080, 2340, "18:9"}, {1200, 1920, "5:3"}, {1080, 1620, "3:2"},
                          {1536, 2048, "4:3"},    {1080, 1920, "16:9"}, {1920, 1080, "4:3"}};
    for (auto& c : cases) EXPECT_EQ(QOV::RatioLabel(c.w, c.h), c.label) << c.w << "x" << c.h;
    Engine::Screen::SetSize(1080, 2160);
    std::vector<std::string> logged;
    int sink = Engine::Log::AddSink([&](Engine::LogLevel, const std::string& t) { logged.push_back(t); });
    EXPECT_EQ(QOV::RetornaRatioScreen(), "19.5:9");
    Engine::Log::RemoveSink(sink);
    Engine::Screen::Reset();
    EXPECT_EQ(logged, (std::vector<std::string>{"1080x2160"}));
}

TEST(Qov, RandomizaArrayNeverLeavesAnElementInPlace) {
    Engine::Random::Seed(3);
    for (int n : {0, 1, 2, 3, 7}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> a(static_cast<size_t>(n));
            // Each value starts equal to its index, so a[i] == i after the shuffle would mean an
            // element that stayed put. A single element cannot move, so below two only the
            // permutation is checked.
            std::iota(a.begin(), a.end(), 0);
            QOV::RandomizaArray(a);
            if (n >= 2)
                for (int i = 0; i < n; ++i) EXPECT_NE(a[static_cast<size_t>(i)], i) << "n=" << n;
            std::vector<int> sorted = a;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < n; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
        }
    }
}

TEST(Qov, NumerosSorteados) {
    // The upper bound is exclusive: three numbers from 0 to 3 must be 0, 1 and 2 in some order,
    // and a fourth cannot be had.
    auto three = QOV::NumerosSorteados(3, 0, 3);
    ASSERT_TRUE(three);
    std::vector<int> sorted = *three;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(QOV::NumerosSorteados(4, 0, 3));
    // Asking for none succeeds with an empty list, which differs from having no result.
    EXPECT_EQ(QOV::NumerosSorteados(0, 0, 3)->size(), 0u);
    // Fewer distinct values than asked for: nothing, with a warning, instead of no end.
    bool warned = false;
    int sink = Engine::Log::AddSink([&](Engine::LogLevel l, const std::string&) { warned |= l == Engine::LogLevel::Warning; });
    // Only 5 and 6 lie in the range.
    EXPECT_FALSE(QOV::NumerosSorteados(4, 5, 7));
    Engine::Log::RemoveSink(sink);
    EXPECT_TRUE(warned);
}

TEST(Qov, TextAndNumberHelpers) {
    std::vector<std::string> words{"elephant", "cat", "bird", "ox"};
    // Shortest first, not alphabetical: the lengths are 2, 3, 4 and 8.
    QOV::OrdernaLista(words);
    EXPECT_EQ(words, (std::vector<std::string>{"ox", "cat", "bird", "elephant"}));
    EXPECT_TRUE(QOV::VerificaSePar(4.0f));
    EXPECT_FALSE(QOV::VerificaSePar(3.0f));
    // A number with a fraction counts as odd here.
    EXPECT_TRUE(QOV::VerificaSeImpar(2.5f));
    EXPECT_EQ(QOV::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(QOV::Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // Lengths 0 to 3 cover each padding case of Base64, and the accented text shows that bytes
    // beyond ASCII survive.
    for (std::string s : {"", "a", "ab", "abc", "Olá, criança!"}) EXPECT_EQ(QOV::StringFromBase64(QOV::ToBase64(s)), s);
    EXPECT_EQ(QOV::ToBase64("Zandor"), "WmFuZG9y");
    EXPECT_EQ(QOV::StringFromBase64("not base64!"), "");
    QOV::PrefsToEncrypt("digest", "abc");
    EXPECT_EQ(PrefsStore::ReadText("digest"), "900150983cd24fb0d6963f7d28e17f72");
    QOV::PrefsToBase64("b64", "hi");
    EXPECT_EQ(PrefsStore::ReadText("b64"), "aGk=");
}

TEST(Qov, AjustaCanvasMatchesHeightOnSquatPortraitScreens) {
    struct Case {
        int w, h;
        AjustaCanvas::Layout layout;
        float expected;
    };
    using L = AjustaCanvas::Layout;
    // In width over height, the portrait screens of 0.75 and 0.625 match the height but 0.5625
    // does not; in landscape 2.22 does and 1.78 does not.
    const Case cases[] = {{1536, 2048, L::Vertical, 1}, {1200, 1920, L::Vertical, 1}, {1080, 1920, L::Vertical, 0},
                          {2400, 1080, L::Horizontal, 1}, {1920, 1080, L::Horizontal, 0}};
    for (auto& c : cases) {
        Engine::World::Instance().Clear();
        Engine::Time::Reset();
        Engine::Screen::SetSize(c.w, c.h);
        auto* canvas = Engine::GameObject::Create("Canvas");
        auto* scaler = canvas->AddComponent<Engine::CanvasScaler>();
        auto* child = Engine::GameObject::Create("fit", canvas->transform());
        child->AddComponent<AjustaCanvas>()->layout = c.layout;
        // The component acts within this single frame, so its layout has to be set before it.
        Engine::World::Instance().Frame(33'333'333);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.expected) << c.w << "x" << c.h;
    }
    Engine::World::Instance().Clear();
    Engine::Screen::Reset();
}
