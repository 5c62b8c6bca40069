/*
 * Checks how the renderer merges its own 2D layer with added passes and lists, by drawing on a
 * null device and reading the quads' x positions back from the last plan.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
Quad2D QuadAtX(float x) {
    Quad2D quad;
    quad.rect = {x, 0, 10, 10};
    return quad;
}

std::vector<float> DrawnXs(const Renderer& renderer) {
    std::vector<float> xs;
    const auto& vertices = renderer.lastPlan().vertices2D;
    // A quad takes four vertices and its first one carries the left edge, so a step of four gives
    // one x per quad in draw order.
    for (size_t i = 0; i < vertices.size(); i += 4) xs.push_back(vertices[i].position.x);
    return xs;
}
}  // namespace

TEST(RendererOverlay, PassesAndShownListsAreDrawnInTheOrderAdded) {
    Renderer renderer(CreateNullDevice());
    renderer.SetFramebufferSize({640, 360});
    int fills = 0;
    renderer.AddOverlayPass([&](DrawList2D& list) {
        ++fills;
        list.Add(QuadAtX(100));
    });
    DrawList2D shown;
    shown.Add(QuadAtX(200));
    const int shownId = renderer.AddOverlayList(shown);
    renderer.AddOverlayPass([](DrawList2D& list) { list.Add(QuadAtX(300)); });

    renderer.overlay().Add(QuadAtX(0));  // the renderer's own layer comes first
    renderer.Render(RenderList{});
    EXPECT_EQ(DrawnXs(renderer), (std::vector<float>{0, 100, 200, 300}));

    // Next frame: the passes fill again from empty, the shown list is drawn as it is now.
    shown.Add(QuadAtX(250));
    renderer.Render(RenderList{});
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(DrawnXs(renderer), (std::vector<float>{100, 200, 250, 300}));
    EXPECT_EQ(shown.size(), 2u) << "a shown list belongs to its owner and is never emptied";

    // The id from AddOverlayList is accepted here too: only the shown list goes, and both callback
    // passes keep drawing.
    renderer.RemoveOverlayPass(shownId);
    renderer.Render(RenderList{});
    EXPECT_EQ(DrawnXs(renderer), (std::vector<float>{100, 300}));
}
