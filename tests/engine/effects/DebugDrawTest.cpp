// The debug view: world lines projected and clipped, collider outlines and
// agent paths collected, drawn only while enabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/effects/DebugDraw.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// A field of view of 90 degrees over a height of 100 pixels gives 50 pixels per unit of x / z or y
// / z, counted from the centre (100, 50). So (-10, 0, 10) lands at x = 100 - 50 = 50, and (0, 5,
// 10) at y = 50 - 25 = 25, since screen y runs downwards.
TEST(ScreenLinesTest, ProjectsWhatLiesBeyondTheNearPlane) {
    RenderCamera camera;  // at the origin looking along +Z
    camera.fieldOfView = 90.0f;
    camera.nearClip = 0.5f;
    const glm::vec2 screen(200.0f, 100.0f);
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    struct Case {
        glm::vec3 from, to;
        bool shown;
        glm::vec2 expectedFrom, expectedTo;
    };
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, 20}, true, {100, 50}, {100, 50}},     // straight ahead: the centre
        {{-10, 0, 10}, {10, 0, 10}, true, {50, 50}, {150, 50}},   // +X on the right
        {{0, 5, 10}, {0, -5, 10}, true, {100, 25}, {100, 75}},    // +Y up
        {{0, 0, -5}, {0, 0, -1}, false, {}, {}},                  // behind
        {{0, 5, -10}, {0, 5, 10}, true, {100, -450}, {100, 25}},  // cut at z = 0.5
    };
    for (const Case& c : cases) {
        // The last case starts behind the camera and is cut at the near plane: 5 / 0.5 * 50 = 500
        // pixels above the centre gives y = -450. That end is off the screen and is still returned
        // as it is.
        const auto line = ProjectLine(camera, screen, {c.from, c.to, red});
        ASSERT_EQ(line.has_value(), c.shown) << c.from.z;
        // A hidden line has no end points to compare.
        if (!line) continue;
        EXPECT_NEAR(line->from.x, c.expectedFrom.x, 1e-2f);
        EXPECT_NEAR(line->from.y, c.expectedFrom.y, 1e-2f);
        EXPECT_NEAR(line->to.x, c.expectedTo.x, 1e-2f);
        EXPECT_NEAR(line->to.y, c.expectedTo.y, 1e-2f);
        EXPECT_EQ(line->color, red);
    }
}

TEST(ScreenLinesTest, ALineQuadRunsFromEndToEndWithItsWidth) {
    const Quad2D quad = LineQuad({{10.0f, 10.0f}, {10.0f, 30.0f}, glm::vec4(1.0f)}, 2.0f);
    // The quad's local x axis runs along the line and its y axis across it, so mapping points of
    // rect through transform shows where the two ends and one long edge land.
    const glm::vec3 start = quad.transform * glm::vec3(quad.rect.x, 0.0f, 1.0f);
    const glm::vec3 end = quad.transform * glm::vec3(quad.rect.x + quad.rect.width, 0.0f, 1.0f);
    const glm::vec3 side = quad.transform * glm::vec3(0.0f, quad.rect.y, 1.0f);
    EXPECT_NEAR(start.x, 10.0f, 1e-4f);
    EXPECT_NEAR(start.y, 10.0f, 1e-4f);
    EXPECT_NEAR(end.x, 10.0f, 1e-4f);
    EXPECT_NEAR(end.y, 30.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec2(side) - glm::vec2(start)), 1.0f, 1e-4f)
        << "half the width to each side";
}

class DebugDrawTest : public ::testing::Test {
protected:
    // physics and debug are set up from engine, and members are initialised in declaration order,
    // so engine has to stay declared ahead of them.
    DebugDrawTest() : physics(PhysicsWorld::Install(engine)), debug(InstallDebugDraw(engine)) {
        NavGridSettings ground;
        ground.groundMax = {40.0f, 40.0f};
        // Same footprint as the Block below, which reaches 5 either side of 20 in x and 15 either
        // side of 20 in z. Box and collider are given separately, so change them together.
        ground.obstacles.push_back(NavBox::FromCorners({15.0f, 5.0f}, {25.0f, 35.0f}));
        InstallNavigation(engine, ground);

        GameObject* block = engine.CreateGameObject("Block");
        block->transform().SetPosition({20.0f, 2.0f, 20.0f});
        block->AddComponent<BoxCollider>()->size = {10.0f, 4.0f, 30.0f};
        GameObject* zone = engine.CreateGameObject("Zone");
        zone->transform().SetPosition({5.0f, 1.0f, 5.0f});
        auto* trigger = zone->AddComponent<SphereCollider>();
        trigger->isTrigger = true;

        GameObject* walker = engine.CreateGameObject("Walker");
        // Walker and the destination used later both lie at z = 20 on opposite sides of the block,
        // so the straight way is barred.
        walker->transform().SetPosition({5.0f, 0.0f, 20.0f});
        agent = walker->AddComponent<NavMeshAgent>();
    }

    Engine engine;
    PhysicsWorld& physics;
    DebugDraw& debug;
    NavMeshAgent* agent = nullptr;
};

TEST_F(DebugDrawTest, CollectsColliderOutlinesByKindAndAgentPaths) {
    engine.Advance(0.1);  // the colliders take their fields with the physics steps
    ASSERT_TRUE(agent->SetDestination({35.0f, 0.0f, 20.0f}));  // round the block
    const std::vector<WorldLine> lines = debug.Collect();
    const auto count = [&](const glm::vec4& color) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const WorldLine& l) { return l.color == color; });
    };
    // The two kinds add up to the whole set, so this scene yields no outlines of another kind. The
    // cast avoids comparing signed with unsigned.
    EXPECT_EQ(static_cast<size_t>(count(DebugDraw::ColorOf(physics::DebugKind::Static)) +
                                  count(DebugDraw::ColorOf(physics::DebugKind::Trigger))),
              physics.DebugLines().size());
    EXPECT_GT(count(DebugDraw::ColorOf(physics::DebugKind::Static)), 0);
    EXPECT_GT(count(DebugDraw::ColorOf(physics::DebugKind::Trigger)), 0);

    // copy_if keeps the order of Collect, which the end point and continuity checks below rely on.
    std::vector<WorldLine> path;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(path),
                 [&](const WorldLine& l) { return l.color == debug.pathColor; });
    ASSERT_GE(path.size(), 2u) << "the path bends round the block";
    EXPECT_EQ(path.front().from, agent->transform().position());
    EXPECT_EQ(path.back().to, agent->pathCorners().back());
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(path[i].from, path[i - 1].to) << "one unbroken line";

    agent->SetEnabled(false);
    EXPECT_EQ(debug.Collect().size(), physics.DebugLines().size())
        << "a stopped agent has no path to show";
}

TEST_F(DebugDrawTest, DrawsThroughTheWorldCameraOnlyWhileEnabled) {
    engine.resources().SetContentRoot(BRAWN_CONTENT_DIR);
    InstallRenderer(engine, CreateNullDevice());
    // The frame statistics serve as evidence here: a drawn debug line counts as one 2D quad, and
    // nothing else in the scene adds to that number.
    const Renderer& renderer = *engine.Service<Renderer>();
    GameObject* eye = engine.CreateGameObject("Camera");
    // High up and well back, so that no line falls behind the near plane; a dropped line would
    // make the quad count smaller than the size of Collect.
    eye->transform().SetPosition({20.0f, 60.0f, -40.0f});
    eye->transform().LookAt({20.0f, 0.0f, 20.0f});
    eye->AddComponent<Camera>();

    engine.RunFrame(kFrame);
    EXPECT_EQ(renderer.lastStats().quads2D, 0) << "off by default";
    debug.Toggle();
    EXPECT_TRUE(debug.enabled());
    engine.RunFrame(kFrame);
    EXPECT_EQ(renderer.lastStats().quads2D, static_cast<int>(debug.Collect().size()))
        << "every line is in front of this camera";
    debug.SetEnabled(false);
    engine.RunFrame(kFrame);
    EXPECT_EQ(renderer.lastStats().quads2D, 0);
}

}  // namespace
