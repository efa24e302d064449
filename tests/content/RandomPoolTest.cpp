#include "Scripts/Utils/RandomPool.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

using Trevam::Utils::RandomPool;

namespace {
std::vector<int> Range(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

std::vector<int> Deal(RandomPool<int>& pool, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(pool.GetRandom());
    return out;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}
} // namespace

TEST(RandomPool, OneElementIsDealtEveryTime) {
    std::vector<std::string> only{"cat"};
    RandomPool<std::string> pool(only);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pool.GetRandom(), "cat");
        EXPECT_EQ(pool.CurrentIndex(), 0);
    }
}

TEST(RandomPool, EveryPassDealsEachElementOnceInTheOwnersNewOrder) {
    for (int n : {2, 3, 7, 20}) {
        Engine::Random::Seed(1000 + n);
        auto owner = Range(n);
        RandomPool<int> pool(owner);
        EXPECT_EQ(&pool.Objs(), &owner) << "the pool must deal the owner's array, not a copy";
        for (int pass = 0; pass < 4; ++pass) {
            // What the owner holds at the start of a pass is exactly what the pass deals.
            const auto before = owner;
            const auto dealt = Deal(pool, n);
            EXPECT_EQ(dealt, before) << "n=" << n << " pass " << pass;
            EXPECT_EQ(Sorted(dealt), Range(n)) << "n=" << n << " pass " << pass;
        }
    }
}

TEST(RandomPool, ReshufflesRightAfterTheLastElementOfAPass) {
    Engine::Random::Seed(7);
    auto owner = Range(12);
    RandomPool<int> pool(owner);
    const auto firstPass = owner;
    Deal(pool, 11);
    EXPECT_EQ(pool.CurrentIndex(), 11);
    EXPECT_EQ(owner, firstPass) << "nothing moves within a pass";
    pool.GetRandom();
    EXPECT_EQ(pool.CurrentIndex(), 0);
    EXPECT_NE(owner, firstPass) << "the last deal of a pass reshuffles at once";
    // Reseeding now must not change the next pass: its order was settled by the last deal.
    const auto secondPass = owner;
    Engine::Random::Seed(99);
    EXPECT_EQ(Deal(pool, 12), secondPass);
}

TEST(RandomPool, ShuffleIsUniformOverAllOrders) {
    // The classic mistake (drawing every swap partner from the whole array) favours some
    // orders by a third; a fair shuffle gives each of the six orders of three a sixth.
    Engine::Random::Seed(2024);
    std::map<std::vector<int>, int> seen;
    const int rounds = 60000;
    auto owner = Range(3);
    RandomPool<int> pool(owner);
    for (int i = 0; i < rounds; ++i) {
        // From the same start every time: reshuffling an already shuffled array evens out
        // even a biased shuffle.
        owner = Range(3);
        pool.Sort();
        ++seen[owner];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, rounds / 6.0, rounds / 6.0 * 0.05);
}

TEST(RandomPool, SameSeedDealsTheSameWay) {
    const auto run = [] {
        Engine::Random::Seed(42);
        auto owner = Range(10);
        RandomPool<int> pool(owner);
        return Deal(pool, 30);
    };
    EXPECT_EQ(run(), run());
}

TEST(RandomPool, EmptyArrayDealsNothingInsteadOfReadingPastItsEnd) {
    std::vector<std::string> none;
    RandomPool<std::string> pool(none);
    EXPECT_EQ(pool.GetRandom(), "");
    EXPECT_EQ(pool.CurrentIndex(), 0);
}
