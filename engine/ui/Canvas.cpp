/*
 * Builds the frame that maps canvas units to screen pixels, and keeps the canvas registered with
 * the UiSystem between OnEnable and OnDisable. RootFrame reads screenSize and scaleFactor afresh
 * on each call. Nothing is cached here, so a new screen size or scaler setting shows in the next
 * frame built.
 */
#include "Canvas.h"

#include "CanvasScaler.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"

namespace engine::ui {

bool Canvas::IsRootCanvas() const {
    for (const GameObject* at = gameObject().transform().parent(); at;
         at = at->transform().parent())
        if (at->GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::screenSize() const {
    const UiSystem* ui = engine().Service<UiSystem>();
    return ui ? ui->screenSize() : kDefaultScreenSize;
}

float Canvas::scaleFactor() const {
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFactorFor(screenSize()) : 1.0f;
}

ElementFrame Canvas::RootFrame() const {
    const glm::vec2 screen = screenSize();
    const float scale = scaleFactor();
    const glm::vec2 size = screen / scale;
    ElementFrame frame;
    frame.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // Canvas space (+Y up, origin at the screen centre) -> screen pixels (+Y down).
    frame.toScreen = Transform2D(1.0f);
    // On a 1920 x 1080 screen at scale 2 the rect is 960 x 540 units, and its top-right corner
    // (480, 270) lands on pixel (1920, 0).
    frame.toScreen[0][0] = scale;
    frame.toScreen[1][1] = -scale;
    frame.toScreen[2] = glm::vec3(screen * 0.5f, 1.0f);
    frame.canvas = this;
    return frame;
}

void Canvas::VisitFields(FieldVisitor& fields) {
    fields.Field("sortOrder", sortOrder);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = engine().Service<UiSystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().Service<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace engine::ui
