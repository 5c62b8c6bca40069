#pragma once
// RotateCamera: a mouse-driven viewing camera for the object it sits on. Hold
// the left button to orbit (about its right axis, then the world vertical),
// the right button to pan in its own axes, the middle button to move along
// its forward axis; the speed grows with the distance dragged from the press
// point (in viewport units).
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class RotateCamera final : public engine::Component {
    ENGINE_COMPONENT(RotateCamera)

public:
    float turnSpeed = 4.0f;
    float panSpeed = 4.0f;
    float zoomSpeed = 4.0f;

    void VisitFields(engine::FieldVisitor& visitor) override;

protected:
    void Update() override;

private:
    glm::vec3 mouseOrigin{0.0f};
    bool isPanning = false;
    bool isRotating = false;
    bool isZooming = false;
};
