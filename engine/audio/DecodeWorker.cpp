/*
 * Runs queued jobs in the order submitted, either on one thread that sleeps until woken or inside
 * Pump.
 */
#include "DecodeWorker.h"

namespace engine {

ThreadDecodeWorker::ThreadDecodeWorker() : thread_([this] { Run(); }) {}

ThreadDecodeWorker::~ThreadDecodeWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void ThreadDecodeWorker::Submit(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ThreadDecodeWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs with the mutex released, so Submit need not wait for a decode to end.
        job();
    }
}

void MainThreadDecodeWorker::Pump() {
    // Swapping first leaves jobs submitted by a running job for the next Pump.
    std::deque<Job> due;
    due.swap(queue_);
    for (Job& job : due) job();
}

}  // namespace engine
