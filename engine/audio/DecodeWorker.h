#pragma once
// DecodeWorker: where background decoding runs. ThreadDecodeWorker uses one
// worker thread (desktop); MainThreadDecodeWorker runs the queued work on the
// main thread at the next Pump (builds without threads, such as the web).
// Either way, callers only see results at a later frame (see AudioLoadQueue).
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class DecodeWorker {
public:
    using Job = std::function<void()>;
    virtual ~DecodeWorker() = default;
    /// Queues `job`; it may run on another thread and must not touch main-thread state.
    virtual void Submit(Job job) = 0;
    /// Called on the main thread once per frame.
    virtual void Pump() = 0;
};

class ThreadDecodeWorker final : public DecodeWorker {
public:
    ThreadDecodeWorker();
    /// Finishes the job in progress, drops the queued ones and joins the thread.
    ~ThreadDecodeWorker() override;
    void Submit(Job job) override;
    void Pump() override {}

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after the members above exist
};

class MainThreadDecodeWorker final : public DecodeWorker {
public:
    void Submit(Job job) override { queue_.push_back(std::move(job)); }
    /// Runs the jobs queued before this call.
    void Pump() override;

private:
    std::deque<Job> queue_;
};

}  // namespace engine
