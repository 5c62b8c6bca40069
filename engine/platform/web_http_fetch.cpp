// Web back end of HttpClient: the Emscripten fetch API (XMLHttpRequest).
// Implements: GET over http/https, a time-out (XHR timeout), a size limit,
//             delivery in DeliverCompleted like the desktop one.
// Lacks:      stopping a transfer early: Emscripten 3.1.6 cannot abort an XHR in
//             flight, so an over-size body (seen from Content-Length or the bytes
//             received) is still received in full by the browser and then refused.
//             Cross-origin addresses need CORS headers from their server; the
//             browser gives no reason when it blocks one (status 0).
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <deque>
#include <unordered_map>

#include "Http.h"

namespace engine::platform {

namespace {

class FetchHttpClient;

struct Request {
    FetchHttpClient* owner;  // nullptr once the client is gone: the request then frees itself
    uint64_t id;
    size_t maxBytes;
    double timeoutSeconds;
    double startMs;
    bool overLimit = false;
};

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

class FetchHttpClient final : public HttpClient {
public:
    ~FetchHttpClient() override {
        // Transfers still in flight will call back later: hand each its request.
        for (auto& [id, request] : inFlight_) {
            request->owner = nullptr;
            request.release();
        }
    }

    void Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds,
               HttpCallback callback) override {
        uint64_t id = nextId_++;
        callbacks_.emplace(id, std::move(callback));
        if (std::optional<std::string> refused = CheckHttpUrl(url)) {
            HttpResult result;
            result.error = *refused;
            finished_.push_back({id, std::move(result)});
            return;
        }
        auto request = std::make_unique<Request>(
            Request{this, id, maxBytes, timeoutSeconds, emscripten_get_now()});
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(std::max(1.0, timeoutSeconds * 1000.0));
        attr.userData = request.get();
        attr.onsuccess = OnDone;
        attr.onerror = OnDone;
        attr.onprogress = OnProgress;
        inFlight_.emplace(id, std::move(request));
        emscripten_fetch(&attr, url.c_str());
    }

    void DeliverCompleted() override {
        std::deque<Finished> finished;
        finished.swap(finished_);
        for (Finished& done : finished) {
            auto node = callbacks_.extract(done.id);
            if (!node.empty() && node.mapped()) node.mapped()(std::move(done.result));
        }
    }

    size_t Pending() const override { return callbacks_.size(); }

private:
    struct Finished {
        uint64_t id;
        HttpResult result;
    };

    static void OnProgress(emscripten_fetch_t* fetch) {
        auto& request = *static_cast<Request*>(fetch->userData);
        if (fetch->totalBytes > request.maxBytes ||
            fetch->dataOffset + fetch->numBytes > request.maxBytes)
            request.overLimit = true;
    }

    static void OnDone(emscripten_fetch_t* fetch) {
        auto* request = static_cast<Request*>(fetch->userData);
        HttpResult result = ResultOf(*fetch, *request);
        emscripten_fetch_close(fetch);
        FetchHttpClient* owner = request->owner;
        if (!owner) {
            delete request;
            return;
        }
        uint64_t id = request->id;
        owner->inFlight_.erase(id);  // frees the request
        owner->finished_.push_back({id, std::move(result)});
    }

    static HttpResult ResultOf(const emscripten_fetch_t& fetch, const Request& request) {
        HttpResult result;
        result.status = fetch.status;
        if (request.overLimit || fetch.numBytes > request.maxBytes) {
            result.error = "body larger than " + std::to_string(request.maxBytes) + " bytes";
        } else if (fetch.status >= 200 && fetch.status < 300) {
            result.ok = true;
            const auto* bytes = reinterpret_cast<const uint8_t*>(fetch.data);
            result.body.assign(bytes, bytes + fetch.numBytes);
        } else if (fetch.status == 0) {
            double elapsed = (emscripten_get_now() - request.startMs) / 1000.0;
            result.error = elapsed >= request.timeoutSeconds * 0.95
                               ? "timed out after " + Seconds(request.timeoutSeconds) + " s"
                               : "network error (no answer, or blocked by the browser: CORS)";
        } else {
            result.error = "HTTP " + std::to_string(fetch.status);
        }
        return result;
    }

    std::unordered_map<uint64_t, HttpCallback> callbacks_;
    std::unordered_map<uint64_t, std::unique_ptr<Request>> inFlight_;
    std::deque<Finished> finished_;
    uint64_t nextId_ = 1;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::Create() {
    return std::make_unique<FetchHttpClient>();
}

}  // namespace engine::platform
