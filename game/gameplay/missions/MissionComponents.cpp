#include "game/gameplay/missions/MissionComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/GameManager.h"
#include "game/gameplay/missions/LastMissionScript.h"
#include "game/gameplay/missions/LevelStandIns.h"
#include "game/gameplay/missions/MissionBuilder.h"
#include "game/gameplay/missions/MissionPointScript.h"
#include "game/gameplay/missions/UITextTypeWriter.h"

namespace {
template <class T>
void RegisterClass() {
    // A temporary T is built just to ask for its type name, so T needs a default constructor that
    // works outside a scene. The registered maker returns a new object on each call.
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}
}  // namespace

void RegisterMissionComponents() {
    RegisterClass<GameManager>();
    RegisterClass<MissionPointScript>();
    RegisterClass<LastMissionScript>();
    RegisterClass<UITextTypeWriter>();
    LevelSpawners::Register(
        "MissionPointScript",
        [](engine::Engine& engine, const LevelEntry& entry, engine::GameObject* parent) {
            return missions::BuildMissionPoint(engine, entry, parent, false);
        });
    LevelSpawners::Register("LastMissionScript", [](engine::Engine& engine, const LevelEntry& entry,
                                                    engine::GameObject* parent) {
        return missions::BuildMissionPoint(engine, entry, parent, true);
    });
    LevelStandIns::RegisterMissing();
}
