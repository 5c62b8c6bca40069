/*
 * Reads and changes one shop's saved skin states; GiveFirstSkin and PutOn set a state and the
 * in-use id together, then save once.
 */
#include "game/ui/shops/SkinStateKeys.h"

#include "engine/core/Settings.h"

int SkinStateKeys::State(const engine::Settings& settings, int id) const {
    return settings.GetInt(StateKey(id), kNotOwned);
}

void SkinStateKeys::GiveFirstSkin(engine::Settings& settings) const {
    if (State(settings, 0) != kNotOwned) return;
    settings.SetInt(StateKey(0), kInUse);
    settings.SetInt(inUse, 0);
    settings.Save();
}

void SkinStateKeys::PutOn(engine::Settings& settings, int count, int id) const {
    // Runs before the new mark, so putting on the skin already in use still ends at 2.
    for (int other = 0; other < count; ++other)
        if (State(settings, other) == kInUse) settings.SetInt(StateKey(other), kOwned);
    settings.SetInt(StateKey(id), kInUse);
    settings.SetInt(inUse, id);
    settings.Save();
}
