// CountActiveWithTag keeps an index of tagged objects; every way an object can
// gain, lose or change a tag, or join and leave the world, must keep the count
// equal to what a walk over the whole world (FindGameObjectsWithTag) finds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"

namespace {

using engine::Engine;
using engine::GameObject;

// Gives the figure to compare against by a separate query, so an index that went stale shows up as
// a difference.
size_t Walked(const Engine& engine, const char* tag) {
    return engine.FindGameObjectsWithTag(tag).size();
}

// The steps share one engine and run in order, so each expected value builds on what the earlier
// steps left: 2, 3, 2, 2, 4, 3, 2. Moving or removing a step shifts the figures after it.
TEST(TagCensus, CountsWhatTheWorldWalkFinds) {
    struct Step {
        const char* what;
        // kept carries an object from one step to a later one: first the inactive parent, then the
        // template.
        std::function<void(Engine&, GameObject*& kept)> run;
        size_t expected;  // active "Surrender" objects afterwards
    };
    const Step steps[] = {
        {"three markers, one under an inactive parent",
         [](Engine& e, GameObject*& kept) {
             GameObject* wave = e.CreateGameObject("Wave");
             wave->SetActive(false);
             for (int i = 0; i < 2; ++i) e.CreateGameObject("m")->SetTag("Surrender");
             // Three objects now have the tag, but this one sits under an inactive parent, so only
             // the other two count.
             e.CreateGameObject("m", wave)->SetTag("Surrender");
             kept = wave;
         },
         2},
        {"the parent wakes", [](Engine&, GameObject*& kept) { kept->SetActive(true); }, 3},
        {"a marker retagged",
         [](Engine& e, GameObject*&) { e.FindWithTag("Surrender")->SetTag("Enemy"); }, 2},
        {"a template's marker is not in the world",
         [](Engine& e, GameObject*& kept) {
             GameObject* enemy = e.CreateTemplate("Enemy");
             e.CreateTemplate("Marker", enemy)->SetTag("Surrender");
             kept = enemy;
         },
         2},
        {"two copies of the template",
         [](Engine& e, GameObject*& kept) {
             e.Instantiate(*kept);
             e.Instantiate(*kept);
         },
         4},
        {"one copy destroyed (pending this frame) and the frame ends",
         [](Engine& e, GameObject*&) {
             // Whichever marker is found, its root holds just that one Surrender marker, so
             // destroying the root lowers the count by exactly one, from 4 to 3.
             e.Destroy(e.FindWithTag("Surrender")->transform().root());
             e.RunFrame(1.0 / 60.0);
         },
         3},
        {"untagged again", [](Engine& e, GameObject*&) { e.FindWithTag("Surrender")->SetTag("Untagged"); },
         2},
    };
    Engine engine;
    GameObject* kept = nullptr;
    for (const Step& step : steps) {
        step.run(engine, kept);
        EXPECT_EQ(engine.CountActiveWithTag("Surrender"), step.expected) << step.what;
        EXPECT_EQ(engine.CountActiveWithTag("Surrender"), Walked(engine, "Surrender")) << step.what;
    }
    // Just the marker retagged in the third step; the template called Enemy has that as its name,
    // not its tag.
    EXPECT_EQ(engine.CountActiveWithTag("Enemy"), 1u);
    EXPECT_EQ(engine.CountActiveWithTag("Nobody"), 0u);
}

TEST(TagCensus, ASceneLoadEmptiesTheCount) {
    Engine engine;
    engine.scenes().Add("Street", [](Engine& e) {
        for (int i = 0; i < 3; ++i) e.CreateGameObject("m")->SetTag("Surrender");
    });
    engine.scenes().Add("Empty", [](Engine&) {});
    engine.LoadScene("Street");
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(engine.CountActiveWithTag("Surrender"), 3u);
    engine.LoadScene("Empty");
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(engine.CountActiveWithTag("Surrender"), 0u);
}

}  // namespace
