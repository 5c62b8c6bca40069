/*
 * Hands work to a DecodeWorker and matches each result to its request by id. Jobs append to a list
 * guarded by a mutex; Poll empties it, fills the requests and runs their callbacks.
 */
#include "AudioLoadQueue.h"

#include <algorithm>

namespace engine {

AudioLoadQueue::AudioLoadQueue(std::unique_ptr<DecodeWorker> worker)
    : finished_(std::make_shared<Finished>()), worker_(std::move(worker)) {}

AudioLoadQueue::~AudioLoadQueue() = default;

std::shared_ptr<const AudioLoadRequest> AudioLoadQueue::Start(std::string name, Work work,
                                                              long frame, Done done) {
    auto request = std::shared_ptr<AudioLoadRequest>(new AudioLoadRequest(std::move(name)));
    const long id = nextId_++;
    pending_.push_back({id, frame, request, std::move(done)});
    // The job shares ownership of the result list and does not refer to the queue itself.
    worker_->Submit([id, work = std::move(work), finished = finished_] {
        ClipDecodeResult result = work();
        std::lock_guard lock(finished->mutex);
        finished->results.emplace_back(id, std::move(result));
    });
    return request;
}

void AudioLoadQueue::Poll(long frame) {
    worker_->Pump();
    std::vector<std::pair<long, ClipDecodeResult>> results;
    {
        std::lock_guard lock(finished_->mutex);
        results.swap(finished_->results);
    }
    for (auto& [id, result] : results) {
        auto entry = std::find_if(pending_.begin(), pending_.end(),
                                  [id = id](const Pending& p) { return p.id == id; });
        // The entry is still there, as it leaves pending_ only after its result has arrived.
        entry->request->result_ = std::move(result);
        entry->workFinished = true;
    }

    std::vector<Pending> due;
    std::vector<Pending> waiting;
    // Work started in frame 10 stays waiting at Poll(10), even if finished, and completes at
    // Poll(11).
    for (Pending& p : pending_)
        (p.workFinished && p.startFrame < frame ? due : waiting).push_back(std::move(p));
    // pending_ is settled before the callbacks run, so a callback may call Start.
    pending_ = std::move(waiting);
    for (Pending& p : due) {
        p.request->done_ = true;
        if (p.done) p.done(*p.request);
    }
}

}  // namespace engine
