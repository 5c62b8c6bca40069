#pragma once
// The input the UI reads: touches, the mouse, a few keys and raw axes.
//
// InputState is this frame's input as the engine sees it; the platform hook
// fills UiSystem::input() once per frame in FramePhase::Input. Positions are
// screen pixels (origin top-left, +Y down).
//
// InputSource is what an input module asks. Its default answers come from the
// engine's InputState; a derived source overrides any of them (the web touch
// feed answers touches from the page's messages) and calls the base for the
// ones it leaves to the engine. Every query gets the engine's state, so a
// source needs no access of its own to it.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Numbering of the engines our gameplay code was written for: began 0 ... cancelled 4.
enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };
enum class TouchType : uint8_t { Direct = 0, Indirect = 1, Stylus = 2 };

/// One finger. A default-constructed Touch is the all-zero touch.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, now
    glm::vec2 rawPosition{0.0f};    // screen pixels, where it began
    glm::vec2 deltaPosition{0.0f};  // screen pixels since the previous frame
    float deltaTime = 0.0f;         // seconds since the previous change
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 0.0f;
    float maximumPossiblePressure = 0.0f;
    float radius = 0.0f;
    float radiusVariance = 0.0f;
    float altitudeAngle = 0.0f;
    float azimuthAngle = 0.0f;
};

/// The keys the UI reads (the joysticks' keyboard control).
enum class Key : uint8_t { W, A, S, D, Up, Down, Left, Right, Count };
inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

/// Mouse buttons by number: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

/// Held state plus this frame's edges (a press and release within one frame
/// shows pressed and released with held false).
struct ButtonEdges {
    bool held = false;
    bool pressed = false;
    bool released = false;
};

struct InputState {
    bool touchSupported = false;
    bool mousePresent = false;
    /// Touches in the order they began; ended and cancelled ones stay for the frame they end in.
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    std::array<ButtonEdges, kMouseButtonCount> mouseButtons{};
    glm::vec2 mouseScrollDelta{0.0f};  // wheel steps this frame, +y = away from the user
    std::array<ButtonEdges, kKeyCount> keys{};
    /// Raw axes by name ("Horizontal", "Vertical", "Mouse X", ...), -1..1; absent = 0.
    std::map<std::string, float, std::less<>> axes;

    ButtonEdges& key(Key k) { return keys[static_cast<size_t>(k)]; }
    const ButtonEdges& key(Key k) const { return keys[static_cast<size_t>(k)]; }
};

class InputSource {
public:
    virtual ~InputSource() = default;

    virtual bool touchSupported(const InputState& engine) const { return engine.touchSupported; }
    virtual bool mousePresent(const InputState& engine) const { return engine.mousePresent; }
    virtual int touchCount(const InputState& engine) const {
        return static_cast<int>(engine.touches.size());
    }
    /// The touch at `index` (0 .. touchCount-1); the all-zero touch outside that range.
    virtual Touch GetTouch(const InputState& engine, int index) const;
    virtual glm::vec2 mousePosition(const InputState& engine) const { return engine.mousePosition; }
    /// `button`: 0 left, 1 right, 2 middle; false for other numbers.
    virtual bool GetMouseButton(const InputState& engine, int button) const;
    virtual bool GetMouseButtonDown(const InputState& engine, int button) const;
    virtual bool GetMouseButtonUp(const InputState& engine, int button) const;
    virtual glm::vec2 mouseScrollDelta(const InputState& engine) const {
        return engine.mouseScrollDelta;
    }
    virtual float GetAxisRaw(const InputState& engine, std::string_view axis) const;
    virtual bool GetKey(const InputState& engine, Key key) const { return engine.key(key).held; }
    virtual bool GetKeyDown(const InputState& engine, Key key) const {
        return engine.key(key).pressed;
    }
    virtual bool GetKeyUp(const InputState& engine, Key key) const {
        return engine.key(key).released;
    }
    /// A named virtual button ("Submit", "Cancel") went down this frame. The engine
    /// maps no names to keys, so its answer is false; a source may have its own.
    virtual bool GetButtonDown(const InputState& /*engine*/, std::string_view /*button*/) const {
        return false;
    }
};

/// A source together with the engine state it answers from, for callers that
/// just want answers (joysticks, game buttons reading raw touches).
class InputReader {
public:
    InputReader(const InputSource& source, const InputState& engine)
        : source_(source), engine_(engine) {}
    bool touchSupported() const { return source_.touchSupported(engine_); }
    bool mousePresent() const { return source_.mousePresent(engine_); }
    int touchCount() const { return source_.touchCount(engine_); }
    Touch GetTouch(int index) const { return source_.GetTouch(engine_, index); }
    glm::vec2 mousePosition() const { return source_.mousePosition(engine_); }
    bool GetMouseButton(int button) const { return source_.GetMouseButton(engine_, button); }
    bool GetMouseButtonDown(int button) const {
        return source_.GetMouseButtonDown(engine_, button);
    }
    bool GetMouseButtonUp(int button) const { return source_.GetMouseButtonUp(engine_, button); }
    glm::vec2 mouseScrollDelta() const { return source_.mouseScrollDelta(engine_); }
    float GetAxisRaw(std::string_view axis) const { return source_.GetAxisRaw(engine_, axis); }
    bool GetKey(Key key) const { return source_.GetKey(engine_, key); }
    bool GetKeyDown(Key key) const { return source_.GetKeyDown(engine_, key); }
    bool GetKeyUp(Key key) const { return source_.GetKeyUp(engine_, key); }
    bool GetButtonDown(std::string_view button) const {
        return source_.GetButtonDown(engine_, button);
    }

private:
    const InputSource& source_;
    const InputState& engine_;
};

}  // namespace engine::ui
