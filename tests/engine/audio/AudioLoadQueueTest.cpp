/*
 * Tests AudioLoadQueue, which runs clip decoding on a DecodeWorker and completes requests from
 * Poll. Start takes a name, the work, the current frame number and an optional callback; finished
 * work is held until Poll is called with a later frame. The parameterised tests run with both a
 * thread worker and a main-thread worker, so the two must look the same to a caller. Two further
 * tests cover what differs: which thread does the work, and how soon it completes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/audio/AudioLoadQueue.h"

namespace engine {
namespace {

// A successful decode result: a small clip of 100 zero samples and an empty error. A failure is
// the reverse, a null clip with an error text.
ClipDecodeResult MadeClip(const std::string& name) {
    return {std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(100)), {}};
}

using WorkerFactory = std::unique_ptr<DecodeWorker> (*)();

// Holds a factory and not a worker, because a queue takes ownership of its worker and each test
// needs a new one. Lambdas without captures convert to the plain function pointer.
struct WorkerKind {
    const char* label;
    WorkerFactory make;
};

void PrintTo(const WorkerKind& kind, std::ostream* out) {
    *out << kind.label;
}

class BackgroundLoad : public testing::TestWithParam<WorkerKind> {
protected:
    /// Polls frame after frame (from `frame`) until `request` is done or two
    /// seconds of real time pass (the worker thread needs real time).
    long PollUntilDone(const AudioLoadRequest& request, long frame) {
        // The steady clock is used because it does not jump when the system time is changed, which
        // could cut the wait short or prolong it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
            queue.Poll(frame);
            // The frame advances only while the request is unfinished, so the returned number is
            // the frame whose Poll completed it: a request finished by Poll(6) returns 6.
            if (!request.isDone()) {
                ++frame;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return frame;
    }

    AudioLoadQueue queue{GetParam().make()};
};

TEST_P(BackgroundLoad, CompletesInALaterFrameOnTheMainThread) {
    // Atomic because the work may set it on the worker thread while this thread reads it.
    std::atomic<bool> workRan = false;
    auto request = queue.Start(
        "Sounds/Button",
        [&] {
            workRan = true;
            return MadeClip("Button");
        },
        5);
    std::thread::id doneThread;
    int doneCalls = 0;
    // Polled again and again in the frame it started, finished work is still held back.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Counts only polls made after the work has run, ten of them. The flag is set before the clip
    // is built, so a single further poll might come before the result is ready and would prove
    // nothing. The deadline ends the loop if the work never runs.
    for (int extraPolls = 0; extraPolls < 10 && std::chrono::steady_clock::now() < deadline;) {
        queue.Poll(5);
        if (workRan) ++extraPolls;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(workRan);
    EXPECT_FALSE(request->isDone());

    // A second request carries the callback.
    auto withCallback = queue.Start(
        "Sounds/Win", [] { return MadeClip("Win"); }, 5,
        [&](const AudioLoadRequest& r) {
            ++doneCalls;
            doneThread = std::this_thread::get_id();
            EXPECT_EQ(r.clip()->name(), "Win");
        });
    // Frame 6 is the first one later than the start frame 5, so this is the earliest poll that may
    // complete either request.
    const long doneFrame = PollUntilDone(*withCallback, 6);
    EXPECT_TRUE(withCallback->isDone());
    // Waiting for the second request is enough, since the one started before it completes first.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(workRan);
    EXPECT_GE(doneFrame, 6);
    EXPECT_EQ(doneCalls, 1);
    // The callback runs inside Poll, on the thread that calls it. This is also why doneCalls and
    // doneThread need no locking.
    EXPECT_EQ(doneThread, std::this_thread::get_id());
    ASSERT_TRUE(request->clip());
    EXPECT_EQ(request->clip()->name(), "Button");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// A failed decode still counts as done. Callers have to look at the clip or the error, because
// isDone alone does not tell success from failure.
TEST_P(BackgroundLoad, AFailureCompletesWithItsErrorAndNoClip) {
    std::string seenError;
    auto request = queue.Start(
        "Sounds/Missing",
        [] {
            return ClipDecodeResult{nullptr, "no such sound"};
        },
        1, [&](const AudioLoadRequest& r) { seenError = r.error(); });
    PollUntilDone(*request, 2);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->clip(), nullptr);
    EXPECT_EQ(seenError, "no such sound");
}

TEST_P(BackgroundLoad, CompletesRequestsInTheOrderTheyStarted) {
    std::vector<std::string> order;
    std::vector<std::shared_ptr<const AudioLoadRequest>> requests;
    for (const char* name : {"A", "B", "C"}) {
        // The work captures the name by value, since it may run after the loop has moved on, while
        // the callback takes the name from the request it is given.
        requests.push_back(queue.Start(
            name, [name] { return MadeClip(name); }, 1,
            [&](const AudioLoadRequest& r) { order.push_back(r.name()); }));
    }
    // Only the last request is waited for; the order list then shows that A and B had completed
    // before it.
    PollUntilDone(*requests.back(), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
}

// The callback runs in the middle of a Poll, so the queue has to accept a new request while it is
// completing another one. The new request must still be open when that Poll returns.
TEST_P(BackgroundLoad, ACallbackMayStartTheNextLoad) {
    std::shared_ptr<const AudioLoadRequest> second;
    auto first = queue.Start(
        "first", [] { return MadeClip("first"); }, 1,
        [&](const AudioLoadRequest&) {
            second = queue.Start(
                "second", [] { return MadeClip("second"); }, 2);
        });
    const long frame = PollUntilDone(*first, 2);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    PollUntilDone(*second, frame + 1);
    EXPECT_TRUE(second->isDone());
}

TEST_P(BackgroundLoad, RequestsLeftWhenTheQueueGoesAwayStayNotDone) {
    // Uses a queue of its own, because the fixture's queue lives until the test is over and this
    // one has to be destroyed while a request is pending.
    auto queueToDrop = std::make_unique<AudioLoadQueue>(GetParam().make());
    auto request = queueToDrop->Start(
        "late", [] { return MadeClip("late"); }, 1);
    queueToDrop.reset();
    // The shared pointer keeps the request readable after its queue is gone. Anyone waiting on
    // isDone alone would wait forever, since no later Poll can complete it.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->clip(), nullptr);
}

// The last argument names the test variants after their labels. GoogleTest accepts only unique
// names made of letters, digits and underscores there, so a new label must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Workers, BackgroundLoad,
    testing::Values(
        WorkerKind{"WorkerThread",
                   [] { return std::unique_ptr<DecodeWorker>(new ThreadDecodeWorker); }},
        WorkerKind{"MainThread",
                   [] { return std::unique_ptr<DecodeWorker>(new MainThreadDecodeWorker); }}),
    [](const testing::TestParamInfo<WorkerKind>& info) { return info.param.label; });

TEST(ThreadDecodeWorker, RunsTheWorkAwayFromTheMainThread) {
    AudioLoadQueue queue(std::make_unique<ThreadDecodeWorker>());
    std::atomic<std::thread::id> workThread;
    auto request = queue.Start(
        "x",
        [&] {
            workThread = std::this_thread::get_id();
            return MadeClip("x");
        },
        1);
    // The frame limit bounds the wait: at 1 ms or more per frame, 2000 frames give the worker
    // about two seconds.
    for (long frame = 2; !request->isDone() && frame < 2000; ++frame) {
        queue.Poll(frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Needed before the comparison below: a default thread id belongs to no thread, so if the work
    // had not run, the ids would differ anyway and the check would pass for the wrong reason.
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(workThread.load(), std::this_thread::get_id());
}

// No sleeping or retrying is needed, as the work runs on the calling thread. Started in frame 7,
// the request is held back by Poll(7) and completed by Poll(8), the same rule the thread worker
// follows but with a fixed frame.
TEST(MainThreadDecodeWorker, CompletesExactlyOneFrameLater) {
    AudioLoadQueue queue(std::make_unique<MainThreadDecodeWorker>());
    auto request = queue.Start(
        "x", [] { return MadeClip("x"); }, 7);
    queue.Poll(7);
    EXPECT_FALSE(request->isDone());
    queue.Poll(8);
    EXPECT_TRUE(request->isDone());
}

}  // namespace
}  // namespace engine
