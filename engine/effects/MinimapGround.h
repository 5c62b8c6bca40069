#pragma once
// MinimapGround: a picture of the level seen from above (streets, blocks,
// parks) that the Minimap draws under its markers, turned and moved with the
// view like the world itself. The picture covers the ground rectangle from
// `worldMin` to `worldMax` (world x, z); its top row is the rectangle's +Z
// edge and its left column the -X edge. Made once when the level is built,
// never per frame. While its object is active it is shown on the first active
// Minimap (and a Minimap that appears later picks it up).
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/draw2d/PixelImage.h"

namespace engine {

class MinimapGround : public Component {
    ENGINE_COMPONENT(MinimapGround)

    std::shared_ptr<const PixelImage> picture;
    glm::vec2 worldMin{0.0f};  ///< world (x, z) of the picture's bottom-left corner
    glm::vec2 worldMax{0.0f};  ///< world (x, z) of its top-right corner
    glm::vec4 tint{1.0f};      ///< multiplies the picture, RGBA 0..1

    /// A picture and an area to show it over.
    bool ready() const { return picture && worldMax.x > worldMin.x && worldMax.y > worldMin.y; }

    void VisitFields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
