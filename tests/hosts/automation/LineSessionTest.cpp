/*
 * Checks how a session reads its input and why it ends. The bounded reader hands out one line at a
 * time and reports a line over its limit without giving its text. The session passes lines to the
 * protocol until the output stream fails, the caller's predicate turns false or the input runs
 * out, and a driver that counts host messages shows how far it got.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "automation/LineSession.h"

using hosts::BoundedLineReader;
using hosts::SessionEnd;

namespace {
// Answers every control line; counts host messages.
class CountingDriver final : public hosts::AutomationDriver {
public:
    // Host messages get no answer, so this count is how the tests see which of them were handled.
    int delivered = 0;
    void Deliver(const std::string&, const std::string&, const std::string&) override {
        ++delivered;
    }
    void Advance(double) override {}
    bool Tap(const std::string&) override { return true; }
    bool Key(const std::string&, bool) override { return true; }
    void Touch(int, float, float, const std::string&) override {}
    nlohmann::json State() override { return {{"scene", "MainScene"}}; }
    nlohmann::json Find(const std::string&) override { return {{"found", false}}; }
    bool ShowPanel(const std::string&) override { return true; }
    nlohmann::json Dump() override { return nlohmann::json::object(); }
    std::optional<std::string> Screenshot(const std::string&) override { return std::nullopt; }
    void Autoplay(bool) override {}
    void Quit() override {}
};
}  // namespace

// A line that is too long is consumed up to its line break, so the next call starts at the
// following line. The empty line in the input is returned as a line of its own and is not mistaken
// for the end.
TEST(BoundedLineReader, SplitsLinesAndDropsTheOnesOverTheLimit) {
    std::istringstream in("short\n" + std::string(20, 'x') + "\n\nlast without newline");
    BoundedLineReader reader(in, 10);
    std::string line;
    EXPECT_EQ(reader.Next(line), BoundedLineReader::Result::Line);
    EXPECT_EQ(line, "short");
    EXPECT_EQ(reader.Next(line), BoundedLineReader::Result::TooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(reader.Next(line), BoundedLineReader::Result::Line);
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.Next(line), BoundedLineReader::Result::TooLong)
        << "20 > 10 bytes, at the end too";
    EXPECT_EQ(reader.Next(line), BoundedLineReader::Result::End);

    // The limit itself is allowed: ten characters pass with a limit of 10, and the line break is
    // not counted.
    std::istringstream exact("0123456789\nend");
    BoundedLineReader atLimit(exact, 10);
    EXPECT_EQ(atLimit.Next(line), BoundedLineReader::Result::Line);
    EXPECT_EQ(line, "0123456789");
    EXPECT_EQ(atLimit.Next(line), BoundedLineReader::Result::Line);
    EXPECT_EQ(line, "end");
}

TEST(LineSession, EndsWhenTheOutputFailsTheGameQuitsOrTheInputEnds) {
    const std::string state = "{\"control\":\"state\"}\n";
    const std::string message = "{\"object\":\"ClientIdeMessage\",\"method\":\"callMsg\"}\n";
    {
        // The host stopped reading after the first answer: the session stops there.
        CountingDriver driver;
        std::ostringstream out;
        hosts::AutomationProtocol protocol(driver, [&out](const std::string& line) {
            out << line << '\n';
            // The answer to the state line breaks the stream, so the two messages behind it must
            // stay unhandled and the count must be 0.
            out.setstate(std::ios::badbit);
        });
        std::istringstream in(state + message + message);
        EXPECT_EQ(hosts::RunLineSession(in, out, protocol, [] { return true; }),
                  SessionEnd::OutputFailed);
        EXPECT_EQ(driver.delivered, 0);
    }
    {
        CountingDriver driver;
        std::ostringstream out;
        hosts::AutomationProtocol protocol(driver,
                                           [&out](const std::string& line) { out << line; });
        std::istringstream in(message + message + message);
        // The predicate turns false once two messages are delivered, so the third stays unhandled
        // although it is already in the input.
        EXPECT_EQ(hosts::RunLineSession(in, out, protocol, [&] { return driver.delivered < 2; }),
                  SessionEnd::Stopped);
        EXPECT_EQ(driver.delivered, 2);
    }
    {
        CountingDriver driver;
        std::ostringstream out;
        hosts::AutomationProtocol protocol(driver,
                                           [&out](const std::string& line) { out << line; });
        std::istringstream in(message + message);
        EXPECT_EQ(hosts::RunLineSession(in, out, protocol, [] { return true; }),
                  SessionEnd::InputEnded);
        EXPECT_EQ(driver.delivered, 2);
    }
}
