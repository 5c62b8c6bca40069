#include "game/gameplay/missions/MissionComponents.h"

#include <memory>
#include <string>

#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/missions/GameManager.h"
#include "game/gameplay/missions/LastMissionScript.h"
#include "game/gameplay/missions/MissionBuilder.h"
#include "game/gameplay/missions/MissionPointScript.h"
#include "game/gameplay/missions/UITextTypeWriter.h"

void RegisterMissionComponents() {
    engine::ui::ComponentFactory::Register<GameManager>();
    engine::ui::ComponentFactory::Register<MissionPointScript>();
    engine::ui::ComponentFactory::Register<LastMissionScript>();
    engine::ui::ComponentFactory::Register<UITextTypeWriter>();
    LevelSpawners::Register("MissionPointScript", [](engine::Engine& engine, const LevelEntry& entry,
                                                     engine::GameObject* parent) {
        return missions::BuildMissionPoint(engine, entry, parent, false);
    });
    LevelSpawners::Register("LastMissionScript", [](engine::Engine& engine, const LevelEntry& entry,
                                                    engine::GameObject* parent) {
        return missions::BuildMissionPoint(engine, entry, parent, true);
    });
}
