#pragma once
#include "tools/mediagen/MediaJob.h"

#include <functional>
#include <string>
#include <vector>

namespace MediaGen {

// Runs jobs in parallel: `workers` threads for the jobs that start external tools (the
// work is in the child processes, so threads are enough to keep every core busy) and one
// thread for the pictures.
class JobScheduler {
public:
    struct Failure {
        const MediaJob* job;
        std::string message;
    };

    // `finished` is called for each job that succeeded, one call at a time.
    static std::vector<Failure> Run(const std::vector<const MediaJob*>& jobs, const Toolbox& tools,
                                    unsigned workers, const std::function<void(const MediaJob&)>& finished);
};

} // namespace MediaGen
