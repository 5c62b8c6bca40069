/*
 * Start-up glue that makes the component classes creatable by class name and ties the kinds
 * "brute" and "fighter" to their builders. When a level spawns an entry of either kind, the
 * registered lambda reads its fields, has Zone check the radius and passes the parent on.
 */
#include "game/gameplay/enemies/BruteComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/enemies/AllyHealthBar.h"
#include "game/gameplay/enemies/BruteBuilder.h"
#include "game/gameplay/enemies/FighterBrain.h"
#include "game/gameplay/enemies/HulkDetectScript.h"
#include "game/gameplay/enemies/HulkEnemyScript.h"
#include "game/gameplay/enemies/HumanScript.h"
#include "game/gameplay/enemies/NavFollow.h"

namespace {

template <class T>
void RegisterClass() {
    // A temporary T is built just to ask for its type name, so a registered class must be
    // default-constructible.
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

/// The detection radius of an entry: positive metres, kDefaultZone when absent.
float Zone(const LevelEntry& entry) {
    const float zone = entry.NumberOr("zone", brutes::kDefaultZone);
    // Written as a negated test so that NaN fails too, along with 0 and negative values.
    if (!(zone > 0.0f)) entry.Fail("\"zone\" must be a positive number of metres");
    return zone;
}

}  // namespace

void RegisterBruteComponents() {
    RegisterClass<HulkEnemyScript>();
    RegisterClass<HulkDetectScript>();
    RegisterClass<NavFollow>();
    RegisterClass<HumanScript>();
    RegisterClass<FighterBrain>();
    RegisterClass<AllyHealthBar>();
    LevelSpawners::Register(
        "brute", [](engine::Engine& engine, const LevelEntry& entry, engine::GameObject* parent) {
            // Here "yaw" falls back to 0 degrees, while "at" is read with no default.
            return brutes::BuildBrute(engine, entry.Point("at"), entry.NumberOr("yaw", 0.0f),
                                      Zone(entry), parent);
        });
    LevelSpawners::Register(
        "fighter", [](engine::Engine& engine, const LevelEntry& entry, engine::GameObject* parent) {
            return brutes::BuildFighter(engine, entry.Point("at"), entry.NumberOr("yaw", 0.0f),
                                        Zone(entry), parent);
        });
}
