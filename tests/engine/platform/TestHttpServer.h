#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for download tests: fixed
// routes with a status, a body, an optional Content-Length, redirect and delay.
// Every connection is answered once and closed.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::platform::testing_support {

struct Route {
    int status = 200;
    std::string body = "";
    bool sendLength = true;     // false: the body ends when the connection closes
    std::string location = "";  // set: a 302 redirect to this address
    double delaySeconds = 0;    // wait before answering (the server's stop cuts it short)
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Add(const std::string& path, Route route);
    /// "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    /// Requests received so far (any path).
    int requests() const { return requests_; }

private:
    void Accept();
    void Serve(int client);
    /// Waits for `fd` to be readable; false when the server stops first or on time-out.
    bool WaitReadable(int fd, int timeoutMs) const;

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace engine::platform::testing_support
