/*
 * Serves HTTP on the loopback address from background threads: one accepts, and each accepted
 * connection gets a thread that reads the request head, finds the route and writes one response.
 * The destructor's byte in the stop pipe is never read, so the pipe stays readable and wakes every
 * thread that polls it. The mutex guards the routes, which tests may add while the server runs,
 * and the list of connection threads. The acceptor is joined first, because it alone adds to that
 * list.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::platform::testing_support {

TestHttpServer::TestHttpServer() {
    if (pipe(stopPipe_) != 0) throw std::runtime_error("pipe failed");
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back for Url.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the listener and the pipe at once.
    acceptor_ = std::thread([this] { Accept(); });
}

TestHttpServer::~TestHttpServer() {
    char stop = 's';
    [[maybe_unused]] ssize_t written = write(stopPipe_[1], &stop, 1);
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    // The descriptors are closed after the joins, so no thread can still be polling them.
    close(listener_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
}

void TestHttpServer::Add(const std::string& path, Route route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string TestHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// A stop wins even when `fd` is readable too. A timeout of -1 waits without limit.
bool TestHttpServer::WaitReadable(int fd, int timeoutMs) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    int ready = poll(fds, 2, timeoutMs);
    return ready > 0 && (fds[1].revents & POLLIN) == 0 && (fds[0].revents & POLLIN) != 0;
}

void TestHttpServer::Accept() {
    while (WaitReadable(listener_, -1)) {
        int client = accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] { Serve(client); });
    }
}

void TestHttpServer::Serve(int client) {
    std::string request;
    char buffer[4096];
    // The head may arrive in pieces; the 5 seconds apply to each wait, not to the whole request.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client, 5000)) {
        ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // In "GET /a.bin HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from 4.
    size_t pathStart = request.find(' ');
    size_t pathEnd = request.find(' ', pathStart + 1);
    if (pathStart == std::string::npos || pathEnd == std::string::npos) {
        close(client);
        return;
    }
    ++requests_;
    std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Route route{.status = 404, .body = "no such route"};
    {
        std::lock_guard lock(mutex_);
        auto found = routes_.find(path);
        // Copied, so the lock is not held during the delay and the sending.
        if (found != routes_.end()) route = found->second;
    }
    if (route.delaySeconds > 0) {
        pollfd stop{stopPipe_[0], POLLIN, 0};
        // Sleeps on the stop pipe: 0.25 seconds becomes 250 ms, and a result of 0 means the time
        // ran out undisturbed.
        if (poll(&stop, 1, static_cast<int>(route.delaySeconds * 1000)) != 0) {
            close(client);
            return;
        }
    }
    int status = route.location.empty() ? route.status : 302;
    std::string response = "HTTP/1.1 " + std::to_string(status) + " Test\r\nConnection: close\r\n";
    if (!route.location.empty()) response += "Location: " + route.location + "\r\n";
    if (route.sendLength)
        response += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
    response += "\r\n" + route.body;
    size_t sent = 0;
    while (sent < response.size()) {
        // Without MSG_NOSIGNAL a client that hangs up early could end the test program with
        // SIGPIPE.
        ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    close(client);
}

}  // namespace engine::platform::testing_support
