// Lines from the automation host's stdin. Every line is answered with at most
// one JSON object, a malformed one with an error, and no input reaches the
// driver with a value out of its range.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "automation/AutomationProtocol.h"
#include "automation/LineSession.h"

namespace {
// Aborting makes a failed check end the process, which libFuzzer records as a crash; unlike
// assert, it still works when NDEBUG is defined.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Stands in for the game and checks the arguments the protocol passes on. Its replies depend on
// the input, so both success and failure can be reached.
class CheckingDriver final : public hosts::AutomationDriver {
public:
    void Deliver(const std::string&, const std::string&, const std::string&) override {}
    // NaN fails both comparisons, so it aborts just as -1 or 3601 does.
    void Advance(double seconds) override { Require(seconds >= 0.0 && seconds <= 3600.0); }
    // An even length succeeds: "ab" is tapped, "abc" is not.
    bool Tap(const std::string& path) override { return path.size() % 2 == 0; }
    bool Key(const std::string& key, bool) override { return key == "W"; }
    void Touch(int, float x, float y, const std::string&) override {
        Require(std::isfinite(x) && std::isfinite(y));
    }
    nlohmann::json State() override { return {{"scene", "MainScene"}}; }
    nlohmann::json Find(const std::string& path) override { return {{"found", path.empty()}}; }
    bool ShowPanel(const std::string& panelClass) override {
        // A name holding a slash or dot must be refused before it gets here.
        Require(panelClass.find('/') == std::string::npos &&
                panelClass.find('.') == std::string::npos);
        return panelClass == "MainPanel";
    }
    nlohmann::json Dump() override { return nlohmann::json::object(); }
    std::optional<std::string> Screenshot(const std::string&) override {
        return std::string("no window");
    }
    void Autoplay(bool) override {}
    void Quit() override { quit = true; }
    bool quit = false;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A fresh driver for each input keeps an earlier quit from carrying over.
    CheckingDriver driver;
    size_t answers = 0;
    hosts::AutomationProtocol protocol(driver, [&answers](const std::string& line) {
        // With exceptions off, malformed output parses to a discarded value, which fails the
        // object check.
        const nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
        Require(answer.is_object());
        if (answer.contains("error"))
            Require(answer["error"].get<std::string>().size() <
                    hosts::AutomationProtocol::kLongestQuote + 200);
        ++answers;
    });
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    size_t lines = 0;
    hosts::RunLineSession(in, out, protocol, [&] {
        // Compared before the increment: on the second call lines is 1, so one answer passes and
        // two abort.
        Require(answers <= lines);  // at most one answer per line
        ++lines;
        return !driver.quit;
    });
    return 0;
}
