/*
 * Maps each kind name to the function that builds it, in one table shared by the whole program.
 * Spawn reads the entry's kind, finds its spawner and hands over the entry and parent unchanged. A
 * kind must be registered before the first entry that uses it is spawned, or Spawn throws.
 */
#include "game/framework/LevelSpawners.h"

#include <functional>
#include <map>

namespace {

// The function-local static is built on the first call, so a registration made during another
// file's static initialisation still finds a ready table. std::less<> lets Find search with a
// string_view without building a string.
std::map<std::string, Spawner, std::less<>>& Table() {
    static std::map<std::string, Spawner, std::less<>> table;
    return table;
}

}  // namespace

void LevelSpawners::Register(std::string kind, Spawner spawner) {
    Table()[std::move(kind)] = std::move(spawner);
}

const Spawner* LevelSpawners::Find(std::string_view kind) {
    auto found = Table().find(kind);
    return found == Table().end() ? nullptr : &found->second;
}

std::vector<std::string> LevelSpawners::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [kind, spawner] : Table()) kinds.push_back(kind);
    return kinds;
}

engine::GameObject* LevelSpawners::Spawn(engine::Engine& engine, const LevelEntry& entry,
                                         engine::GameObject* parent) {
    const std::string kind = entry.Kind();
    const Spawner* spawner = Find(kind);
    if (!spawner) entry.Fail("unknown kind \"" + kind + "\"");
    return (*spawner)(engine, entry, parent);
}
