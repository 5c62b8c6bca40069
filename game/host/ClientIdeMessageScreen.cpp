// ClientIdeMessage, the parts that touch the screen: screen adaptation of the
// canvases and the main camera, and pictures sent by the host.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "game/host/Base64.h"
#include "game/host/ClientIdeMessage.h"
#include "game/host/DecimalText.h"
#include "game/host/ScreenAdaptation.h"

namespace {

// The enabled camera tagged "MainCamera" on an active object, or nullptr.
engine::Camera* MainCamera(engine::Engine& engine) {
    // The first match in the order the engine returns wins. A tagged camera that is missing,
    // disabled or on an inactive object is skipped and the search goes on.
    for (engine::GameObject* object : engine.FindGameObjectsWithTag("MainCamera"))
        if (auto* camera = object->GetComponent<engine::Camera>();
            camera && camera->IsActiveAndEnabled())
            return camera;
    return nullptr;
}

}  // namespace

// The camera's size is stored before AdjustCanvasScalers overwrites it. In the other order the
// already adapted size would become the base for later adaptations.
void ClientIdeMessage::OnSceneLoaded() {
    if (engine::Camera* camera = MainCamera(engine()); camera && camera->orthographic)
        SetOldorthographicSize(camera->orthographicSize);
    AdjustCanvasScalers("");
}

void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
    const engine::ui::UiSystem* ui = engine::ui::Find(engine());
    glm::vec2 screen = ui ? ui->screenSize() : engine::ui::kDefaultScreenSize;
    if (!info.empty()) {
        const size_t separator = info.find('_');
        // Without a '_' the separator is npos: the width takes the whole text and the height stays
        // empty, so the message is refused. "1080_1920" gives 1080 and 1920, while "1080_1920_2"
        // fails because "1920_2" is not one whole number.
        const std::optional<int> w = ParseDecimalInt(std::string_view(info).substr(0, separator));
        const std::optional<int> h =
            separator == std::string::npos
                ? std::nullopt
                : ParseDecimalInt(std::string_view(info).substr(separator + 1));
        if (!w || !h || *w <= 0 || *h <= 0) {
            engine::Log::Error("AdjustCanvasScalers: \"" + info +
                               "\" is not width_height in pixels");
            return;
        }
        screen = {static_cast<float>(*w), static_cast<float>(*h)};
    }
    // Both aspects divide by a height, so a zero or negative size on either side leaves the camera
    // and canvases as they are.
    if (screen.x <= 0.0f || screen.y <= 0.0f || width <= 0 || height <= 0) return;

    const float currentAspect = screen.x / screen.y;
    const float referenceAspect = static_cast<float>(width) / static_cast<float>(height);

    // The result is computed from the stored size, not from the camera's current one, so repeated
    // calls with the same screen do not add up.
    if (engine::Camera* camera = MainCamera(engine()); camera && camera->orthographic)
        camera->orthographicSize =
            AdaptedOrthographicSize(referenceAspect, currentAspect, OldorthographicSize());

    for (engine::ui::Canvas* canvas : engine().FindObjectsOfType<engine::ui::Canvas>()) {
        auto* scaler = canvas->gameObject().GetComponent<engine::ui::CanvasScaler>();
        if (!scaler) continue;
        // A canvas laid out for another shape (the portrait native-ad and privacy
        // views) is fitted against its own reference, or it would be cut off.
        const glm::vec2 own = scaler->referenceResolution;
        // A 1080 by 1920 reference gives 0.5625. A reference with a zero or negative side has no
        // usable shape and falls back to the common aspect.
        const float canvasAspect = own.x > 0.0f && own.y > 0.0f ? own.x / own.y : referenceAspect;
        scaler->matchWidthOrHeight = CanvasMatchFor(currentAspect, canvasAspect);
        char resolution[64];
        std::snprintf(resolution, sizeof resolution, "(%.1f, %.1f)",
                      static_cast<double>(scaler->referenceResolution.x),
                      static_cast<double>(scaler->referenceResolution.y));
        engine::Log::Info(std::string("Canvas ReferenceResolution: ") + resolution);
    }
}

// Returns nullptr at either failing stage: text that does not decode is dropped without a log
// line, while bytes that are not a readable image log a warning.
SpriteRef ClientIdeMessage::ConvertFromBase64(const std::string& text) {
    const std::optional<std::vector<uint8_t>> bytes = DecodeBase64(text);
    if (!bytes) return nullptr;
    engine::ImageResult decoded = engine::DecodeImage(*bytes);
    if (!decoded.ok()) {
        engine::Log::Warn("custom picture: " + decoded.error);
        return nullptr;
    }
    auto image = std::make_shared<engine::PixelImage>();
    image->width = decoded.image.width;
    image->height = decoded.image.height;
    image->rgba = std::move(decoded.image.rgba);
    image->name = "host picture";
    return engine::ui::MakeSprite("host picture", image);
}
