#pragma once
// AudioLoadQueue: clips decoded in the background. The work runs on a
// DecodeWorker; results reach the main thread through Poll, never in the frame
// the load was started, so a load always completes in a later frame.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "AudioDecoder.h"
#include "DecodeWorker.h"

namespace engine {

/// One background load, read on the main thread.
class AudioLoadRequest {
public:
    /// What was asked for, usually the resource path.
    const std::string& name() const { return name_; }
    bool isDone() const { return done_; }
    /// Once done: the clip, or nullptr when loading failed.
    const std::shared_ptr<AudioClip>& clip() const { return result_.clip; }
    /// Once done: why loading failed; empty on success.
    const std::string& error() const { return result_.error; }

private:
    friend class AudioLoadQueue;
    explicit AudioLoadRequest(std::string name) : name_(std::move(name)) {}

    std::string name_;
    bool done_ = false;
    ClipDecodeResult result_;
};

class AudioLoadQueue {
public:
    /// Produces the clip; runs on the worker, so it may only use what it captured.
    using Work = std::function<ClipDecodeResult()>;
    /// Called on the main thread when the request is done.
    using Done = std::function<void(const AudioLoadRequest&)>;

    explicit AudioLoadQueue(std::unique_ptr<DecodeWorker> worker);
    AudioLoadQueue(const AudioLoadQueue&) = delete;
    AudioLoadQueue& operator=(const AudioLoadQueue&) = delete;
    /// Waits for the work in progress; requests not done stay not done.
    ~AudioLoadQueue();

    /// Starts `work` during frame `frame`. `done` (optional) runs when the
    /// request completes, at a Poll of a later frame.
    std::shared_ptr<const AudioLoadRequest> Start(std::string name, Work work, long frame,
                                                  Done done = {});
    /// Once per frame on the main thread: completes, in the order they were
    /// started, the requests whose work has finished and that began before `frame`.
    void Poll(long frame);
    /// Requests started and not yet done.
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Finished {
        std::mutex mutex;
        std::vector<std::pair<long, ClipDecodeResult>> results;  // by request id
    };
    struct Pending {
        long id;
        long startFrame;
        std::shared_ptr<AudioLoadRequest> request;
        Done done;
        bool workFinished = false;
    };

    std::shared_ptr<Finished> finished_;
    std::vector<Pending> pending_;  // in start order
    long nextId_ = 1;
    std::unique_ptr<DecodeWorker> worker_;  // last: destroyed (joined) first
};

}  // namespace engine
