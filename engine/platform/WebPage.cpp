/*
 * Looks up the Platform service on each call, so the answer follows whatever is registered then.
 */
#include "WebPage.h"

#include "Platform.h"
#include "engine/core/Engine.h"

namespace engine::platform {

bool GetIsWebGL(const Engine& engine) {
    const Platform* platform = engine.Service<Platform>();
    return platform && platform->backend() == Backend::Web;
}

}  // namespace engine::platform
