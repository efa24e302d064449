#pragma once
#include "engine/core/Random.h"

#include <algorithm>
#include <vector>

namespace Trevam::Data {

// Up to `amount` distinct entries of `from`, in random order; never more than there are,
// so a request for too many gives every entry once instead of reading past the end.
template <typename T> std::vector<T> DrawDistinct(const std::vector<T>& from, int amount) {
    std::vector<T> working(from);
    std::vector<T> result;
    const int count = std::clamp(amount, 0, static_cast<int>(working.size()));
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int index = Engine::Random::Range(0, static_cast<int>(working.size()));
        result.push_back(std::move(working[index]));
        working.erase(working.begin() + index);
    }
    return result;
}

} // namespace Trevam::Data
