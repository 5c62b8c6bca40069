// Desktop back end of HttpClient: libcurl.
// Implements: GET over http/https (also after redirects, at most 5), a body size
//             limit (Content-Length checked up front, the received bytes as they
//             come), a time-out for the whole transfer, many transfers at once on
//             one worker thread (curl multi), delivery on the caller's thread.
// Lacks:      other methods, request headers, caching.
#include <curl/curl.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "Http.h"

namespace engine::platform {

namespace {

// What Fetch hands to the worker through incoming_; the url is a copy, so the caller's string may
// go away once Fetch returns.
struct Job {
    uint64_t id;
    std::string url;
    size_t maxBytes;
    double timeoutSeconds;
};

struct Finished {
    uint64_t id;
    HttpResult result;
};

/// One transfer on the worker thread.
struct Transfer {
    // Keeps the URL, limit and time-out at hand until ResultOf has built its error text from them.
    Job job;
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    // Set by OnBody when it aborts, so that ResultOf can tell this refusal from other write
    // errors.
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// libcurl calls this on the worker thread for each piece of the body, and any return value other
// than the byte count ends the transfer. The check comes before the insert, so body never grows
// past maxBytes: with a limit of 100 and 90 bytes held, a piece of 10 is accepted and one of 11 is
// refused.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    Transfer& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.job.maxBytes) {
        transfer.overLimit = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer.body.insert(transfer.body.end(), data, data + bytes);
    return bytes;
}

std::string Seconds(double seconds) {
    char text[32];
    // %g drops trailing zeros, so 2.0 is shown as "2" and 0.5 as "0.5".
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

// Needs the easy handle still alive, because the status is read from it. A transfer that libcurl
// finished without error still fails here unless its status is 2xx: a 404 gives the error "HTTP
// 404" and an empty result body.
HttpResult ResultOf(Transfer& transfer, CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    if (code == CURLE_OK && status >= 200 && status < 300) {
        result.ok = true;
        result.body = std::move(transfer.body);
        return result;
    }
    if (code == CURLE_OK)
        result.error = "HTTP " + std::to_string(status);
    else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer.overLimit))
        result.error = "body larger than " + std::to_string(transfer.job.maxBytes) + " bytes";
    else if (code == CURLE_OPERATION_TIMEDOUT)
        result.error = "timed out after " + Seconds(transfer.job.timeoutSeconds) + " s";
    else {
        result.error = curl_easy_strerror(code);
        // errorText starts out empty and libcurl fills it only when it has more detail than the
        // general message.
        if (transfer.errorText[0]) result.error += std::string(": ") + transfer.errorText;
    }
    return result;
}

class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        worker_ = std::thread([this] { Work(); });
    }

    ~CurlHttpClient() override {
        {
            // The order matters: set stop_, wake the worker out of its poll, join it, and only
            // then free the multi handle it was using. Callbacks not yet delivered are dropped
            // without being called.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        worker_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    // Queues the job and returns at once. A refused URL takes the same way back as a finished
    // transfer, so its callback also runs from DeliverCompleted and never inside Fetch.
    void Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds,
               HttpCallback callback) override {
        uint64_t id = nextId_++;
        callbacks_.emplace(id, std::move(callback));
        std::lock_guard lock(mutex_);
        if (std::optional<std::string> refused = CheckHttpUrl(url)) {
            HttpResult result;
            result.error = *refused;
            finished_.push_back({id, std::move(result)});
            return;
        }
        incoming_.push_back({id, url, maxBytes, timeoutSeconds});
        curl_multi_wakeup(multi_);
    }

    void DeliverCompleted() override {
        std::deque<Finished> finished;
        {
            std::lock_guard lock(mutex_);
            // Swapping the queue out lets the callbacks run without the lock, so a callback may
            // call Fetch, which takes mutex_ itself.
            finished.swap(finished_);
        }
        for (Finished& done : finished) {
            // The entry leaves the map before its callback runs, so Pending no longer counts it
            // and new entries can be added meanwhile.
            auto node = callbacks_.extract(done.id);
            if (!node.empty() && node.mapped()) node.mapped()(std::move(done.result));
        }
    }

    size_t Pending() const override { return callbacks_.size(); }

private:
    void Start(Job job, std::unordered_map<CURL*, std::unique_ptr<Transfer>>& running) {
        auto transfer = std::make_unique<Transfer>();
        transfer->job = std::move(job);
        CURL* easy = curl_easy_init();
        transfer->easy = easy;
        long timeoutMs = static_cast<long>(transfer->job.timeoutSeconds * 1000.0);
        // libcurl reads 0 as no time-out, so 0.0004 s, which truncates to 0 ms, becomes 1 ms.
        if (timeoutMs < 1) timeoutMs = 1;
        curl_easy_setopt(easy, CURLOPT_URL, transfer->job.url.c_str());
        // Keeps libcurl from using signals for time-outs, which do not suit a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(transfer->job.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        // libcurl keeps raw pointers to the transfer and its errorText. The unique_ptr holds both
        // at a fixed address even when the map rehashes.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "engine-http/1");
        curl_multi_add_handle(multi_, easy);
        running.emplace(easy, std::move(transfer));
    }

    void Work() {
        std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
        for (;;) {
            std::deque<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                // Leaving by break skips the poll and goes straight to the clean-up below the
                // loop.
                if (stop_) break;
                jobs.swap(incoming_);
            }
            for (Job& job : jobs) Start(std::move(job), running);

            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                auto found = running.find(easy);
                // Result and id are taken first: removing the handle invalidates message, and
                // erasing the entry frees the transfer. The erase follows the clean-up because the
                // handle still points into the transfer.
                HttpResult result = ResultOf(*found->second, message->data.result);
                uint64_t id = found->second->job.id;
                curl_multi_remove_handle(multi_, easy);
                curl_easy_cleanup(easy);
                running.erase(found);
                std::lock_guard lock(mutex_);
                finished_.push_back({id, std::move(result)});
            }
            // Sleeps until there is socket activity, a libcurl timer is due, a wakeup arrives or a
            // second has passed. A wakeup sent before the poll begins makes it return at once, so
            // a job queued just after the swap does not wait.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Transfers cut off by the stop produce no result.
        for (auto& [easy, transfer] : running) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
    }

    // Main thread only.
    std::unordered_map<uint64_t, HttpCallback> callbacks_;
    uint64_t nextId_ = 1;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::deque<Job> incoming_;
    std::deque<Finished> finished_;
    bool stop_ = false;

    CURLM* multi_ = nullptr;
    std::thread worker_;  // last: starts after everything above exists
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::Create() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace engine::platform
