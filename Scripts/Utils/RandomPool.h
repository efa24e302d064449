#pragma once
#include "engine/core/Random.h"

#include <utility>
#include <vector>

namespace Trevam::Utils {

// Deals the elements of its owner's array in a shuffled order, each once per pass, and
// reshuffles the moment a pass is complete. It works on the owner's array itself, not on a
// copy, so the owner sees the shuffled order and nothing is allocated per deal.
//
// Every shuffle draws from the process-wide Engine::Random generator, so a run started with
// a given seed deals the same way every time.
template <typename T> class RandomPool {
public:
    explicit RandomPool(std::vector<T>& content) : objs(&content) { Sort(); }

    // Two pools over one array would reorder it behind each other's back.
    RandomPool(const RandomPool&) = delete;
    RandomPool& operator=(const RandomPool&) = delete;
    RandomPool(RandomPool&&) noexcept = default;
    RandomPool& operator=(RandomPool&&) noexcept = default;

    // The next element. An empty array has nothing to deal and yields a default T
    // (an empty pointer or string) rather than reading past its end.
    T GetRandom() {
        if (objs->empty()) return T{};
        T taken = (*objs)[currentIndex];
        ++currentIndex;
        if (currentIndex >= static_cast<int>(objs->size())) Sort();
        return taken;
    }

    // Fisher-Yates in place, then deal again from the front.
    void Sort() {
        const int n = static_cast<int>(objs->size());
        for (int k = n; k >= 2; --k) {
            const int r = Engine::Random::Range(0, k);
            using std::swap;
            swap((*objs)[k - 1], (*objs)[r]);
        }
        currentIndex = 0;
    }

    int CurrentIndex() const { return currentIndex; }
    const std::vector<T>& Objs() const { return *objs; }

private:
    std::vector<T>* objs;
    int currentIndex = 0;
};

} // namespace Trevam::Utils
