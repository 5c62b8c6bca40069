/*
 * Turns mouse drags into turning, panning and zooming of the object it sits on. Update starts a
 * drag on the frame its button goes down, ends it when the button is up, and measures the mouse's
 * offset from one press point shared by the three drags. The offset is applied again on every
 * update, so a held, motionless mouse keeps the camera moving.
 */
#include "game/gameplay/hero/RotateCamera.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

void RotateCamera::VisitFields(engine::FieldVisitor& visitor) {
    visitor.Field("turnSpeed", turnSpeed);
    visitor.Field("panSpeed", panSpeed);
    visitor.Field("zoomSpeed", zoomSpeed);
}

void RotateCamera::Update() {
    auto* events = engine().Service<engine::ui::EventSystem>();
    engine::ui::UiSystem* ui = engine::ui::Find(engine());
    if (!events || !ui) return;
    const engine::ui::InputReader input = events->input();
    const glm::vec2 mouse = input.mousePosition();
    const bool pressed[3] = {input.GetMouseButtonDown(0), input.GetMouseButtonDown(1),
                             input.GetMouseButtonDown(2)};
    // Pressing a second button during a drag moves the shared origin, so the first drag's offset
    // restarts from zero too.
    if (pressed[0] || pressed[1] || pressed[2]) mouseOrigin = {mouse, 0.0f};
    if (pressed[0]) isRotating = true;
    if (pressed[1]) isPanning = true;
    if (pressed[2]) isZooming = true;
    if (!input.GetMouseButton(0)) isRotating = false;
    if (!input.GetMouseButton(1)) isPanning = false;
    if (!input.GetMouseButton(2)) isZooming = false;

    // Screen pixels have +Y down; viewport units have +Y up.
    const glm::vec2 screen = ui->screenSize();
    // On a 1920-pixel-wide screen, 192 pixels to the right give d.x = 0.1.
    const glm::vec2 d{(mouse.x - mouseOrigin.x) / screen.x, (mouseOrigin.y - mouse.y) / screen.y};
    engine::Transform& self = transform();
    if (isRotating) {
        self.RotateAround(self.position(), self.right(), d.y * turnSpeed);
        self.RotateAround(self.position(), {0.0f, 1.0f, 0.0f}, -d.x * turnSpeed);
    }
    if (isPanning) self.Translate({d.x * panSpeed, d.y * panSpeed, 0.0f}, engine::Space::Self);
    if (isZooming) self.Translate(self.forward() * (d.y * zoomSpeed), engine::Space::World);
}
