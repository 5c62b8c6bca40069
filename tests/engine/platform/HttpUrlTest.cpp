// Which addresses a download may use.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Http.h"

namespace engine::platform {
namespace {

// Feeds a table of addresses to CheckHttpUrl and compares the verdict. The function returns
// nothing for an allowed address and the reason as text for a refused one. No download is started,
// so the hosts need not exist.
struct UrlCase {
    std::string url;
    bool allowed;
    std::string reasonFragment;  // part of the refusal text
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.url;
}

class UrlCheck : public testing::TestWithParam<UrlCase> {};

TEST_P(UrlCheck, AllowsOnlyAbsoluteHttpAndHttps) {
    const UrlCase& c = GetParam();
    std::optional<std::string> refused = CheckHttpUrl(c.url);
    EXPECT_EQ(!refused.has_value(), c.allowed) << c.url << ": " << refused.value_or("allowed");
    // The reason is compared only for refusals, and only by a fragment, so the rest of the wording
    // may change freely.
    if (refused) {
        EXPECT_NE(refused->find(c.reasonFragment), std::string::npos) << *refused;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UrlCheck,
    testing::Values(UrlCase{"http://127.0.0.1:8000/pic.png", true, ""},
                    UrlCase{"https://cdn.example.com/a/b.jpg?x=1#y", true, ""},
                    UrlCase{"HTTPS://EXAMPLE.COM", true, ""},
                    UrlCase{"http://user:pw@host/p", true, ""},
                    UrlCase{"ftp://example.com/pic.png", false, "scheme \"ftp\" refused"},
                    UrlCase{"file:///etc/passwd", false, "scheme \"file\" refused"},
                    UrlCase{"data:image/png;base64,AAAA", false, "scheme \"data\" refused"},
                    UrlCase{"javascript:alert(1)", false, "only http and https"},
                    UrlCase{"/images/pic.png", false, "no scheme"}, UrlCase{"", false, "no scheme"},
                    UrlCase{"http:/example.com", false, "missing \"//\""},
                    UrlCase{"http://", false, "no host"}, UrlCase{"http://:80/x", false, "no host"},
                    UrlCase{"https://example.com/a b.png", false, "white space"}));

}  // namespace
}  // namespace engine::platform
