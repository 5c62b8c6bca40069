/*
 * Checks how level entries are read from JSON and handed to the spawner of their kind. A
 * LevelEntry wraps one object together with the text of its place, and its readers either return a
 * converted value or throw a LevelError that starts with that place. LevelSpawners looks up the
 * function registered for the entry's kind and calls it with the engine, the entry and the parent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"

namespace {

// Returns an empty text when nothing was thrown, so a case that wrongly succeeds fails its
// comparison. `read` is a plain function pointer, so the lambdas passed to it cannot capture
// anything.
std::string ErrorOf(const nlohmann::json& json, void (*read)(const LevelEntry&)) {
    try {
        read(LevelEntry(json, "Level3.json: things[4]"));
    } catch (const LevelError& error) {
        return error.what();
    }
    return "";
}

TEST(LevelEntry, ReadsFieldsAndGroundPoints) {
    const nlohmann::json json = nlohmann::json::parse(
        R"({"kind":"brawler","at":[3,-4],"top":[1,2,3],"yaw":90,"count":2,"wave":[{"kind":"shooter"}]})");
    const LevelEntry entry(json, "Level1.json: things[0]");
    EXPECT_EQ(entry.Kind(), "brawler");
    // Two numbers are a point on the ground: [3,-4] becomes x 3, height 0, z -4. Three numbers are
    // taken as x, y, z.
    EXPECT_EQ(entry.Point("at"), glm::vec3(3, 0, -4));
    EXPECT_EQ(entry.Point("top"), glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(entry.Number("yaw"), 90.0f);
    EXPECT_EQ(entry.IntOr("count", 7), 2);
    EXPECT_EQ(entry.IntOr("missing", 7), 7);
    EXPECT_EQ(entry.Count("wave"), 1u);
    // An element's place extends that of its parent, so an error inside a nested list can be
    // traced to its position.
    EXPECT_EQ(entry.Element("wave", 0).Where(), "Level1.json: things[0].wave[0]");
}

TEST(LevelEntry, WrongValuesNameThePlace) {
    struct Case {
        const char* json;
        void (*read)(const LevelEntry&);
        const char* message;
    };
    // The defaults of the "Or" readers cover a missing field only; a wrong type still throws.
    // 4294967301 is 2^32 + 5 and would become 5 if cut to 32 bits, and 1e39 is beyond the largest
    // float, about 3.4e38.
    const Case cases[] = {
        {R"({"kind":"x"})", [](const LevelEntry& e) { e.Point("at"); },
         "Level3.json: things[4]: missing \"at\""},
        {R"({"kind":"x","at":[1]})", [](const LevelEntry& e) { e.Point("at"); },
         "Level3.json: things[4]: \"at\" must be [x, z] or [x, y, z]"},
        {R"({"kind":"x","yaw":"90"})", [](const LevelEntry& e) { e.NumberOr("yaw", 0); },
         "Level3.json: things[4]: \"yaw\" must be a number"},
        {R"({"kind":"x","n":2.5})", [](const LevelEntry& e) { e.IntOr("n", 0); },
         "Level3.json: things[4]: \"n\" must be a whole number"},
        {R"({"kind":"x","n":4294967301})", [](const LevelEntry& e) { e.Int("n"); },
         "Level3.json: things[4]: \"n\" must be a whole number"},
        {R"({"kind":"x","t":1e39})", [](const LevelEntry& e) { e.Number("t"); },
         "Level3.json: things[4]: \"t\" is out of range"},
        {R"({"kind":"x","wave":{}})", [](const LevelEntry& e) { e.Count("wave"); },
         "Level3.json: things[4]: \"wave\" must be a list"},
        {R"({"kind":"x","wave":[3]})", [](const LevelEntry& e) { e.Element("wave", 0); },
         "Level3.json: things[4].wave[0]: expected an object"},
        {R"({"kind":"nobody-registered-this"})",
         [](const LevelEntry& e) {
             engine::Engine engine;
             LevelSpawners::Spawn(engine, e, nullptr);
         },
         "Level3.json: things[4]: unknown kind \"nobody-registered-this\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(nlohmann::json::parse(c.json), c.read), c.message) << c.json;
}

TEST(LevelSpawners, SpawnCallsTheRegisteredKind) {
    int calls = 0;
    LevelSpawners::Register("test-crate", [&calls](engine::Engine& engine, const LevelEntry& entry,
                                                   engine::GameObject* parent) {
        ++calls;
        engine::GameObject* crate = engine.CreateGameObject(entry.StringOr("name", "Crate"));
        if (parent) crate->transform().SetParent(parent, false);
        return crate;
    });
    // The kind was registered before this engine existed, so the registry does not belong to any
    // one engine.
    engine::Engine engine;
    const nlohmann::json json = nlohmann::json::parse(R"({"kind":"test-crate","name":"Bin"})");
    engine::GameObject* spawned = LevelSpawners::Spawn(engine, LevelEntry(json, "t"), nullptr);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name, "Bin");
    EXPECT_EQ(calls, 1);
}

}  // namespace
