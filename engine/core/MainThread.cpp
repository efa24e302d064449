/*
 * Queues callbacks under a mutex and runs them, in order, on the thread that calls Drain.
 */
#include "engine/core/MainThread.h"

#include <deque>
#include <mutex>

namespace Engine {

namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& Queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
} // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back(std::move(work));
}

void MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        // Taking the whole queue lets work run unlocked, so it may Post again; that waits for the
        // next Drain.
        batch.swap(Queue());
    }
    for (auto& work : batch) work();
}

bool MainThread::HasPending() {
    std::lock_guard lock(Mutex());
    return !Queue().empty();
}

} // namespace Engine
