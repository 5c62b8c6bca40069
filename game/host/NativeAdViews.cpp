/*
 * Makes the two ad views creatable by class name and the ad canvas by resource name; each factory
 * call makes a new component, while the template is loaded only when its callback runs.
 */
#include "game/host/NativeAdViews.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/ComponentFactory.h"
#include "game/host/ADCanvasIconInfo.h"
#include "game/host/ADCanvasInfo.h"

void RegisterNativeAdViews(engine::Engine& engine) {
    engine::ui::ComponentFactory::Register("ADCanvasInfo",
                                           [] { return std::make_shared<ADCanvasInfo>(); });
    engine::ui::ComponentFactory::Register("ADCanvasIconInfo",
                                           [] { return std::make_shared<ADCanvasIconInfo>(); });
    engine.resources().RegisterTemplate("Prefabs/AdCanvas", [](engine::Engine& e) {
        return e.resources().LoadTemplate("UI/AdCanvas");
    });
}
