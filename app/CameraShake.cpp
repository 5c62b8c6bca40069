/*
 * Shakes one camera by adding a fading sideways and vertical offset to its local position through
 * a tween, then sets the position it had at the start.
 */
#include "CameraShake.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace app {

namespace {
constexpr float kAmplitude = 0.15f;  // metres at the start, fading to 0
constexpr float kWobblesPerSecond = 25.0f;
}  // namespace

void ShakeWorldCamera(engine::Engine& engine, float seconds) {
    engine::Camera* drawing = nullptr;
    // The enabled camera with the greatest depth is taken; on equal depth, the later one in the
    // list wins.
    for (engine::Camera* camera : engine.FindObjectsOfType<engine::Camera>())
        if (camera->enabled() && (!drawing || camera->depth >= drawing->depth)) drawing = camera;
    if (!drawing) {
        engine::Log::Info("vibration (no camera to shake)");
        return;
    }
    engine::GameObject* object = &drawing->gameObject();
    const glm::vec3 rest = object->transform().localPosition;
    engine::tween::Value(
        0.0f, 1.0f, seconds,
        [object, rest, seconds](float t) {
            // For 0.4 s the phase makes 0.4 * 25 = 10 full turns, and halfway through the strength
            // is 0.075. The factor 1.3 keeps the two axes out of step.
            const float phase = t * seconds * kWobblesPerSecond * 6.2831853f;
            const float strength = kAmplitude * (1.0f - t);
            object->transform().localPosition =
                rest + glm::vec3(std::sin(phase), std::cos(phase * 1.3f), 0.0f) * strength;
        },
        object)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([object, rest] { object->transform().localPosition = rest; });
}

}  // namespace app
