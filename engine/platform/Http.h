#pragma once
// Downloads by address (pictures of the native ad views): GET over http or
// https only, with a size limit and a time-out; the answer is delivered on the
// main thread, in DeliverCompleted, which the engine calls once per frame
// (FramePhase::Input). Never blocks the caller.
//
// Back ends: libcurl on a worker thread (desktop builds, desktop_http_curl.cpp);
// the Emscripten fetch API (web, web_http_fetch.cpp; the server must allow the
// page's origin through CORS).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

struct HttpResult {
    bool ok = false;            // a 2xx answer arrived complete, within the limits
    int status = 0;             // HTTP status; 0 when no answer arrived
    std::vector<uint8_t> body;  // the whole body when ok; empty otherwise
    std::string error;          // why it failed, e.g. "HTTP 404"; "" when ok
};

using HttpCallback = std::function<void(HttpResult)>;

/// Refuses what a download must not touch: returns the reason, or nothing
/// when the address is an absolute http:// or https:// one with a host.
/// (file://, ftp://, data: and friends would read local files or skip the
/// limits; relative addresses have no meaning on the desktop.)
std::optional<std::string> CheckHttpUrl(std::string_view url);

class HttpClient {
public:
    /// The build's back end.
    static std::unique_ptr<HttpClient> Create();

    /// Pending downloads are abandoned: their callbacks never run.
    virtual ~HttpClient() = default;

    /// Starts a GET. maxBytes: largest body accepted (a picture: usually 2-8 MB);
    /// timeoutSeconds: for the whole transfer (usually 10-30). The callback runs
    /// exactly once, inside a later DeliverCompleted, also for a refused address.
    virtual void Fetch(const std::string& url, size_t maxBytes, double timeoutSeconds,
                       HttpCallback callback) = 0;

    /// Runs the callbacks of the downloads finished since the last call, in
    /// the order they finished. Main thread only.
    virtual void DeliverCompleted() = 0;

    /// Downloads started whose callback has not run yet.
    virtual size_t Pending() const = 0;
};

}  // namespace engine::platform
