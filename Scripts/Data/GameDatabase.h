#pragma once

namespace Trevam::Data {

// The common base of every content database, so that the registry can hold them side by side.
class GameDatabase {
public:
    virtual ~GameDatabase() = default;
};

} // namespace Trevam::Data
