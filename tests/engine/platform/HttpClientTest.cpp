// Downloads through the desktop back end (libcurl) against a local server.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "TestHttpServer.h"
#include "engine/platform/Http.h"

namespace engine::platform {
namespace {

using testing_support::Route;
using testing_support::TestHttpServer;

// Downloads from a local test server through the real client and checks results, limits and the
// thread on which callbacks run. A test adds routes to the server, starts a transfer with Fetch,
// and then has to call DeliverCompleted repeatedly, since callbacks run only in there.
// FetchAndWait does this for a single download, while tests with several downloads use PumpUntil
// with their own condition. The server is declared before the client, so the client is destroyed
// first, while the server still exists.
class HttpClientTest : public testing::Test {
protected:
    /// Fetches and pumps DeliverCompleted (as frames would) until the callback ran.
    HttpResult FetchAndWait(const std::string& url, size_t maxBytes = 1 << 20,
                            double timeoutSeconds = 10.0) {
        std::optional<HttpResult> answer;
        client->Fetch(url, maxBytes, timeoutSeconds,
                      [&answer](HttpResult r) { answer = std::move(r); });
        PumpUntil([&] { return answer.has_value(); });
        EXPECT_TRUE(answer.has_value()) << "no answer for " << url;
        // Without an answer the caller gets a default result, so its own checks can run on without
        // reading an empty optional.
        return answer.value_or(HttpResult{});
    }

    // Gives up after 20 s without reporting it, so callers must check their condition again
    // afterwards. The short sleep keeps the loop from spinning while the transfer runs elsewhere.
    template <class Done>
    void PumpUntil(Done done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            client->DeliverCompleted();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    TestHttpServer server;
    std::unique_ptr<HttpClient> client = HttpClient::Create();
};

TEST_F(HttpClientTest, ReturnsTheBodyOfA200) {
    // The length is given because the body contains a zero byte. Built from the literal alone, the
    // string would end there, after 8 of the 10 bytes, and the test would not show that binary
    // data arrives whole.
    server.Add("/pic.png", Route{.body = std::string("\x89PNG\r\n\x1a\n\0\1", 10)});
    HttpResult result = FetchAndWait(server.Url("/pic.png"));
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(std::string(result.body.begin(), result.body.end()),
              std::string("\x89PNG\r\n\x1a\n\0\1", 10));
}

// One server answer with the limits of the request and the expected result. The status is that of
// the last response received, and 0 when none arrived in time.
struct FailureCase {
    std::string name;
    Route route;
    size_t maxBytes;
    double timeoutSeconds;
    bool ok;
    int status;
    std::string errorFragment;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the server and client fixture with the parameter interface. TestWithParam cannot be used
// here, as it would bring in a second testing::Test base.
class HttpOutcome : public HttpClientTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(HttpOutcome, MatchesTheServersAnswerAndTheLimits) {
    const FailureCase& c = GetParam();
    server.Add("/x", c.route);
    // This route is present in every case, but only the redirect case leads to it.
    server.Add("/target", Route{.body = "moved here"});
    HttpResult result = FetchAndWait(server.Url("/x"), c.maxBytes, c.timeoutSeconds);
    EXPECT_EQ(result.ok, c.ok) << result.error;
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
    // A failed download hands out no partial or error body: the 404 case sends "gone" and the
    // oversize cases send more than the limit, yet the body must be empty.
    if (!result.ok) {
        EXPECT_TRUE(result.body.empty());
    }
}

// Exactly 10 * 1024 bytes. With "y" appended the body has 10241 bytes, one more than the limit of
// 10240, so the cases test both sides of the boundary.
const std::string kTenKiB(10240, 'x');

// The size limit is tried with and without a Content-Length header, since without one the excess
// shows only while the body arrives. Oversize answers keep status 200, and a refused redirect
// keeps its 302. The fragment "ot supported" leaves out the first letter so that it matches either
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpOutcome,
    testing::Values(
        FailureCase{"NotFound", Route{.status = 404, .body = "gone"}, 1024, 10, false, 404,
                    "HTTP 404"},
        FailureCase{"ServerError", Route{.status = 500}, 1024, 10, false, 500, "HTTP 500"},
        FailureCase{"OverSizeByContentLength", Route{.body = kTenKiB + "y"}, 10240, 10, false, 200,
                    "body larger than 10240 bytes"},
        FailureCase{"OverSizeWithoutContentLength",
                    Route{.body = kTenKiB + "y", .sendLength = false}, 10240, 10, false, 200,
                    "body larger than 10240 bytes"},
        FailureCase{"ExactlyAtTheLimit", Route{.body = kTenKiB, .sendLength = false}, 10240, 10,
                    true, 200, ""},
        FailureCase{"TimeOut", Route{.body = "late", .delaySeconds = 30.0}, 1024, 0.3, false, 0,
                    "timed out after 0.3 s"},
        FailureCase{"RedirectIsFollowed", Route{.location = "/target"}, 1024, 10, true, 200, ""},
        FailureCase{"RedirectToAnotherSchemeIsRefused", Route{.location = "file:///etc/hostname"},
                    1024, 10, false, 302, "ot supported"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// The URL points at the port of the running server, so the request count of 0 shows that the
// refusal came before any request was made.
TEST_F(HttpClientTest, RefusesOtherSchemesWithoutTouchingTheNetwork) {
    HttpResult result = FetchAndWait("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.error.find("scheme \"ftp\" refused"), std::string::npos) << result.error;
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpClientTest, ReportsARefusedConnection) {
    int closedPort;
    {
        // The inner block starts a server just to learn a port number. Its end destroys the
        // server, so that nothing should be listening there when the download starts.
        TestHttpServer gone;
        closedPort = gone.port();
    }
    HttpResult result = FetchAndWait("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, CallbacksRunOnlyInDeliverCompletedOnTheCallingThread) {
    server.Add("/a", Route{.body = "a"});
    int calls = 0;
    std::thread::id callbackThread;
    client->Fetch(server.Url("/a"), 1024, 10, [&](HttpResult result) {
        EXPECT_TRUE(result.ok) << result.error;
        ++calls;
        callbackThread = std::this_thread::get_id();
    });
    // This one is refused for its scheme and needs no network, but it must take the same path: it
    // counts as pending and waits for DeliverCompleted like the real download.
    client->Fetch("ftp://refused", 1024, 10, [&](HttpResult) { ++calls; });
    EXPECT_EQ(calls, 0) << "not even a refusal is answered inside Fetch";
    EXPECT_EQ(client->Pending(), 2u);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waiting for the request and then a little longer gives the transfer time to finish without
    // any DeliverCompleted call. The count must still be 0, which a callback run from a worker
    // thread would break.
    while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the worker finishes meanwhile
    EXPECT_EQ(calls, 0);

    PumpUntil([&] { return calls == 2; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(client->Pending(), 0u);
}

TEST_F(HttpClientTest, RunsManyDownloadsAtOnceAndEachCallbackOnce) {
    constexpr int kCount = 8;
    server.Add("/slow", Route{.body = "slow", .delaySeconds = 0.5});
    for (int i = 0; i < kCount; ++i)
        server.Add("/" + std::to_string(i), Route{.body = std::to_string(i * i)});
    std::vector<int> calls(kCount, 0);
    std::vector<std::string> bodies(kCount);
    bool slowDone = false;
    client->Fetch(server.Url("/slow"), 1024, 10, [&](HttpResult) { slowDone = true; });
    for (int i = 0; i < kCount; ++i) {
        // The index is captured by value because the callback runs after the loop has moved on.
        // Both vectors have their full size beforehand, so the callbacks write to separate, stable
        // elements.
        client->Fetch(server.Url("/" + std::to_string(i)), 1024, 10, [&, i](HttpResult r) {
            ++calls[i];
            bodies[i].assign(r.body.begin(), r.body.end());
        });
    }
    // Pending reaches 0 only when the slow download is answered too. Each body is the square of
    // its index, such as "9" for 3, so a mixed-up answer would be noticed.
    PumpUntil([&] { return client->Pending() == 0; });
    EXPECT_TRUE(slowDone);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_EQ(bodies[i], std::to_string(i * i)) << i;
    }
}

TEST_F(HttpClientTest, ACallbackMayStartTheNextDownload) {
    server.Add("/first", Route{.body = "1"});
    server.Add("/second", Route{.body = "2"});
    std::string order;
    client->Fetch(server.Url("/first"), 1024, 10, [&](HttpResult first) {
        order.append(first.body.begin(), first.body.end());
        // This Fetch runs inside DeliverCompleted, so the client must accept new downloads while
        // it is handing out finished ones. The second answer comes through a later round of the
        // same pumping.
        client->Fetch(server.Url("/second"), 1024, 10, [&](HttpResult second) {
            order.append(second.body.begin(), second.body.end());
        });
    });
    PumpUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, "12");
}

TEST_F(HttpClientTest, DestroyingTheClientAbandonsTransfersInFlight) {
    server.Add("/never", Route{.body = "late", .delaySeconds = 60.0});
    bool called = false;
    client->Fetch(server.Url("/never"), 1024, 60, [&](HttpResult) { called = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The client is destroyed only once the server has seen the request, so a transfer really is
    // under way. Its callback must then never run.
    while (server.requests() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    client.reset();  // must not wait for the 60 s answer
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine::platform
