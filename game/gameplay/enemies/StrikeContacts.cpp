/*
 * Keeps a count of open overlaps for each touching collider, so only its first Enter reports a new
 * strike and only its last Exit forgets it.
 */
#include "game/gameplay/enemies/StrikeContacts.h"

#include <algorithm>

#include "engine/physics/Collider.h"

bool StrikeContacts::Enter(engine::Collider& other) {
    // Colliders destroyed meanwhile reported their exits, but drop any gone handle anyway.
    std::erase_if(contacts_, [](const Contact& contact) { return !contact.collider; });
    for (Contact& contact : contacts_) {
        if (contact.collider.get() != &other) continue;
        ++contact.overlaps;
        return false;
    }
    contacts_.push_back({engine::Ref<engine::Collider>(&other), 1});
    return true;
}

void StrikeContacts::Exit(engine::Collider& other) {
    for (auto it = contacts_.begin(); it != contacts_.end(); ++it) {
        if (it->collider.get() != &other) continue;
        // A box overlapping two of the character's colliders stands at 2; the first exit leaves 1
        // and the second removes the entry.
        if (--it->overlaps <= 0) contacts_.erase(it);
        return;
    }
}
