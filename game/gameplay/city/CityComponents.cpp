/*
 * Connects the city to the level loader: it registers the pedestrian components by type name and
 * the spawn functions by level kind. For a "city" entry SpawnCity reads the map file, has
 * CityMap::Load check it and hands the result to CityBuilder::Build.
 */
#include "game/gameplay/city/CityComponents.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/ComponentFactory.h"
#include "game/framework/LevelEntry.h"
#include "game/framework/LevelSpawners.h"
#include "game/gameplay/city/CityBuilder.h"
#include "game/gameplay/city/CityMap.h"
#include "game/gameplay/city/CivilianForceImpact.h"
#include "game/gameplay/city/CivilianScript.h"
#include "game/gameplay/city/PedestrianSpawner.h"

namespace {

template <class T>
void RegisterClass() {
    // A throwaway T is made just to ask for its type name, so T needs a default constructor.
    engine::ui::ComponentFactory::Register(std::string(T().TypeName()),
                                           [] { return std::make_shared<T>(); });
}

/// {"kind": "city", "map": "levels/City.json"}
engine::GameObject* SpawnCity(engine::Engine& engine, const LevelEntry& entry,
                              engine::GameObject* parent) {
    const std::string path = entry.String("map");
    const auto text = engine.resources().ReadContentFile(path);
    if (!text) entry.Fail("cannot read the map \"" + path + "\"");
    // Keeps the bare file name for error messages: "levels/City.json" becomes "City.json". Without
    // a slash npos + 1 wraps to 0 and the whole path stays.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return CityBuilder::Build(engine, CityMap::Load(*text, file), parent);
}

}  // namespace

void RegisterCityComponents() {
    RegisterClass<CivilianScript>();
    RegisterClass<CivilianForceImpact>();
    LevelSpawners::Register("city", SpawnCity);
    LevelSpawners::Register("pedestrians", PedestrianSpawner::Spawn);
}
