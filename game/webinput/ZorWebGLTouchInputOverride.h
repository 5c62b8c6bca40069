#pragma once
// ZorWebGLTouchInputOverride: the web page's touches as the UI's input.
//
// In the web edition the page, not the engine, listens to the browser's
// touches and sends each one to the object "EventSystem" as a message
// ("OnWebGLTouchStart", "OnWebGLTouchMove", "OnWebGLTouchEnd",
// "OnWebGLTouchCancel") with the text "identifier,x,y,timeStamp": x and y in
// the game's screen pixels (origin top-left), the time stamp parsed and unused.
// This component sits on the object with the UI's input module and, in a web
// page, installs itself as the module's input source, so buttons, joysticks and
// game buttons read the page's fingers. Elsewhere it stays inert.
//
// Touches are kept in the order their first start arrived; an ended or
// cancelled one stays readable until this component's next frame. A touch
// stays in phase Began until a move, end or cancel message arrives in a later
// frame than its start (a move in the start's own frame updates the position
// but keeps Began, so the input module sees every press); there is no
// Stationary phase. Every message and every touch read writes a log line.
#include <cstdint>
#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/InputSource.h"
#include "game/webinput/TouchData.h"

class ZorWebGLTouchInputOverride final : public engine::Component, public engine::ui::InputSource {
    ENGINE_COMPONENT(ZorWebGLTouchInputOverride)

    std::vector<TouchData> _touches;                    // in order of their first start
    engine::Ref<engine::ui::InputModule> _inputModule;  // on the same object
    bool _isInitialized = false;
    // Messages of each kind since the component was last enabled, unknown identifiers included.
    int _touchStartCount = 0;
    int _touchMoveCount = 0;
    int _touchEndCount = 0;
    int _touchCancelCount = 0;
    bool _isWebGLPlatform = false;  // set on creation from the platform query

    /// The registered component of this engine run, or nullptr.
    static ZorWebGLTouchInputOverride* _instance();

    // ---- Page messages: "identifier,clientX,clientY,timeStamp" ------------------
    void OnWebGLTouchStart(const std::string& data);
    void OnWebGLTouchMove(const std::string& data);
    void OnWebGLTouchEnd(const std::string& data);
    void OnWebGLTouchCancel(const std::string& data);

    /// Logs the platform, the counters and every touch.
    void PrintTouchStats() const;

    // ---- Input source ----------------------------------------------------------
    bool touchSupported(const engine::ui::InputState& engine) const override;
    bool mousePresent(const engine::ui::InputState& engine) const override;
    int touchCount(const engine::ui::InputState& engine) const override;
    engine::ui::Touch GetTouch(const engine::ui::InputState& engine, int index) const override;
    glm::vec2 mousePosition(const engine::ui::InputState& engine) const override;
    bool GetMouseButton(const engine::ui::InputState& engine, int button) const override;
    bool GetMouseButtonDown(const engine::ui::InputState& engine, int button) const override;
    bool GetMouseButtonUp(const engine::ui::InputState& engine, int button) const override;
    float GetAxisRaw(const engine::ui::InputState& engine, std::string_view axis) const override;
    bool GetButtonDown(const engine::ui::InputState& engine,
                       std::string_view button) const override;

    bool ReceiveMessage(std::string_view method, const std::string& argument) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Kind { Start, Move, End, Cancel };
    static const engine::MethodTable<ZorWebGLTouchInputOverride>& Methods();

    void ParseTouchData(const std::string& data, Kind kind);
    void HandleTouchStart(int identifier, float x, float y);
    void HandleTouchChange(Kind kind, int identifier, float x, float y);
    void InitializeWebGLTouch();
    TouchData* Find(int identifier);
    bool IsRegistered() const;
    bool IsInstalled() const;

    std::set<int> startedThisFrame_;  // fingers whose start no frame has seen yet
};
