#pragma once
// MinimapMarker: puts its object on the level's Minimap. Adding the component
// adds the marker; while its object is active the marker registers with the
// first active Minimap (and a Minimap that appears later collects it), while
// inactive it is not shown (a wave of enemies waiting to be released).
//
// Remove(removeAtOnce) takes the marker off for good: at once, or after it has
// faded out over `fadeSeconds` of real time (so the fade runs on while the game
// is paused). Either way the component then destroys itself.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/ResetOnCopy.h"

namespace engine {

class Minimap;

class MinimapMarker : public Component {
    ENGINE_COMPONENT(MinimapMarker)

    /// RGBA 0..1; typical red for enemies, yellow for mission points, green for the hero.
    glm::vec4 color{0.9f, 0.2f, 0.2f, 1.0f};
    /// Side of the square icon in minimap units (the minimap is 2 wide); typical 0.06..0.12.
    float iconSize = 0.08f;
    /// Metres, x along the object's right and y along its forward. Non-zero: the
    /// object is drawn as a footprint of that size at the map's scale instead of
    /// an icon (blocks of buildings, parks), turning with the object.
    glm::vec2 worldSize{0.0f};
    /// The icon turns with the object's facing and shows a pointer ahead (the hero).
    bool rotateWithObject = false;
    /// Out of view, the icon stays on the minimap's edge in its direction (mission points).
    bool clampToBorder = false;
    /// Real seconds a marker removed without removeAtOnce takes to fade out; typical 1.
    float fadeSeconds = 1.0f;
    /// Higher draws over lower; equal orders draw in registration order.
    int drawOrder = 0;

    /// Removes the marker for good: at once, or fading out over fadeSeconds. A
    /// marker that is not shown (inactive object) goes at once. Asking again
    /// while it fades only matters with removeAtOnce, which ends the fade.
    void Remove(bool removeAtOnce);
    /// Removes the marker on `object` (or the first one in its children);
    /// false when there is none left to remove.
    static bool RemoveFrom(GameObject& object, bool removeAtOnce);

    /// Remove was called (the marker is fading or gone).
    bool removed() const { return life_.phase != Phase::Shown; }
    /// 1 while shown; falls to 0 while fading; 0 once gone.
    float opacity() const;

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Minimap;
    enum class Phase { Shown, Fading, Gone };

    void Finish();
    void LeaveMap();

    /// Registration and removal; a copy (Instantiate) starts shown and unregistered.
    struct Life {
        Phase phase = Phase::Shown;
        float fadeLeft = 0.0f;  // real seconds
        Ref<Minimap> map;       // the minimap it is registered with
    };
    ResetOnCopy<Life> life_;
};

}  // namespace engine
