/*
 * Splits the jobs into two lanes, lets threads drain each lane through a shared counter, and
 * gathers the failures under one lock until the threads have been joined.
 */
#include "tools/mediagen/JobScheduler.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace MediaGen {

std::vector<JobScheduler::Failure> JobScheduler::Run(const std::vector<const MediaJob*>& jobs,
                                                     const Toolbox& tools, unsigned workers,
                                                     const std::function<void(const MediaJob&)>& finished) {
    std::vector<const MediaJob*> lanes[2];
    // The comparison is the index: pictures go to lane 1, everything else to lane 0.
    for (const auto* job : jobs)
        lanes[job->RunsOn() == MediaJob::Lane::Pictures].push_back(job);

    std::mutex lock;
    std::vector<Failure> failures;
    std::atomic<size_t> next[2]{0, 0};
    const auto drain = [&](int lane) {
        // The atomic increment claims an index, so no two threads get the same job.
        for (size_t i; (i = next[lane]++) < lanes[lane].size();) {
            const MediaJob& job = *lanes[lane][i];
            try {
                job.Generate(tools);
                // An exception from finished also makes the job a failure. Unwinding releases this
                // guard before the handler locks again, so the two cannot deadlock.
                std::lock_guard guard(lock);
                finished(job);
            } catch (const std::exception& e) {
                std::lock_guard guard(lock);
                failures.push_back({&job, e.what()});
            }
        }
    };

    std::vector<std::jthread> threads;
    if (!lanes[1].empty()) threads.emplace_back(drain, 1);
    // With 8 workers and 3 jobs 3 threads start; 0 workers count as one. The picture thread comes
    // on top of these.
    const size_t toolThreads = std::min<size_t>(std::max(workers, 1u), lanes[0].size());
    for (size_t t = 0; t < toolThreads; ++t)
        threads.emplace_back(drain, 0);
    // Destroying a jthread joins it, so from here on failures is no longer shared and can be
    // sorted without the lock.
    threads.clear();

    // Reported in manifest order, not in the order the threads happened to finish.
    std::sort(failures.begin(), failures.end(), [&](const Failure& a, const Failure& b) {
        return std::find(jobs.begin(), jobs.end(), a.job) < std::find(jobs.begin(), jobs.end(), b.job);
    });
    return failures;
}

} // namespace MediaGen
