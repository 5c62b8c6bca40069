#pragma once
// RenderDevice: draws a FramePlan. Back ends: the OpenGL ES 3 device (desktop
// Mesa and WebGL2 through Emscripten, one set of GLSL ES 3.00 shaders) and a
// null device for headless runs, which draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/FramePlan.h"
#include "engine/render/Image.h"

namespace engine {

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual std::string_view name() const = 0;
    /// True on a software rasteriser (llvmpipe, SwiftShader), where a shadow map
    /// costs too much; the Auto shadow mode then picks blob shadows.
    virtual bool softwareRasterizer() const { return false; }
    /// Draws the frame into the framebuffer bound at the call (the window's, or a
    /// test's offscreen one); presenting it is the platform's business.
    virtual void Draw(const FramePlan& plan) = 0;
    /// The pixels of the bound framebuffer (rows top to bottom), after Draw and before presenting.
    virtual ImageResult ReadPixels(glm::ivec2 size) = 0;
};

struct RenderDeviceResult {
    std::unique_ptr<RenderDevice> device;
    std::string error;  // empty on success
};

/// Draws nothing; ReadPixels gives an error.
std::unique_ptr<RenderDevice> CreateNullDevice();

/// Needs a current OpenGL ES 3.0 (or WebGL2) context; fails with the shader log or a GL error.
RenderDeviceResult CreateGlesDevice();

}  // namespace engine
