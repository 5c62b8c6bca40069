/*
 * Feeds text lines to the automation protocol and checks both of its sides: the calls that reach
 * the driver and the JSON lines that come back. A recording driver and a list of output lines are
 * bundled with the protocol, and a fresh bundle per line keeps one case from showing up in the
 * next. Lines with an object and a method become engine messages and get no answer, while control
 * lines and refused lines get exactly one. The limits on numbers, line size and nesting are
 * checked from both the accepted and the refused side.
 */
#include <gtest/gtest.h>

#include "automation/AutomationProtocol.h"

using hosts::AutomationProtocol;
using nlohmann::json;

namespace {
// Records what the protocol asked of the game.
class FakeDriver final : public hosts::AutomationDriver {
public:
    // One text entry per recorded request, in call order, so a test can compare the whole history
    // with a list of strings.
    std::vector<std::string> calls;
    void Deliver(const std::string& o, const std::string& m, const std::string& a) override {
        calls.push_back("deliver " + o + "." + m + "(" + a + ")");
    }
    // std::to_string prints a double with six decimals, so 2.5 seconds is recorded as "advance
    // 2.500000".
    void Advance(double s) override { calls.push_back("advance " + std::to_string(s)); }
    // The tap is recorded before it is judged, so a tap on a missing path leaves an entry even
    // though it returns false. The test of malformed lines allows for that.
    bool Tap(const std::string& path) override {
        calls.push_back("tap " + path);
        return path.rfind("MainPanel/missing", 0) != 0;
    }
    // Knows two keys only. An unknown key returns false before anything is recorded, so a refused
    // key leaves no trace in calls.
    bool Key(const std::string& k, bool d) override {
        if (k != "W" && k != "Space") return false;
        calls.push_back("key " + k + (d ? " down" : " up"));
        return true;
    }
    // The casts cut the fraction off towards zero: x = -5.5 is recorded as -5, not -6.
    void Touch(int id, float x, float y, const std::string& p) override {
        calls.push_back("touch " + std::to_string(id) + " " + std::to_string(int(x)) + "," +
                        std::to_string(int(y)) + " " + p);
    }
    // State, Find and Dump only answer a question and add nothing to calls.
    json State() override {
        return {{"scene", "MainScene"}, {"timeScale", 1}, {"panels", {"MainPanel"}}};
    }
    json Find(const std::string& path) override { return {{"found", path == "MainPanel/coins"}}; }
    bool ShowPanel(const std::string& c) override {
        if (c != "GaragePanel") return false;
        calls.push_back("show " + c);
        return true;
    }
    json Dump() override { return {{"name", "Canvas"}}; }
    // Returns the reason for a failure; an empty optional would mean that the picture was taken.
    // Here it fails each time, so the screenshot line can sit among the lines that must be
    // answered with an error.
    std::optional<std::string> Screenshot(const std::string&) override {
        return "no window in headless runs";
    }
    void Autoplay(bool on) override { calls.push_back(on ? "autoplay on" : "autoplay off"); }
    void Quit() override { calls.push_back("quit"); }
};

struct Harness {
    FakeDriver driver;
    std::vector<std::string> out;
    // Declared last because it is built from driver and its callback writes to out: both exist
    // before it and outlive it.
    AutomationProtocol protocol{driver, [this](const std::string& line) { out.push_back(line); }};
    // With no output yet this is a null value, on which contains() is false, so a missing answer
    // fails an expectation instead of reading from an empty list.
    json LastAnswer() const { return out.empty() ? json() : json::parse(out.back()); }
};
}  // namespace

TEST(AutomationProtocol, HostMessagesGoThroughTheEngineMessagePath) {
    Harness h;
    h.protocol.HandleLine(R"({"object":"ClientIdeMessage","method":"callMsg","arg":"ok"})");
    h.protocol.HandleLine(R"({"object":"ClientIdeMessage","method":"hideNavite"})");
    EXPECT_EQ(h.driver.calls, (std::vector<std::string>{"deliver ClientIdeMessage.callMsg(ok)",
                                                        "deliver ClientIdeMessage.hideNavite()"}));
    EXPECT_TRUE(h.out.empty());  // messages are not answered
}

TEST(AutomationProtocol, ControlLinesCallTheDriverAndAnswer) {
    struct Case {
        const char* line;
        const char* call;       // expected last driver call, or "" for none
        const char* answerKey;  // a key the answer must have
    };
    const Case cases[] = {
        {R"({"control":"advance","seconds":2.5})", "advance 2.500000", "advanced"},
        {R"({"control":"tap","path":"MainPanel/playBtn"})", "tap MainPanel/playBtn", "tapped"},
        {R"({"control":"key","key":"W","down":true})", "key W down", "key"},
        {R"({"control":"touch","id":1,"x":100,"y":200,"phase":"began"})", "touch 1 100,200 began",
         "touch"},
        {R"({"control":"state"})", "", "scene"},
        {R"({"control":"find","path":"MainPanel/coins"})", "", "found"},
        {R"({"control":"show","panel":"GaragePanel"})", "", "shown"},
        {R"({"control":"dump"})", "", "name"},
        {R"({"control":"autoplay","on":true})", "autoplay on", "autoplay"},
        {R"({"control":"autoplay","on":false})", "autoplay off", "autoplay"},
        {R"({"control":"quit"})", "quit", "quit"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.protocol.HandleLine(c.line);
        ASSERT_EQ(h.out.size(), 1u) << c.line;
        // Only the presence of the key is checked, not its value; the driver's record below shows
        // whether the arguments came through.
        EXPECT_TRUE(h.LastAnswer().contains(c.answerKey)) << c.line << " -> " << h.out.back();
        if (*c.call) {
            ASSERT_FALSE(h.driver.calls.empty()) << c.line;
            EXPECT_EQ(h.driver.calls.back(), c.call);
        }
    }
}

// Covers four kinds of refusal: text that is no JSON object, missing or wrongly typed fields,
// requests the driver turns down, and numbers out of range. For example 4294967301 is 2^32 + 5 and
// would become finger 5 if it were cut to 32 bits, and 1e39 is larger than a float can hold.
TEST(AutomationProtocol, MalformedLinesAreAnsweredWithAnErrorAndChangeNothing) {
    const char* lines[] = {
        "not json",
        "[1,2]",
        R"({"object":"ClientIdeMessage"})",
        R"({"object":"ClientIdeMessage","method":"callMsg","arg":5})",
        R"({"control":"advance"})",
        R"({"control":"advance","seconds":-1})",
        R"({"control":"advance","seconds":"2"})",
        R"({"control":"tap"})",
        R"({"control":"tap","path":"MainPanel/missing"})",
        R"({"control":"key","key":"W"})",
        R"({"control":"touch","id":1,"x":1,"y":2,"phase":"wiggle"})",
        R"({"control":"show","panel":"NoSuchPanel"})",
        R"({"control":"screenshot","file":"out.png"})",
        R"({"control":"fly"})",
        R"({"control":"autoplay"})",
        R"({"control":"autoplay","on":"yes"})",
        R"({"control":"autoplay","on":1})",
        R"({"control":"autoplay","on":null})",
        R"({"control":7})",
        R"({"control":"key","key":"NoSuchKey","down":true})",
        R"({"control":"show","panel":"../../../tmp/evil"})",
        R"({"control":"show","panel":"/tmp/evil"})",
        R"({"control":"show","panel":"Garage.Panel"})",
        R"({"control":"show","panel":""})",
        R"({"control":"touch","id":2147483648,"x":1,"y":2,"phase":"began"})",
        R"({"control":"touch","id":4294967301,"x":1,"y":2,"phase":"began"})",
        R"({"control":"touch","id":1e20,"x":1,"y":2,"phase":"began"})",
        R"({"control":"touch","id":1.5,"x":1,"y":2,"phase":"began"})",
        R"({"control":"touch","id":1,"x":1e39,"y":2,"phase":"began"})",
        R"({"control":"touch","id":1,"x":1,"y":-2e6,"phase":"began"})",
        R"({"control":"advance","seconds":[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]})",
    };
    for (const char* line : lines) {
        Harness h;
        h.protocol.HandleLine(line);
        ASSERT_EQ(h.out.size(), 1u) << line;
        EXPECT_TRUE(h.LastAnswer().contains("error")) << line << " -> " << h.out.back();
        // A tap entry is the one trace allowed, since the driver notes a tap before refusing it.
        for (const std::string& call : h.driver.calls)
            EXPECT_TRUE(call.rfind("tap", 0) == 0) << line << " changed something: " << call;
    }
}

TEST(AutomationProtocol, CommandLinesAreOneJsonObjectEach) {
    // Compared as text, so the order of the keys and the lack of spaces are fixed too.
    EXPECT_EQ(AutomationProtocol::CommandLine("TestADShowVideo", "Coins"),
              R"({"cmd":"TestADShowVideo","param":"Coins"})");
    // A raw line break inside a JSON string is invalid, so the parse succeeds only if the break
    // was escaped. That is what keeps a command on one line.
    const json parsed =
        json::parse(AutomationProtocol::CommandLine("ADShowAlert", "领取成功\n\"ok\""));
    EXPECT_EQ(parsed["param"], "领取成功\n\"ok\"");
}

TEST(AutomationProtocol, BlankLinesAreIgnored) {
    Harness h;
    h.protocol.HandleLine("   ");
    h.protocol.HandleLine("");
    EXPECT_TRUE(h.out.empty());
    EXPECT_TRUE(h.driver.calls.empty());
}

// Takes the largest and smallest 32-bit ids, a negative pixel and the pixel 1000000. The id 3.0 is
// written as a fraction but has a whole value, so it passes as 3, whereas 1.5 is refused in the
// test of malformed lines.
TEST(AutomationProtocol, TouchIdsAndPixelsAtTheEdgesOfTheirRangesAreTaken) {
    Harness h;
    h.protocol.HandleLine(
        R"({"control":"touch","id":2147483647,"x":-5.5,"y":1000000,"phase":"moved"})");
    h.protocol.HandleLine(R"({"control":"touch","id":-2147483648,"x":0,"y":0,"phase":"ended"})");
    h.protocol.HandleLine(R"({"control":"touch","id":3.0,"x":0,"y":0,"phase":"ended"})");
    EXPECT_EQ(h.driver.calls,
              (std::vector<std::string>{"touch 2147483647 -5,1000000 moved",
                                        "touch -2147483648 0,0 ended", "touch 3 0,0 ended"}));
    EXPECT_EQ(h.LastAnswer()["touch"], 3);
}

TEST(AutomationProtocol, HugeAndDeepLinesAreRefusedAndAnswersQuoteLittle) {
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"a line over the limit", "{\"control\":\"tap\",\"path\":\"" +
                                      std::string(AutomationProtocol::kLongestLine, 'x') + "\"}"},
        {"deep nesting",
         "{\"object\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"a long unknown control", "{\"control\":\"" + std::string(100000, 'c') + "\"}"},
        {"a long unknown path",
         "{\"control\":\"tap\",\"path\":\"MainPanel/missing" + std::string(100000, 'p') + "\"}"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.protocol.HandleLine(c.line);
        ASSERT_EQ(h.out.size(), 1u) << c.what;
        EXPECT_TRUE(h.LastAnswer().contains("error")) << c.what;
        // The inputs run to 100000 characters and more, so an answer that quoted its input in full
        // would break this bound.
        EXPECT_LT(h.out.back().size(), 400u) << c.what;
    }
}
