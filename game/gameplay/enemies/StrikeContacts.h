#pragma once
// StrikeContacts: which colliders are touching a character right now, so that a
// strike box counts once when it reaches the character, however many of the
// character's colliders (solid body, hurt trigger) it overlaps. Fed from the
// character's trigger callbacks; a plain member of the character's script.
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

class StrikeContacts {
public:
    /// `other` started touching one of the character's colliders; true when it
    /// touched none of them before (a new strike).
    bool Enter(engine::Collider& other);
    /// `other` stopped touching one of the character's colliders.
    void Exit(engine::Collider& other);
    /// Forgets every contact (the character left the world: no exits will come).
    void Clear() { contacts_.clear(); }

private:
    struct Contact {
        engine::Ref<engine::Collider> collider;
        int overlaps = 0;
    };
    std::vector<Contact> contacts_;
};
