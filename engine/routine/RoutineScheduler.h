#pragma once
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

// Runs the routines of all components. A started routine runs at once up to its first
// wait; afterwards each routine is resumed at most once per frame, in the order the
// routines were started, and never in the frame its wait began.
class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    Coroutine Start(Component* owner, Routine routine);
    void Stop(const Coroutine& handle);
    void StopAll(Component* owner);
    // The routine phase of a frame.
    void ResumeAll();
    void Clear();
    size_t Count() const;

private:
    void Step(RoutineState& state);
    void Finish(RoutineState& state);
    bool Ready(const RoutineState& state) const;
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> routines;
    std::vector<std::shared_ptr<bool>> doneFlags;
    uint64_t nextId = 1;
    int resuming = 0;
};

} // namespace Engine
