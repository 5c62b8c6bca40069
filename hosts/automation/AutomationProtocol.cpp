/*
 * Turns a line of text into a call on the driver and hands JSON lines to the output callback.
 * HandleLine filters by size, nesting and shape, then either delivers a host message or passes the
 * line to HandleControl, which checks the fields, calls the driver and answers. A refused line
 * costs one error answer and nothing more, since no state is carried from one line to the next.
 */
#include "AutomationProtocol.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/JsonNumbers.h"

namespace hosts {

using nlohmann::json;

namespace {
constexpr double kLongestAdvance = 3600.0;  // one line may not stall the game for longer

// A touch's phase must equal one of these exactly, case included, and reaches the driver as text.
const char* const kTouchPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};

bool IsString(const json& line, const char* key) {
    // The contains test has to come first: operator[] on a const json object is undefined for a
    // missing key.
    return line.contains(key) && line[key].is_string();
}
bool IsNumber(const json& line, const char* key) {
    return line.contains(key) && line[key].is_number();
}

// What an error answer shows of a text it was sent.
std::string Quote(const std::string& text) {
    if (text.size() <= AutomationProtocol::kLongestQuote) return text;
    // The cut counts bytes and may split a UTF-8 character; Answer's replacing dump copes with the
    // broken end. A text of 250 bytes shows its first 200, then "… (250 bytes)".
    return text.substr(0, AutomationProtocol::kLongestQuote) + "… (" + std::to_string(text.size()) +
           " bytes)";
}

// Panel class names: letters, digits and '_', never a path.
bool IsPanelClassName(const std::string& name) {
    if (name.empty() || name.size() > 64 || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Thrown out of the parse callback. It is not a json::exception, so HandleLine can answer it with
// a text of its own.
struct TooDeep {};
}  // namespace

// Needs no line text, so it also serves a reader that has already dropped the line.
void AutomationProtocol::RefuseLongLine() {
    Error("line longer than " + std::to_string(kLongestLine) + " bytes");
}

std::string AutomationProtocol::CommandLine(const std::string& command, const std::string& param) {
    // An indent of -1 puts no line breaks in the output and those inside `param` are escaped, so
    // the result stays one line. The replace handler substitutes U+FFFD for invalid UTF-8, where
    // the default handler would throw.
    return json{{"cmd", command}, {"param", param}}.dump(-1, ' ', false,
                                                         json::error_handler_t::replace);
}

void AutomationProtocol::Answer(const json& answer) {
    output_(answer.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AutomationProtocol::Error(const std::string& text) {
    Answer(json{{"error", text}});
}

void AutomationProtocol::HandleLine(const std::string& text) {
    // '\r' counts as blank, so an empty line ending in CR LF gets no answer either.
    if (text.find_first_not_of(" \t\r") == std::string::npos) return;  // blank lines are allowed
    if (text.size() > kLongestLine) return RefuseLongLine();
    json line;
    try {
        // The callback runs during parsing, so the throw ends a deeply nested line before the rest
        // of it is read. Returning true keeps the element.
        line = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kDeepestNesting) throw TooDeep{};
            return true;
        });
    } catch (const json::exception&) {
        Error("not a JSON object");
        return;
    } catch (const TooDeep&) {
        Error("nested deeper than " + std::to_string(kDeepestNesting) + " levels");
        return;
    }
    if (!line.is_object()) {
        Error("not a JSON object");
        return;
    }
    // "control" takes precedence: a line that also has object and method is still a control line.
    if (line.contains("control")) {
        HandleControl(line);
        return;
    }
    if (IsString(line, "object") && IsString(line, "method")) {
        // Checked first because value() throws when "arg" exists with another type. A missing
        // "arg" is delivered as "".
        if (line.contains("arg") && !line["arg"].is_string()) {
            Error("arg must be a string");
            return;
        }
        driver_.Deliver(line["object"], line["method"], line.value("arg", ""));
        return;
    }
    Error("expected a control line or a host message with object, method and arg");
}

// In each branch a missing or mistyped field is refused before the driver is called; extra fields
// are ignored.
void AutomationProtocol::HandleControl(const json& line) {
    if (!IsString(line, "control")) {
        Error("control must be a string");
        return;
    }
    const std::string control = line["control"];
    if (control == "advance") {
        // IsNumber guards the get<double>() calls, which throw on other types. Both ends are
        // allowed: 0 and 3600 pass, 3600.5 does not.
        if (!IsNumber(line, "seconds") || line["seconds"].get<double>() < 0 ||
            line["seconds"].get<double>() > kLongestAdvance) {
            Error("advance needs seconds between 0 and 3600");
            return;
        }
        driver_.Advance(line["seconds"].get<double>());
        Answer(json{{"advanced", line["seconds"]}});
    } else if (control == "tap") {
        if (!IsString(line, "path")) return Error("tap needs a path");
        if (!driver_.Tap(line["path"]))
            return Error("no element at " + Quote(line["path"].get<std::string>()));
        Answer(json{{"tapped", line["path"]}});
    } else if (control == "key") {
        if (!IsString(line, "key") || !line.contains("down") || !line["down"].is_boolean())
            return Error("key needs key (text) and down (true or false)");
        if (!driver_.Key(line["key"], line["down"]))
            return Error("unknown key: " + Quote(line["key"].get<std::string>()));
        Answer(json{{"key", line["key"]}, {"down", line["down"]}});
    } else if (control == "touch") {
        if (!IsNumber(line, "id") || !IsNumber(line, "x") || !IsNumber(line, "y") ||
            !IsString(line, "phase"))
            return Error("touch needs id, x, y and phase");
        const std::string phase = line["phase"];
        if (std::find(std::begin(kTouchPhases), std::end(kTouchPhases), phase) ==
            std::end(kTouchPhases))
            return Error("unknown touch phase: " + Quote(phase));
        // IsNumber also accepts fractions and huge values, so whether the id fits an int is
        // settled by this conversion, which may give nothing.
        const std::optional<int> id = engine::JsonToInt(line["id"]);
        if (!id) return Error("touch id must be a whole number in the int range");
        const std::optional<float> x = engine::JsonToFloat(line["x"]);
        const std::optional<float> y = engine::JsonToFloat(line["y"]);
        // The empty results are ruled out before they are dereferenced. The limit itself is
        // allowed on both sides, so -1000000 passes.
        if (!x || !y || std::abs(*x) > kFarthestPixel || std::abs(*y) > kFarthestPixel)
            return Error("touch x and y must be pixels within 1000000 of the origin");
        driver_.Touch(*id, *x, *y, phase);
        Answer(json{{"touch", *id}, {"phase", phase}});
    } else if (control == "state") {
        Answer(driver_.State());
    } else if (control == "find") {
        if (!IsString(line, "path")) return Error("find needs a path");
        Answer(driver_.Find(line["path"]));
    } else if (control == "show") {
        if (!IsString(line, "panel") || !IsPanelClassName(line["panel"]))
            return Error("show needs a panel class name (letters, digits and _)");
        if (!driver_.ShowPanel(line["panel"]))
            return Error("unknown panel: " + Quote(line["panel"].get<std::string>()));
        Answer(json{{"shown", line["panel"]}});
    } else if (control == "dump") {
        Answer(driver_.Dump());
    } else if (control == "screenshot") {
        if (!IsString(line, "file")) return Error("screenshot needs a file");
        // The sense is reversed from Tap and ShowPanel: a returned value is the error text, and an
        // empty optional means success.
        if (auto failure = driver_.Screenshot(line["file"])) return Error(*failure);
        Answer(json{{"screenshot", line["file"]}});
    } else if (control == "autoplay") {
        if (!line.contains("on") || !line["on"].is_boolean())
            return Error("autoplay needs on (true or false)");
        driver_.Autoplay(line["on"].get<bool>());
        Answer(json{{"autoplay", line["on"]}});
    } else if (control == "quit") {
        // Answered before Quit is called, so the confirmation is handed to the output before the
        // driver starts to stop.
        Answer(json{{"quit", true}});
        driver_.Quit();
    } else {
        Error("unknown control: " + Quote(control));
    }
}

}  // namespace hosts
