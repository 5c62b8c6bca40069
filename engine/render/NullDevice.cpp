/*
 * Lets the engine run without graphics output: a frame handed to it is dropped, and a pixel read
 * returns an empty image with an error text.
 */
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
class NullDevice final : public RenderDevice {
public:
    std::string_view name() const override { return "null"; }
    void Draw(const FramePlan&) override {}
    ImageResult ReadPixels(glm::ivec2) override {
        return {{}, "the null render device has no pixels"};
    }
};
}  // namespace

std::unique_ptr<RenderDevice> CreateNullDevice() {
    return std::make_unique<NullDevice>();
}

}  // namespace engine
