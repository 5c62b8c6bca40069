#pragma once
// UiSystem: the UI of one engine run. ui::Install(engine) creates it and the
// EventSystem, provides both as services, adds the template provider for
// "UI/..." layouts and a FramePhase::Render system that rebuilds the draw list.
//
// What the platform and renderer connect to:
//   SetScreenSize   framebuffer pixels, whenever they change (1920 x 1080 until then)
//   input()         this frame's touches, mouse and keys, written in FramePhase::Input:
//                   fingers as touches, the mouse as the mouse (not as a touch)
//                   - ConnectPlatformInput (PlatformInput.h) does exactly this
//   drawList()      what to draw, rebuilt each frame in FramePhase::Render
//                   (drawListReady is raised right after)
//   sprites()       textures to upload; SetImageDecoder for content images
//   SetTextMeasurer the real font's measuring (an approximation until then)
//
// One frame of UI: the platform fills input(); the InputModule component turns
// it into pointer events in its Update (step 4); game code and tweens change
// the elements; in Render the layout is refreshed and the draw list rebuilt.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "InputSource.h"
#include "LayoutLoader.h"
#include "SpriteLibrary.h"
#include "TextMeasurer.h"
#include "TextVariants.h"
#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/draw2d/DrawList2D.h"

namespace engine::ui {

class Canvas;
class EventSystem;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    Engine& engine() const { return engine_; }
    EventSystem& eventSystem() const { return *eventSystem_; }
    std::shared_ptr<EventSystem> sharedEventSystem() const { return eventSystem_; }

    // ---- Screen and text variants --------------------------------------------------
    /// Framebuffer pixels.
    void SetScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }
    glm::vec2 screenSize() const { return screenSize_; }
    /// Picks the variant of texts given in several (TextVariants.h): the layouts use it
    /// as they are built, Text::ApplyVariants later; set it before the first layout loads.
    void SetTextVariantPicker(TextVariantPicker picker);
    const TextVariantPicker& textVariantPicker() const { return picker_; }
    /// The variant the picker chooses (the first one if the picker refuses them).
    std::string PickText(const TextVariants& variants) const;

    // ---- Input -----------------------------------------------------------------
    /// This frame's input as the engine reads it; the platform hook writes it.
    InputState& input() { return input_; }
    const InputState& input() const { return input_; }

    // ---- Content -----------------------------------------------------------------
    SpriteLibrary& sprites() { return sprites_; }
    const LayoutLoader& layouts() const { return layouts_; }
    void SetTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
    const TextMeasurer& textMeasurer() const { return *measurer_; }

    // ---- Canvases and drawing ----------------------------------------------------
    /// Active root canvases, lowest sort order first (ties: in the order enabled).
    std::vector<Canvas*> canvases() const;
    /// Sizes elements to their content (ContentSizeFitter) before hits and drawing.
    void RefreshLayout();
    /// Rebuilds drawList(); runs in FramePhase::Render, then raises drawListReady.
    /// The items are in drawing order (canvases by sort order, then each canvas parents
    /// before children and siblings in order), in screen pixels once their transform is
    /// applied, with opacity groups and button tints in their colours and the masks
    /// above them as their clips.
    void BuildDrawList();
    const DrawList2D& drawList() const { return drawList_; }
    Signal<const DrawList2D&>& drawListReady() { return drawListReady_; }

    // Used by Canvas.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

private:
    struct CanvasEntry {
        Ref<Canvas> canvas;
        long serial;
    };

    Engine& engine_;
    std::shared_ptr<EventSystem> eventSystem_;
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    TextVariantPicker picker_ = PickFirstVariant;
    InputState input_;
    SpriteLibrary sprites_;
    LayoutLoader layouts_{*this};
    std::shared_ptr<const TextMeasurer> measurer_;
    std::vector<CanvasEntry> canvases_;
    long nextSerial_ = 0;
    DrawList2D drawList_;
    Signal<const DrawList2D&> drawListReady_;
    int renderSystem_ = 0;
};

/// Sets up the UI of `engine` (once; later calls return the same system).
UiSystem& Install(Engine& engine);
/// The engine's UiSystem, or nullptr before Install.
UiSystem* Find(Engine& engine);

}  // namespace engine::ui
