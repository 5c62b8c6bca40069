/*
 * Checks how the world camera is chosen from a list and how RenderCamera maps between world and
 * screen. The projection tests place points whose screen position can be worked out by hand, then
 * send a ray back through the same camera to see that both directions agree. Screen coordinates
 * are pixels with y growing downwards.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderCamera.h"

using engine::Projection;
using engine::RenderCamera;
using engine::SelectWorldCamera;

namespace {
RenderCamera At(float depth, bool enabled) {
    RenderCamera camera;
    camera.depth = depth;
    camera.enabled = enabled;
    return camera;
}
}  // namespace

TEST(CameraSelection, EnabledCameraWithTheHighestDepthDrawsTheWorld) {
    struct Case {
        const char* name;
        std::vector<RenderCamera> cameras;
        std::optional<size_t> expected;
    };
    // The result is an index into the list. On equal depth the later camera wins, so two cameras
    // of depth 2 give 1.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"all disabled", {At(0, false), At(5, false)}, std::nullopt},
        {"highest depth", {At(0, true), At(3, true), At(1, true)}, 1},
        {"disabled cut-in ignored", {At(0, true), At(10, false)}, 0},
        {"equal depth: the later one", {At(2, true), At(2, true)}, 1},
        {"negative depths", {At(-5, true), At(-1, true)}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(SelectWorldCamera(c.cameras), c.expected) << c.name;
}

TEST(RenderCamera, LooksAlongItsForwardAxis) {
    RenderCamera camera;
    // At (0, 2, -10), turned to look along world +X.
    camera.cameraToWorld = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, -10)),
                                       glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec2 screen(1280, 720);
    // The point lies on the camera's axis, 5 units ahead, so it lands in the middle of the screen
    // with z = 5.
    const auto ahead = camera.WorldToScreenPoint(glm::vec3(5, 2, -10), screen);
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead->y, 360.0f, 1e-3f);
    EXPECT_NEAR(ahead->z, 5.0f, 1e-4f);
    EXPECT_FALSE(camera.WorldToScreenPoint(glm::vec3(-5, 2, -10), screen).has_value()) << "behind";

    // Higher in the world is higher on the screen (smaller y); world -Z is to the camera's right.
    const auto above = camera.WorldToScreenPoint(glm::vec3(5, 3, -10), screen);
    const auto right = camera.WorldToScreenPoint(glm::vec3(5, 2, -11), screen);
    EXPECT_LT(above->y, 360.0f);
    EXPECT_GT(right->x, 640.0f);

    const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(640, 360), screen);
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(1, 0, 0)), 1.0f, 1e-4f);
    // Round trip away from the centre: the point 20 units along the ray for pixel 100, 50 must
    // project back to that pixel.
    const engine::Ray corner = camera.ScreenPointToRay(glm::vec2(100, 50), screen);
    const auto back = camera.WorldToScreenPoint(corner.origin + corner.direction * 20.0f, screen);
    EXPECT_NEAR(back->x, 100.0f, 1e-2f);
    EXPECT_NEAR(back->y, 50.0f, 1e-2f);
}

TEST(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
    RenderCamera camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = 4.0f;
    // The aspect ratio is 2, so a half height of 4 gives a half width of 8: y = 4 meets the top
    // edge and x = 8 the right edge.
    const glm::vec2 screen(800, 400);
    const auto top = camera.WorldToScreenPoint(glm::vec3(0, 4, 10), screen);
    const auto side = camera.WorldToScreenPoint(glm::vec3(8, 0, 50), screen);
    EXPECT_NEAR(top->y, 0.0f, 1e-3f);
    EXPECT_NEAR(side->x, 800.0f, 1e-3f) << "width follows the aspect ratio; depth does not shrink";
}
