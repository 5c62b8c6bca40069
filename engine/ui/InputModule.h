#pragma once
// InputModule: the component that turns touches and the mouse into pointer
// events, once per frame in its Update (put it on the "EventSystem" object of
// the canvas layout). With touches present every finger is its own pointer
// (finger id = pointer id), so several controls can be held at once; without
// touches the left mouse button drives pointer kMouseLeftPointerId, with hover
// (enter and exit without a press) and the wheel. A touch that vanishes from
// the source without ending is released on the next Process.
//
// Its source is the engine's input unless an override is installed (the web
// touch feed installs itself). Process() may be called again within a frame
// (the web feed does, after its messages arrived): each press and release is
// delivered once, so a second call in the same frame only updates positions.
#include <memory>

#include "InputSource.h"
#include "PointerProcessor.h"
#include "engine/core/Component.h"

namespace engine::ui {

class InputModule final : public Component {
    ENGINE_COMPONENT(InputModule)

    InputModule() = default;
    InputModule(const InputModule& other);  // a copy has no override and no pointers

    /// Reads from `source` from now on; nullptr goes back to the engine's input.
    /// Held weakly: a source that is destroyed falls back to the engine's input.
    /// A component that is its own source installs itself with
    ///   module->SetInputOverride(std::dynamic_pointer_cast<ui::InputSource>(shared_from_this()));
    /// and, to be picked up at once, the module is disabled and enabled again.
    void SetInputOverride(const std::shared_ptr<InputSource>& source);
    std::shared_ptr<InputSource> inputOverride() const { return override_.lock(); }
    /// The override if installed, else the engine's input. Use the reader at once:
    /// it refers to the override without keeping it alive.
    InputReader input() const;

    /// Reads the source and delivers this frame's pointer events (the current module only).
    void Process();
    /// The module's pointers (nullptr before it is first enabled).
    const PointerProcessor* pointers() const { return processor_.get(); }
    bool IsPointerOverGameObject(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ProcessTouches(const InputReader& input);
    void ProcessMouse(const InputReader& input);

    std::weak_ptr<InputSource> override_;
    InputSource noSource_;  // answers when the UI is not installed
    InputState noInput_;
    std::unique_ptr<PointerProcessor> processor_;
    long mouseEdgesFrame_ = -1;  // frame whose mouse presses and releases were delivered
};

}  // namespace engine::ui
