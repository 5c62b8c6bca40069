#pragma once
// Minimap: a small top-down view of the level in a corner of the screen, with
// a marker for each active MinimapMarker (the hero, enemies, mission points,
// and the footprints of the city's blocks) over the level's picture from above
// when there is a MinimapGround. One per level scene.
//
// It looks down from `height` metres above its target (MinimapView has the
// mapping). The height is kept across runs under the saved key
// "MinimapCameraHeight": read when the minimap starts (the key is written with
// the current height when it is absent), written and saved at once by SetHeight.
//
// Each LateUpdate it builds the frame's icons (plain data in minimap space, in
// draw order); with a Renderer installed it draws them into the renderer's 2D
// layer (over the world, in submission order with the UI's passes): a border,
// a background, then the icons clipped to the square, each marker's outlines
// under its icons.
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"
#include "engine/draw2d/DrawList2D.h"
#include "engine/effects/MinimapGround.h"
#include "engine/effects/MinimapView.h"

namespace engine {

class MinimapMarker;

enum class MinimapCorner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

/// One quad of the minimap this frame.
struct MinimapIcon {
    glm::vec2 position{0.0f};   ///< centre, minimap space (-1..1, y up)
    glm::vec2 size{0.0f};       ///< full width and height, minimap units (the minimap is 2 wide)
    float rotation = 0.0f;      ///< radians, clockwise on screen
    glm::vec4 color{1.0f};      ///< RGBA 0..1, alpha includes the marker's fade
    Ref<MinimapMarker> marker;  ///< whose icon (or heading pointer) it is
};

class Minimap : public Component {
    ENGINE_COMPONENT(Minimap)

    static constexpr const char* kHeightKey = "MinimapCameraHeight";

    /// The object at the centre (the hero); without one, the minimap's own object.
    Ref<GameObject> target;
    /// Metres above the target; typical 60..120 for a 400 m city.
    float height = 80.0f;
    float minHeight = 20.0f;   ///< metres
    float maxHeight = 300.0f;  ///< metres
    /// Degrees of the square view; with 60 a height of 80 shows about 92 × 92 metres.
    float fieldOfView = 60.0f;
    /// The target's facing is up; false: world +Z is up.
    bool rotateWithTarget = true;
    MinimapCorner corner = MinimapCorner::TopRight;
    /// Side of the square as a fraction of the framebuffer's shorter side; typical 0.25..0.35.
    float sizeFraction = 0.3f;
    /// Gap to the screen edges as a fraction of the framebuffer's shorter side.
    float marginFraction = 0.03f;
    glm::vec4 backgroundColor{0.106f, 0.165f, 0.286f, 0.8f};  ///< deep navy, see-through
    glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.9f};
    float borderPixels = 3.0f;
    /// A thin dark line round every icon, so markers read on a light street picture;
    /// its alpha follows the marker's fade.
    glm::vec4 outlineColor{0.04f, 0.06f, 0.12f, 0.95f};
    float outlinePixels = 2.0f;  ///< 0: no outline

    /// Sets the view height (clamped to minHeight..maxHeight) and saves it under
    /// kHeightKey at once.
    void SetHeight(float metres);
    /// The mapping as of now (target's position and facing, height).
    MinimapView view() const;
    /// The icons built by the last LateUpdate, in draw order.
    const std::vector<MinimapIcon>& icons() const { return icons_; }
    /// Where the last LateUpdate put the ground picture (its whole rectangle, in
    /// minimap space, turned with the view; `marker` is empty); null without one.
    const MinimapIcon* groundIcon() const { return ground_ ? &*ground_ : nullptr; }
    /// The ground picture shown, or null.
    const MinimapGround* ground() const { return registry_.ground.get(); }
    /// Where the square sits on a framebuffer of `framebufferSize` pixels.
    Rect ScreenArea(glm::ivec2 framebufferSize) const;
    /// Submits the border, the background, the ground picture and the icons to `layer`;
    /// the icons of one marker come as its outlines, then its icons.
    void Draw(DrawList2D& layer, glm::ivec2 framebufferSize) const;

    /// Markers shown now (registered and not gone).
    size_t markerCount() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class MinimapGround;
    friend class MinimapMarker;
    void Register(MinimapMarker& marker);
    void Unregister(const MinimapMarker& marker);
    void ShowGround(MinimapGround& ground);
    void ForgetGround(const MinimapGround& ground);
    void BuildIcons();

    /// Registered markers, the ground picture and the overlay pass; a copy
    /// (Instantiate) starts with none of them.
    struct Registry {
        std::vector<Ref<MinimapMarker>> markers;  // registration order
        Ref<MinimapGround> ground;
        int overlayPass = 0;  // 0: none
    };
    ResetOnCopy<Registry> registry_;
    std::vector<MinimapIcon> icons_;
    std::optional<MinimapIcon> ground_;
};

}  // namespace engine
