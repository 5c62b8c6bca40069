#pragma once
// The automation host's line protocol over stdin/stdout. Every line in is one
// JSON object: a host message for the game's receiver, or a control line.
// Every command the game sends, and every answer to a control line, is one
// JSON line out. README.md ("Automation protocol") documents the lines.
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace hosts {

/// What control lines can do to the running game (the app implements it).
class AutomationDriver {
public:
    virtual ~AutomationDriver() = default;
    /// Delivers a host message through the engine's message path.
    virtual void Deliver(const std::string& object, const std::string& method,
                         const std::string& arg) = 0;
    /// Runs `seconds` of real time in frames of 1/60 s.
    virtual void Advance(double seconds) = 0;
    /// Presses and releases over the element at `path`; false when there is no such element.
    virtual bool Tap(const std::string& path) = 0;
    /// Presses or releases the key named as in engine/platform/Input.h; false for an unknown name.
    virtual bool Key(const std::string& key, bool down) = 0;
    virtual void Touch(int id, float x, float y, const std::string& phase) = 0;
    /// {"scene":…, "timeScale":…, "panels":[…]}
    virtual nlohmann::json State() = 0;
    /// {"found":…, "active":…, "text":…, "interactable":…, "value":…}
    virtual nlohmann::json Find(const std::string& path) = 0;
    /// Shows a panel by class name (the protocol passes only names made of
    /// letters, digits and '_'); false for an unknown class.
    virtual bool ShowPanel(const std::string& panelClass) = 0;
    virtual nlohmann::json Dump() = 0;
    /// Writes a PNG; an error text when it cannot (for example in headless runs).
    virtual std::optional<std::string> Screenshot(const std::string& file) = 0;
    /// Turns the autopilot on or off; it plays whatever level is running.
    virtual void Autoplay(bool on) = 0;
    virtual void Quit() = 0;
};

class AutomationProtocol {
public:
    /// Longer input lines are refused (a custom picture in Base64 fits many times).
    static constexpr size_t kLongestLine = size_t{8} << 20;
    /// Deeper JSON is refused; no line of the protocol nests more than twice.
    static constexpr int kDeepestNesting = 16;
    /// Error answers quote at most this many bytes of what they were sent.
    static constexpr size_t kLongestQuote = 200;
    /// Touch coordinates beyond this many pixels from the origin are refused.
    static constexpr double kFarthestPixel = 1e6;

    using Output = std::function<void(const std::string& line)>;
    AutomationProtocol(AutomationDriver& driver, Output output)
        : driver_(driver), output_(std::move(output)) {}

    /// Handles one input line; answers (if any) go to the output.
    void HandleLine(const std::string& line);
    /// Answers a line that was longer than kLongestLine (and not kept).
    void RefuseLongLine();
    /// The line for a command the game sends to its host.
    static std::string CommandLine(const std::string& command, const std::string& param);

private:
    void Answer(const nlohmann::json& answer);
    void Error(const std::string& text);
    void HandleControl(const nlohmann::json& line);

    AutomationDriver& driver_;
    Output output_;
};

}  // namespace hosts
