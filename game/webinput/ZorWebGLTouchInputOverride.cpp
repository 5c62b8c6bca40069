/*
 * Keeps a list of the fingers a web page reports and offers it to the UI as an input source. A
 * page message goes through ReceiveMessage and the method table to ParseTouchData, which checks
 * the text before HandleTouchStart or HandleTouchChange edits _touches. Awake registers one
 * component per engine run, and OnEnable then installs it in the input module. Update trims
 * finished touches and runs the module, which reads the list through touchCount and GetTouch.
 * Outside a web page the mouse, axis and button queries fall through to InputSource.
 */
#include "game/webinput/ZorWebGLTouchInputOverride.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/WebPage.h"

namespace {

using engine::Log;
using engine::ui::Touch;
using engine::ui::TouchPhase;

// The registered component, kept per engine run.
struct TouchOverrideClassState {
    engine::Ref<ZorWebGLTouchInputOverride> instance;
};

// Creates the state on first use and hands it to the engine, so the registration belongs to that
// engine run and not to the process. The returned reference relies on the engine keeping the
// shared pointer.
TouchOverrideClassState& ClassState(engine::Engine& engine) {
    if (auto* state = engine.Service<TouchOverrideClassState>()) return *state;
    auto state = std::make_shared<TouchOverrideClassState>();
    engine.Provide(state);
    return *state;
}

std::string Number(float value) {
    char text[32];
    // Seven significant digits: 0.5 prints as 0.5 and 1234.5678 as 1234.568.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

std::string Position(glm::vec2 p) {
    char text[64];
    // Two floats near their maximum would need more than 80 characters; snprintf then cuts the
    // text to 63 and the terminator.
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return text;
}

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Cancelled:
            return "Cancelled";
    }
    // Reached only by a value outside the enumerators, so the log line still gets a valid string.
    return "?";
}

// Whole-text number parsing; surrounding spaces are allowed, anything else is a format error.
bool OnlySpaces(const char* from) {
    while (*from == ' ' || *from == '\t') ++from;
    return *from == '\0';
}

// Reads a whole piece as a decimal integer or throws, which lets ParseTouchData handle every
// failure in one catch. "12 " gives 12; "12x" and an empty piece are format errors; "3000000000"
// read as Int32 is a range error.
template <class Integer>
Integer ParseInteger(const std::string& piece, const char* typeName) {
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(piece.c_str(), &end, 10);
    if (end == piece.c_str() || !OnlySpaces(end))
        throw std::invalid_argument("Input string was not in a correct format.");
    // The limits catch a value too big for a 32-bit type. For a 64-bit type they cannot, because
    // strtoll clamps to the limit itself, and ERANGE is what reports the overflow.
    if (errno == ERANGE || value < std::numeric_limits<Integer>::min() ||
        value > std::numeric_limits<Integer>::max())
        throw std::out_of_range(std::string("Value was either too large or too small for an ") +
                                typeName + ".");
    return static_cast<Integer>(value);
}

// Follows the same whole-text rule as ParseInteger: "12.5 " gives 12.5, while "12.5px" throws. The
// decimal mark is that of the current C locale, a point in the default one.
float ParseFloat(const std::string& piece) {
    char* end = nullptr;
    const float value = std::strtof(piece.c_str(), &end);
    if (end == piece.c_str() || !OnlySpaces(end))
        throw std::invalid_argument("Input string was not in a correct format.");
    return value;
}

std::vector<std::string> SplitAtCommas(const std::string& text) {
    // Starting with one empty piece makes the count always commas plus one: "1,,3" gives three
    // pieces with an empty middle, and an empty text gives one.
    std::vector<std::string> pieces(1);
    for (char ch : text) {
        if (ch == ',')
            pieces.emplace_back();
        else
            pieces.back().push_back(ch);
    }
    return pieces;
}

}  // namespace

// ---- Registration and lifecycle ----------------------------------------------------

ZorWebGLTouchInputOverride* ZorWebGLTouchInputOverride::_instance() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    // Looks the state up without creating it, unlike ClassState, so asking for the instance has no
    // side effect.
    auto* state = engine::Engine::Current().Service<TouchOverrideClassState>();
    return state ? state->instance.get() : nullptr;
}

// OnEnable and OnDisable test this, so that a component Awake turned away leaves the input module
// alone.
bool ZorWebGLTouchInputOverride::IsRegistered() const {
    return ClassState(engine()).instance.get() == this;
}

// False without a module, and also when the module has since been given another source; that
// source is then neither removed by OnDisable nor driven by Update.
bool ZorWebGLTouchInputOverride::IsInstalled() const {
    return _inputModule && _inputModule->inputOverride().get() == this;
}

void ZorWebGLTouchInputOverride::Awake() {
    _isWebGLPlatform = engine::platform::GetIsWebGL(engine());
    TouchOverrideClassState& state = ClassState(engine());
    // The first component keeps the registration. A later one returns before it looks up the
    // module, so IsInstalled stays false for it.
    if (state.instance && state.instance.get() != this) {
        engine().Destroy(this);
        return;
    }
    state.instance = this;
    _inputModule = gameObject().GetComponent<engine::ui::InputModule>();
    if (!_inputModule) {
        Log::Error("ZorWebGLTouchInputOverride: no InputModule found on " + gameObject().name);
        return;
    }
    // AddWebTouchFeed searches for this object name.
    gameObject().name = "EventSystem";
    Log::Info("WebGL touch input component initialized");
}

void ZorWebGLTouchInputOverride::OnEnable() {
    if (!IsRegistered()) return;
    if (!_isWebGLPlatform) {
        Log::Info("Not in WebGL platform, using default input system");
        return;
    }
    // The counters cover one enabled period; OnDisable logs their totals.
    _touchStartCount = _touchMoveCount = _touchEndCount = _touchCancelCount = 0;
    InitializeWebGLTouch();
    if (engine::ui::InputModule* module = _inputModule.get()) {
        // Turned on first so that the off and on below is a real change of state; a module that
        // was off therefore ends up on.
        if (!module->enabled()) module->SetEnabled(true);
        // The cast shares ownership with the pointer that already holds this component instead of
        // creating a second, independent owner. It requires the component to be held by a shared
        // pointer.
        module->SetInputOverride(
            std::dynamic_pointer_cast<engine::ui::InputSource>(shared_from_this()));
        module->SetEnabled(false);  // re-enabled, the module picks up its new source
        module->SetEnabled(true);
        Log::Info("InputModule configured for WebGL touch input");
    }
}

void ZorWebGLTouchInputOverride::InitializeWebGLTouch() {
    try {
        _isInitialized = true;
        Log::Info("WebGL touch system initialized");
    } catch (const std::exception& error) {
        Log::Error(std::string("Failed to initialize WebGL touch system: ") + error.what());
    }
}

// Has to run while the component is still registered: once OnDestroy has cleared the registration,
// this would return early and leave the override in the module.
void ZorWebGLTouchInputOverride::OnDisable() {
    if (!IsRegistered() || !_isWebGLPlatform) return;
    if (IsInstalled()) _inputModule->SetInputOverride(nullptr);
    Log::Info("Touch events: Start=" + std::to_string(_touchStartCount) + ", Move=" +
              std::to_string(_touchMoveCount) + ", End=" + std::to_string(_touchEndCount) +
              ", Cancel=" + std::to_string(_touchCancelCount));
    // Fingers held at this moment are forgotten. If the component is enabled again, a move or end
    // for one of them is logged as unknown until a new start arrives.
    _touches.clear();
    startedThisFrame_.clear();
}

void ZorWebGLTouchInputOverride::OnDestroy() {
    TouchOverrideClassState& state = ClassState(engine());
    // A rejected duplicate is destroyed too, and must not clear the registration of the component
    // that is in use.
    if (state.instance.get() == this) state.instance = nullptr;
}

void ZorWebGLTouchInputOverride::Update() {
    if (!_isWebGLPlatform) return;
    // A finished touch stays listed until this point, so code reading the list between the message
    // and this call still sees Ended or Cancelled.
    std::erase_if(_touches, [](const TouchData& data) {
        return data.touch.phase == TouchPhase::Ended || data.touch.phase == TouchPhase::Cancelled;
    });
    // From here on a move may turn Began into Moved, for touches that started before this update.
    startedThisFrame_.clear();
    if (IsInstalled()) _inputModule->Process();
}

// ---- Page messages ---------------------------------------------------------------------

const engine::MethodTable<ZorWebGLTouchInputOverride>& ZorWebGLTouchInputOverride::Methods() {
    // Built once, on the first call. The strings are the names a page message must carry, so
    // renaming a handler must not change them by accident.
    static const engine::MethodTable<ZorWebGLTouchInputOverride> table{
        {"OnWebGLTouchStart", &ZorWebGLTouchInputOverride::OnWebGLTouchStart},
        {"OnWebGLTouchMove", &ZorWebGLTouchInputOverride::OnWebGLTouchMove},
        {"OnWebGLTouchEnd", &ZorWebGLTouchInputOverride::OnWebGLTouchEnd},
        {"OnWebGLTouchCancel", &ZorWebGLTouchInputOverride::OnWebGLTouchCancel},
    };
    return table;
}

bool ZorWebGLTouchInputOverride::ReceiveMessage(std::string_view method,
                                                const std::string& argument) {
    return Methods().Call(*this, method, argument);
}

void ZorWebGLTouchInputOverride::OnWebGLTouchStart(const std::string& data) {
    ParseTouchData(data, Kind::Start);
}
void ZorWebGLTouchInputOverride::OnWebGLTouchMove(const std::string& data) {
    ParseTouchData(data, Kind::Move);
}
void ZorWebGLTouchInputOverride::OnWebGLTouchEnd(const std::string& data) {
    ParseTouchData(data, Kind::End);
}
void ZorWebGLTouchInputOverride::OnWebGLTouchCancel(const std::string& data) {
    ParseTouchData(data, Kind::Cancel);
}

// Expects "id,x,y,time": "3,120.5,640,1000" is finger 3 at (120.5, 640). All four pieces are
// parsed before anything is changed, so a bad message is logged and leaves both the touch list and
// the counters as they were.
void ZorWebGLTouchInputOverride::ParseTouchData(const std::string& data, Kind kind) {
    if (!_isWebGLPlatform) return;
    const std::vector<std::string> pieces = SplitAtCommas(data);
    // A decimal comma would split a number in two and fail here: "3,120,5,640,1000" has five
    // pieces.
    if (pieces.size() != 4) {
        Log::Error("Invalid touch data format: " + data +
                   " (length: " + std::to_string(pieces.size()) + ")");
        return;
    }
    int identifier = 0;
    float x = 0.0f, y = 0.0f;
    try {
        identifier = ParseInteger<int32_t>(pieces[0], "Int32");
        x = ParseFloat(pieces[1]);
        y = ParseFloat(pieces[2]);
        // Although the value is dropped, it must be a whole number; a fractional stamp such as
        // "12.5" rejects the entire message.
        ParseInteger<int64_t>(pieces[3], "Int64");  // the browser's time stamp: checked, unused
    } catch (const std::exception& error) {
        Log::Error(std::string("Error parsing touch data: ") + error.what());
        return;
    }
    if (kind == Kind::Start)
        HandleTouchStart(identifier, x, y);
    else
        HandleTouchChange(kind, identifier, x, y);
}

// Returns null for an unknown finger. The pointer leads into _touches, so use it before the list
// next grows or shrinks.
TouchData* ZorWebGLTouchInputOverride::Find(int identifier) {
    for (TouchData& data : _touches)
        if (data.touch.fingerId == identifier) return &data;
    return nullptr;
}

void ZorWebGLTouchInputOverride::HandleTouchStart(int identifier, float x, float y) {
    ++_touchStartCount;
    TouchData* data = Find(identifier);
    // An entry is reused when the same id starts again before Update has removed its finished
    // touch, which keeps ids unique in the list.
    if (!data) data = &_touches.emplace_back(identifier);
    const glm::vec2 at(x, y);
    data->touch.phase = TouchPhase::Began;
    data->touch.position = at;
    data->touch.rawPosition = at;
    data->touch.deltaPosition = glm::vec2(0.0f);
    // Resets the base for the next delta, so a reused entry does not report a jump from its former
    // position.
    data->lastPosition = at;
    data->lastUpdateTime = TouchData::UtcNowTicks();
    // Marks the press as new until the next Update, which HandleTouchChange checks before it sets
    // Moved.
    startedThisFrame_.insert(identifier);
    Log::Info("Touch start: id=" + std::to_string(identifier) + ", x=" + Number(x) +
              ", y=" + Number(y));
}

// Handles move, end and cancel alike, since each carries a position. The counter goes up before
// the lookup, so the totals include messages for unknown fingers.
void ZorWebGLTouchInputOverride::HandleTouchChange(Kind kind, int identifier, float x, float y) {
    const char* what = kind == Kind::Move ? "move" : kind == Kind::End ? "end" : "cancel";
    (kind == Kind::Move  ? _touchMoveCount
     : kind == Kind::End ? _touchEndCount
                         : _touchCancelCount)++;
    TouchData* data = Find(identifier);
    if (!data) {
        Log::Warn(std::string("Touch ") + what +
                  " received for unknown identifier: " + std::to_string(identifier));
        return;
    }
    const glm::vec2 at(x, y);
    // Taken before lastPosition is overwritten: from (100, 200) to (110, 195) gives (10, -5). It
    // is the step since the previous message, so two moves in one frame leave only the second
    // step.
    data->touch.deltaPosition = at - data->lastPosition;
    data->touch.position = at;
    data->lastPosition = at;
    // A move in the frame of the start keeps Began: no frame has seen the press yet.
    const bool pressUnseen = startedThisFrame_.count(identifier) > 0;
    // If a start and a move arrive before the same Update, the touch has the moved position but
    // still says Began; a move after that Update says Moved.
    if (kind == Kind::Move && !pressUnseen)
        data->touch.phase = TouchPhase::Moved;
    else if (kind == Kind::End)
        data->touch.phase = TouchPhase::Ended;
    else if (kind == Kind::Cancel)
        data->touch.phase = TouchPhase::Cancelled;
    data->lastUpdateTime = TouchData::UtcNowTicks();
    Log::Info(std::string("Touch ") + what + ": id=" + std::to_string(identifier) +
              ", x=" + Number(x) + ", y=" + Number(y));
}

// ---- Input source ---------------------------------------------------------------------

bool ZorWebGLTouchInputOverride::touchSupported(const engine::ui::InputState&) const {
    return _isWebGLPlatform;
}

// On a web page the mouse, axis and button queries give neutral answers, so input comes from the
// touch list alone and a finger is not also handled as a mouse.
bool ZorWebGLTouchInputOverride::mousePresent(const engine::ui::InputState& engine) const {
    return _isWebGLPlatform ? false : InputSource::mousePresent(engine);
}

int ZorWebGLTouchInputOverride::touchCount(const engine::ui::InputState&) const {
    return _isWebGLPlatform ? static_cast<int>(_touches.size()) : 0;
}

// Valid indices run from 0 to touchCount - 1; others give a default Touch and a warning. The
// result is a copy, which later messages do not alter. Indices shift when Update removes a
// finished touch, so follow a finger by its fingerId.
Touch ZorWebGLTouchInputOverride::GetTouch(const engine::ui::InputState&, int index) const {
    if (!_isWebGLPlatform) return Touch{};
    const int count = static_cast<int>(_touches.size());
    if (index < 0 || index >= count) {
        Log::Warn("GetTouch: index " + std::to_string(index) +
                  " out of range, touchCount=" + std::to_string(count));
        return Touch{};
    }
    const Touch& touch = _touches[static_cast<size_t>(index)].touch;
    Log::Info("GetTouch: index=" + std::to_string(index) +
              ", id=" + std::to_string(touch.fingerId) + ", phase=" + PhaseName(touch.phase) +
              ", position=" + Position(touch.position));
    return touch;
}

glm::vec2 ZorWebGLTouchInputOverride::mousePosition(const engine::ui::InputState& engine) const {
    return _isWebGLPlatform ? glm::vec2(0.0f) : InputSource::mousePosition(engine);
}

bool ZorWebGLTouchInputOverride::GetMouseButton(const engine::ui::InputState& engine,
                                                int button) const {
    // The platform test comes first, so on a web page InputSource is not asked at all.
    return !_isWebGLPlatform && InputSource::GetMouseButton(engine, button);
}

bool ZorWebGLTouchInputOverride::GetMouseButtonDown(const engine::ui::InputState& engine,
                                                    int button) const {
    return !_isWebGLPlatform && InputSource::GetMouseButtonDown(engine, button);
}

bool ZorWebGLTouchInputOverride::GetMouseButtonUp(const engine::ui::InputState& engine,
                                                  int button) const {
    return !_isWebGLPlatform && InputSource::GetMouseButtonUp(engine, button);
}

float ZorWebGLTouchInputOverride::GetAxisRaw(const engine::ui::InputState& engine,
                                             std::string_view axis) const {
    return _isWebGLPlatform ? 0.0f : InputSource::GetAxisRaw(engine, axis);
}

bool ZorWebGLTouchInputOverride::GetButtonDown(const engine::ui::InputState& engine,
                                               std::string_view button) const {
    return !_isWebGLPlatform && InputSource::GetButtonDown(engine, button);
}

// ---- Diagnostics -----------------------------------------------------------------------

void ZorWebGLTouchInputOverride::PrintTouchStats() const {
    Log::Info(std::string("Platform: ") + (_isWebGLPlatform ? "WebGL" : "Editor/Other"));
    Log::Info("Touch events: Start=" + std::to_string(_touchStartCount) + ", Move=" +
              std::to_string(_touchMoveCount) + ", End=" + std::to_string(_touchEndCount) +
              ", Cancel=" + std::to_string(_touchCancelCount));
    // Includes touches that have ended but wait for the next Update to be removed, so this can
    // exceed the number of fingers on the screen.
    Log::Info("Current touches: " + std::to_string(_touches.size()));
    for (size_t i = 0; i < _touches.size(); ++i)
        Log::Info("Touch " + std::to_string(i) +
                  ": id=" + std::to_string(_touches[i].touch.fingerId) +
                  ", phase=" + PhaseName(_touches[i].touch.phase) +
                  ", position=" + Position(_touches[i].touch.position));
}
